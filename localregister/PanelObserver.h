#pragma once
// What the scan panel's runs share (ScanPanel*.cpp): the scan's progress handed from its thread to
// the panel's, and a duration as the figures show it.
#include "scans/ScanObserver.h"

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>

// The scan's progress, handed from its thread to the panel's.
class PanelObserver : public ScanObserver
{
public:
    PanelObserver(
        QObject *panel, std::function<void(qint64, qint64, qint64)> pages, std::function<void(const QString &)> message)
        : m_panel(panel)
        , m_pages(std::move(pages))
        , m_message(std::move(message))
    {
    }

    void Begin(qint64 pagesDone, qint64 pageTotal, qint64 kept) override { Post(pagesDone, pageTotal, kept); }
    void PageDone(qint64 pagesDone, qint64 kept) override { Post(pagesDone, -1, kept); }
    void Message(const QString &text) override
    {
        QMetaObject::invokeMethod(
            m_panel, [message = m_message, text] { message(text); }, Qt::QueuedConnection);
    }

private:
    void Post(qint64 pagesDone, qint64 pageTotal, qint64 kept)
    {
        QMetaObject::invokeMethod(
            m_panel, [pages = m_pages, pagesDone, pageTotal, kept] { pages(pagesDone, pageTotal, kept); },
            Qt::QueuedConnection);
    }

    QObject *m_panel;
    std::function<void(qint64, qint64, qint64)> m_pages;
    std::function<void(const QString &)> m_message;
};

inline QString Duration(std::chrono::seconds seconds)
{
    const qint64 total = seconds.count();
    return QStringLiteral("%1:%2:%3")
        .arg(total / 3600)
        .arg(total / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(total % 60, 2, 10, QLatin1Char('0'));
}
