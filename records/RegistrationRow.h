#pragma once

#include "records/Registration.h"

class SqliteStatement;

// The registration of a row whose columns are, in this order, number, cell, the seven details,
// first_seen and last_seen (as RegistrationSearch.h's queries select them).
Registration RowRegistration(const SqliteStatement &row);

// A time the register keeps, in seconds since the epoch, as a time in UTC.
QDateTime FromSeconds(qint64 seconds);
