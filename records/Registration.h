#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>
#include <vector>

// What the local register keeps: registrations, and the lookups that read them.

// The seven details of a registration, in the order of a holder-lookup page and of the holder
// report's lines.
enum class Detail {
    Classification,
    FullName,
    ShortName,
    Version,
    HolderWithNationality,
    FirstPublished,
    Registered,
};
inline constexpr int DetailCount = 7;

// A detail that no page has shown yet is nothing; an empty text is a value.
using RegistrationDetails = std::array<std::optional<QString>, DetailCount>;

inline std::optional<QString> &DetailOf(RegistrationDetails &details, Detail detail)
{
    return details[static_cast<int>(detail)];
}
inline const std::optional<QString> &DetailOf(const RegistrationDetails &details, Detail detail)
{
    return details[static_cast<int>(detail)];
}

// A registration as a page shows it in the form the holder query reads: its registration-number
// cell's text and its seven details.
struct PageRegistration {
    QString number;
    RegistrationDetails details;
};

// A registration of the local register: keyed by its registration number (the number cell's text,
// trimmed), the cell a number lookup listed for it, its details, and when pages showed it first
// and last (UTC, whole seconds).
struct Registration {
    QString number;
    std::optional<QString> cell;
    RegistrationDetails details;
    QDateTime firstSeen;
    QDateTime lastSeen;

    bool operator==(const Registration &) const = default;
};

// One page of a number lookup: the registration number asked for, the cell the range query lists
// (nothing when the page had fewer than three result cells) and the registrations the page
// carries. The listed cell belongs to the registration of the number asked for; where the page
// carries none of that number, that registration is recorded with its cell alone.
struct NumberLookupPage {
    QString serviceBase;
    QDateTime when;
    QString registrationNumber;
    std::optional<QString> listedCell;
    std::vector<PageRegistration> registrations;
};

// One result page of a holder lookup: the holder name asked for, the page's number (from 1) and
// the registrations it lists.
struct HolderLookupPage {
    QString serviceBase;
    QDateTime when;
    QString holderName;
    int page = 1;
    std::vector<PageRegistration> registrations;
};

// What the local register answers for a number it has looked up before: the latest lookup's
// listed cell (nothing when that page listed nothing) and when it was made.
struct KnownLookup {
    std::optional<QString> listedCell;
    QDateTime when;
};
