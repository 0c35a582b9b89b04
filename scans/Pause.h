#pragma once

#include <QtGlobal>
#include <chrono>
#include <functional>

// The pause after a page: a fixed time, or a time drawn anew after every page, uniform between two
// bounds, so that the register does not see requests on a fixed beat. The draw comes from the
// system's random source (QRandomGenerator::system()).
class Pause
{
public:
    // A number from 0 to `bound` inclusive; replaced in tests.
    using Draw = std::function<quint64(quint64 bound)>;

    Pause(std::chrono::milliseconds fixed = std::chrono::milliseconds(1000));
    Pause(std::chrono::milliseconds least, std::chrono::milliseconds most, Draw draw = {});

    std::chrono::milliseconds Least() const { return m_least; }
    std::chrono::milliseconds Most() const { return m_most; }
    bool Varies() const { return m_most > m_least; }
    // The pause after the next page.
    std::chrono::milliseconds Next() const;

private:
    std::chrono::milliseconds m_least;
    std::chrono::milliseconds m_most;
    Draw m_draw;
};
