#pragma once

#include <QString>
#include <functional>

// A read of the local register that meets damage while another program writes the file. A reader
// that keeps the index of the -wal in its own memory (it cannot write the -shm) or reads an
// immutable file takes no lock a writer's checkpoint respects, and may then meet pages of two
// moments at once: SQLite calls that "malformed" though the file is whole. Damage is reported only
// when the file and its -wal were the same before and after the read that failed; a read that
// raced a writer is run again while it has handed nothing over, and otherwise fails as one that
// met a busy register.

// Runs read (which returns how many rows it has handed over so far through handedOver) for the
// register at path by that rule. A failure of SQLite that is no damage is thrown as it is; damage
// and a race after rows were handed over throw TallimarError with the register's message.
qint64 ReadConsistently(const QString &path, const std::function<qint64(qint64 &handedOver)> &read);
