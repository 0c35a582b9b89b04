#include "localregister/RegistrationDetailsText.h"

#include "localregister/RegistrationColumns.h"

#include <QCoreApplication>

namespace
{

// The texts are marked where they are written (QT_TRANSLATE_NOOP), so that lupdate finds them.
QString Tr(const char *text)
{
    return QCoreApplication::translate("RegistrationDetailsText", text);
}

QString LookupLine(const RegistrationLookup &lookup)
{
    const QString when = lookup.when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString listed
        = lookup.listedCell ? *lookup.listedCell : Tr(QT_TRANSLATE_NOOP("RegistrationDetailsText", "(nothing listed)"));
    return Tr(QT_TRANSLATE_NOOP("RegistrationDetailsText", "%1  %2  number %3: %4; %5 registration(s) on the page"))
        .arg(when, lookup.serviceBase, lookup.registrationNumber, listed)
        .arg(lookup.registrationsListed);
}

} // namespace

QString RegistrationDetailsText(const Registration &registration, const std::vector<RegistrationLookup> &lookups)
{
    QStringList lines;
    for (int column = 0; column < RegistrationColumnCount; ++column)
        lines << ColumnTitle(RegistrationColumn(column)) + QStringLiteral(": ")
                + CellText(registration, RegistrationColumn(column));
    lines << Tr(QT_TRANSLATE_NOOP("RegistrationDetailsText", "Listed cell: %1"))
                 .arg(registration.cell.value_or(QString()));
    lines << QString() << Tr(QT_TRANSLATE_NOOP("RegistrationDetailsText", "Lookups of this number:"));
    if (lookups.empty())
        lines << Tr(QT_TRANSLATE_NOOP(
            "RegistrationDetailsText", "(none: the registration was read from a holder's pages or imported)"));
    for (const RegistrationLookup &lookup : lookups)
        lines << LookupLine(lookup);
    return lines.join(u'\n');
}
