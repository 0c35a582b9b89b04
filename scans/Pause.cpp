#include "scans/Pause.h"

#include <QRandomGenerator>
#include <utility>

Pause::Pause(std::chrono::milliseconds fixed)
    : m_least(fixed)
    , m_most(fixed)
{
}

Pause::Pause(std::chrono::milliseconds least, std::chrono::milliseconds most, Draw draw)
    : m_least(least)
    , m_most(std::max(least, most))
    , m_draw(std::move(draw))
{
}

std::chrono::milliseconds Pause::Next() const
{
    if (!Varies())
        return m_least;
    const auto span = quint64((m_most - m_least).count());
    const quint64 drawn = m_draw ? m_draw(span) : QRandomGenerator::system()->bounded(span + 1);
    return m_least + std::chrono::milliseconds(qint64(std::min(drawn, span)));
}
