#include "register/RegisterAddress.h"

#include "BuildSettings.h"

QString ServiceBase()
{
    return QString::fromUtf8(BuildSettings::ServiceBase);
}

QString NumberLookupAddress(const QString &registrationNumber, const QString &serviceBase)
{
    return serviceBase + NumberLookupPrefix + registrationNumber + NumberLookupSuffix;
}

QString HolderLookupAddress(const QString &encodedHolderName, const QString &serviceBase)
{
    return serviceBase + HolderLookupPrefix + encodedHolderName + HolderLookupSuffix;
}

QString HolderLookupPageAddress(const QString &encodedHolderName, int page, const QString &serviceBase)
{
    return serviceBase + HolderLookupPrefix + encodedHolderName
        + QStringLiteral("&curPage=%1&count=40&sortOrder=&sortLabel=").arg(page);
}
