#pragma once

#include <QString>

// The address texts of the register service's list page. Both lookups name the same resource with
// the same nine query keys in the same order; only the key that carries the value differs.
inline const QString NumberLookupPrefix
    = QStringLiteral("/cpcc/RRegisterAction.do?method=list&no=fck&sql_name=&sql_regnum=");
inline const QString NumberLookupSuffix = QStringLiteral("&sql_author=&curPage=1&count=40&sortOrder=&sortLabel=");
inline const QString HolderLookupPrefix
    = QStringLiteral("/cpcc/RRegisterAction.do?method=list&no=fck&sql_name=&sql_regnum=&sql_author=");
inline const QString HolderLookupSuffix = QStringLiteral("&curPage=1&count=40&sortOrder=&sortLabel=");

// The scheme and host of the register service as built in (the TALLIMAR_SERVICE_BASE setting).
QString ServiceBase();

// serviceBase + prefix + value + suffix; the value is inserted unchanged, without any escaping.
QString NumberLookupAddress(const QString &registrationNumber, const QString &serviceBase = ServiceBase());
QString HolderLookupAddress(const QString &encodedHolderName, const QString &serviceBase = ServiceBase());

// The holder lookup's result page `page` (1 and on): the first page's request with only its
// curPage changed, every other key and its order as they are.
QString HolderLookupPageAddress(const QString &encodedHolderName, int page, const QString &serviceBase = ServiceBase());
