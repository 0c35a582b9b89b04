#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// `tallimar-cli register check`: what is wrong with a local register, found on demand.

// What a check found: nothing wrong where problems is empty.
struct LocalRegisterCheck {
    QStringList problems;
    // The row ids of the text index walked.
    qint64 rowsChecked = 0;
};

// How often a check reports its progress: a register of a million registrations takes some
// seconds per million index rows.
inline constexpr qint64 LocalRegisterCheckProgressRows = 1000000;

// Checks the register at path (opened by OpenLocalRegisterFile's rules for searching): SQLite's
// integrity check, the text index's own (FTS5 "integrity-check", where the register can be
// written; nothing is written), and a walk over the index's row ids for registrations that are
// gone or missing from it. Calls progress with the rows walked at every progressEvery rows.
// Throws TallimarError where the register cannot be opened.
LocalRegisterCheck CheckLocalRegister(const QString &path, const std::function<void(qint64 rowsChecked)> &progress,
    qint64 progressEvery = LocalRegisterCheckProgressRows);

// The damage a search meets where the text index names a registration that is gone, as the damage
// message quotes it.
QString MissingRowsProblem();
