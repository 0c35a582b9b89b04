#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

// What a search of the local register asks for; every criterion given must hold. A text matches
// any part of a recorded text, the Latin letters A to Z in either case.
struct SearchCriteria {
    // A part of the listed cell, the full or short name, or the holder.
    QString text {};
    // A part of the holder detail, or of the listed cell for a registration without that detail.
    QString holder {};
    // A part of the full or short name.
    QString software {};
    // The start of the registration number.
    QString numberPrefix {};
    // First seen on or after this time.
    std::optional<QDateTime> seenSince {};
};

// The query of a search: SQL over the registrations, in registration-number order, with its
// values in the order of its parameters.
struct SearchQuery {
    QByteArray sql;
    std::vector<QVariant> values;
};

// The columns a search selects, in this order: number, cell, the seven details, first_seen,
// last_seen.
SearchQuery RegistrationSearchQuery(const SearchCriteria &criteria);
