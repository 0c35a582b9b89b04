#pragma once

#include <QByteArray>
#include <QString>

// What CharsetRegistryTest takes from the platform it runs on (CharsetRegistryTestIcu.cpp,
// CharsetRegistryTestWindows.cpp).

// Whether the code pages are converted by the system, which may lack some that others have;
// otherwise every code page bound to a name must convert.
bool ConversionsAreTheSystems();

// A converter by character-set name apart from the code pages, to cross-check the bindings of
// the names against: ICU where the code pages are ICU's. Without one the cross-check cannot run.
bool HasConverterByName();
// The text as written in the named character set, with what it cannot carry left out; empty
// where the converter does not know the name.
QByteArray WrittenByName(const QString &name, const QString &text);
QString ReadByName(const QString &name, const QByteArray &bytes);
