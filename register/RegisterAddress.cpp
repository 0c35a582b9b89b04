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
