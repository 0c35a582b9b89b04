#include "records/RegistrationRow.h"

#include "records/Sqlite.h"

QDateTime FromSeconds(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

Registration RowRegistration(const SqliteStatement &row)
{
    Registration registration;
    registration.number = row.Text(0);
    registration.cell = row.OptionalText(1);
    for (int place = 0; place < DetailCount; ++place)
        registration.details[place] = row.OptionalText(2 + place);
    registration.firstSeen = FromSeconds(row.Integer(2 + DetailCount));
    registration.lastSeen = FromSeconds(row.Integer(3 + DetailCount));
    return registration;
}
