#include "CharsetRegistryTestPlatform.h"

// The code pages are the system's own here. The system converts by code page only; there is no
// converter by character-set name to check the bindings against.

bool ConversionsAreTheSystems()
{
    return true;
}

bool HasConverterByName()
{
    return false;
}

QByteArray WrittenByName(const QString &, const QString &)
{
    return {};
}

QString ReadByName(const QString &, const QByteArray &)
{
    return {};
}
