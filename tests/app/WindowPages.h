#pragma once

#include "base/TallimarError.h"
#include "register/transport/SocketErrors.h"
#include "register/PageFetcher.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The register as the window tests script it: every fetch is recorded and gets the same page, or
// the same error; duringFetch looks at the window while the query holds it.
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
            duringFetch();
        if (failure)
            throw *failure;
        return page;
    }
};

inline QString NumberPage(const QString &thirdCell)
{
    const QString cell = QStringLiteral(R"(<td class="datacell" align="center">%1</td>)");
    return cell.arg(QStringLiteral("2013SR060565")) + cell.arg(QStringLiteral("软件")) + cell.arg(thirdCell);
}
