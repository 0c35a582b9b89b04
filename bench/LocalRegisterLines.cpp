// A synthetic local register as JSON lines (what `register import` reads) and the same rows as a
// TSV file (for grep): COUNT registrations of many holders with Chinese names, numbers of the years
// 2010 to 2020, first seen over eleven days of scanning.
//
//   LocalRegisterLines COUNT LINES.jsonl ROWS.tsv
//
// The names are built from the register simulator's word lists: 16 cities x 20 x 20 words x 4
// suffixes make 25,600 holders; one registration in ten belongs to one of 100 big holders.
#include "records/RegistrationLines.h"
#include "tools/register-sim/SyntheticRegister.h"

#include <QFile>
#include <cstddef>
#include <cstdio>

namespace
{

using namespace RegisterSim::Synthetic;

constexpr std::uint64_t Seed = 2024;
constexpr int Holders = 16 * 20 * 20 * 4;
constexpr int BigHolders = 100;
const QDateTime ScanStart = QDateTime(QDate(2024, 5, 1), QTime(0, 0), Qt::UTC);
constexpr qint64 ScanSeconds = qint64(11) * 24 * 3600;

struct SyntheticHolder {
    QString name;
    QString firstWord;
};

SyntheticHolder HolderOf(std::uint64_t hash)
{
    if ((hash >> 40) % 61 == 0) {
        const Holder special = SpecialHolder(int((hash >> 20) % 2));
        return { QString::fromStdString(special.name) + QStringLiteral("（")
                + QString::fromStdString(special.nationality) + QStringLiteral("）"),
            QString::fromStdString(special.firstWord) };
    }
    const std::uint64_t k = hash % 10 == 0 ? (hash / 10) % BigHolders * 257 % Holders : (hash / 10) % Holders;
    const QString city = k % 16 == 0 ? QStringLiteral("北京") : QString::fromUtf8(OtherCities[k % 16 - 1]);
    const QString first = QString::fromUtf8(FirstWords[(k / 16) % 20]);
    return { city + first + QString::fromUtf8(SecondWords[(k / 320) % 20]) + QString::fromUtf8(HolderSuffixes[k / 6400])
            + QStringLiteral("（中国）"),
        first };
}

Registration MakeRegistration(qint64 index, qint64 count)
{
    const std::uint64_t hash = Hash(Seed, std::uint64_t(index), 3);
    const SyntheticHolder holder = HolderOf(hash);
    const QString domain = QString::fromUtf8(Pick(Domains, hash >> 8));
    const QString kind = QString::fromUtf8(Pick(Kinds, hash >> 24));
    const long registeredDay = 14610 + long(index * 4017 / count); // 2010-01-01 to 2020-12-31
    Registration registration;
    const qint64 perYear = (count + 10) / 11;
    registration.number
        = QStringLiteral("%1SR%2").arg(2010 + index / perYear).arg(index % perYear + 1, 7, 10, QChar(u'0'));
    // Seven in ten were read by a number lookup with details, two by a holder lookup, one by a
    // number lookup whose page carried its cell alone.
    const int source = int((hash >> 52) % 10);
    if (source != 7 && source != 8)
        registration.cell = holder.name;
    if (source != 9)
        registration.details = { QString::fromUtf8(Pick(Classifications, hash >> 16)), holder.firstWord + domain + kind,
            (hash >> 32) % 3 == 0 ? QString() : domain + kind, QString::fromUtf8(Pick(Versions, hash >> 36)),
            holder.name,
            (hash >> 44) % 8 == 0 ? QStringLiteral("未发表")
                                  : QString::fromStdString(DateText(registeredDay - 20 - long((hash >> 48) % 400))),
            QString::fromStdString(DateText(registeredDay)) };
    registration.firstSeen = ScanStart.addSecs(index * ScanSeconds / count);
    registration.lastSeen = registration.firstSeen.addSecs(qint64((hash >> 20) % 3) * 86400);
    return registration;
}

QByteArray TsvRow(const Registration &registration)
{
    QByteArray row = registration.number.toUtf8() + '\t' + registration.cell.value_or(QString()).toUtf8();
    for (const std::optional<QString> &detail : registration.details)
        row += '\t' + detail.value_or(QString()).toUtf8();
    return row + '\n';
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: LocalRegisterLines COUNT LINES.jsonl ROWS.tsv\n");
        return 2;
    }
    const qint64 count = QByteArray(argv[1]).toLongLong();
    QFile lines(QString::fromLocal8Bit(argv[2]));
    QFile rows(QString::fromLocal8Bit(argv[3]));
    if (count < 11 || !lines.open(QIODevice::WriteOnly) || !rows.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "LocalRegisterLines: bad count or files\n");
        return 1;
    }
    for (qint64 index = 0; index < count; ++index) {
        const Registration registration = MakeRegistration(index, count);
        lines.write(RegistrationJsonLine(registration));
        rows.write(TsvRow(registration));
    }
    return lines.flush() && rows.flush() ? 0 : 1;
}
