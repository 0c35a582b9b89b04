#pragma once

#include "base/TallimarError.h"
#include "register/PageFetcher.h"
#include "register/transport/SocketErrors.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QThread>
#include <functional>
#include <optional>

// The register as the window tests script it: every fetch is recorded and gets the same page, or
// the same error; duringFetch looks at the window while the query holds it, on the window's thread
// while that thread waits for the fetch.
class WindowPages : public PageFetcher
{
public:
    QStringList addresses;
    QString page;
    std::optional<SocketError> failure;
    std::function<void()> duringFetch;

    QString FetchListPage(const QString &address) override
    {
        addresses << address;
        if (duringFetch)
            OnWindowThread(duringFetch);
        if (failure)
            throw *failure;
        return page;
    }

private:
    static void OnWindowThread(const std::function<void()> &step)
    {
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            step();
        else
            QMetaObject::invokeMethod(QCoreApplication::instance(), step, Qt::BlockingQueuedConnection);
    }
};

inline QString NumberPage(const QString &thirdCell)
{
    const QString cell = QStringLiteral(R"(<td class="datacell" align="center">%1</td>)");
    return cell.arg(QStringLiteral("2013SR060565")) + cell.arg(QStringLiteral("软件")) + cell.arg(thirdCell);
}
