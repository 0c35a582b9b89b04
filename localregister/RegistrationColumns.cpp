#include "localregister/RegistrationColumns.h"

#include <QCoreApplication>

namespace
{

// The texts are marked where they are written (QT_TRANSLATE_NOOP), so that lupdate finds them.
QString Tr(const char *text)
{
    return QCoreApplication::translate("RegistrationColumns", text);
}

QString DetailText(const Registration &registration, Detail detail)
{
    return DetailOf(registration.details, detail).value_or(QString());
}

QString SeenText(const QDateTime &time)
{
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString TabCell(QString text)
{
    return text.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
}

} // namespace

QString ColumnTitle(RegistrationColumn column)
{
    switch (column) {
    case RegistrationColumn::Number:
        return Tr(QT_TRANSLATE_NOOP("RegistrationColumns", "Registration number"));
    case RegistrationColumn::FullName:
        return Tr(QT_TRANSLATE_NOOP("RegistrationColumns", "Full name"));
    case RegistrationColumn::ShortName:
        return Tr(QT_TRANSLATE_NOOP("RegistrationColumns", "Short name"));
    case RegistrationColumn::Version:
        return Tr(QT_TRANSLATE_NOOP("RegistrationColumns", "Version"));
    case RegistrationColumn::Holder:
        return Tr(QT_TRANSLATE_NOOP("RegistrationColumns", "Copyright holder"));
    case RegistrationColumn::Classification:
        return Tr(QT_TRANSLATE_NOOP("RegistrationColumns", "Classification"));
    case RegistrationColumn::FirstPublished:
        return Tr(QT_TRANSLATE_NOOP("RegistrationColumns", "First published"));
    case RegistrationColumn::Registered:
        return Tr(QT_TRANSLATE_NOOP("RegistrationColumns", "Registered"));
    case RegistrationColumn::FirstSeen:
        return Tr(QT_TRANSLATE_NOOP("RegistrationColumns", "First seen"));
    case RegistrationColumn::LastSeen:
        return Tr(QT_TRANSLATE_NOOP("RegistrationColumns", "Last seen"));
    }
    return {};
}

QString CellText(const Registration &registration, RegistrationColumn column)
{
    switch (column) {
    case RegistrationColumn::Number:
        // A registration known by its listed cell alone still shows its number.
        return registration.number;
    case RegistrationColumn::FullName:
        return DetailText(registration, Detail::FullName);
    case RegistrationColumn::ShortName:
        return DetailText(registration, Detail::ShortName);
    case RegistrationColumn::Version:
        return DetailText(registration, Detail::Version);
    case RegistrationColumn::Holder:
        return DetailOf(registration.details, Detail::HolderWithNationality)
            .value_or(registration.cell.value_or(QString()));
    case RegistrationColumn::Classification:
        return DetailText(registration, Detail::Classification);
    case RegistrationColumn::FirstPublished:
        return DetailText(registration, Detail::FirstPublished);
    case RegistrationColumn::Registered:
        return DetailText(registration, Detail::Registered);
    case RegistrationColumn::FirstSeen:
        return SeenText(registration.firstSeen);
    case RegistrationColumn::LastSeen:
        return SeenText(registration.lastSeen);
    }
    return {};
}

SearchOrder OrderOf(RegistrationColumn column, bool descending)
{
    return { column, descending };
}

QString RowsAsTabText(const std::vector<Registration> &registrations)
{
    QStringList lines;
    QStringList titles;
    for (int column = 0; column < RegistrationColumnCount; ++column)
        titles << ColumnTitle(RegistrationColumn(column));
    lines << titles.join(u'\t');
    for (const Registration &registration : registrations) {
        QStringList cells;
        for (int column = 0; column < RegistrationColumnCount; ++column)
            cells << TabCell(CellText(registration, RegistrationColumn(column)));
        lines << cells.join(u'\t');
    }
    return lines.join(u'\n') + u'\n';
}
