#include "records/LocalRegisterHeader.h"

#include "records/LocalRegisterSchema.h"

#include <QtEndian>

namespace
{

// The file format's header: https://www.sqlite.org/fileformat.html#the_database_header
constexpr qsizetype HeaderSize = 100;
const QByteArray SqliteMagic("SQLite format 3\0", 16);
constexpr qsizetype PageSizeOffset = 16;
constexpr qsizetype ChangeCounterOffset = 24;
constexpr qsizetype PageCountOffset = 28;
constexpr qsizetype UserVersionOffset = 60;
constexpr qsizetype ApplicationIdOffset = 68;
constexpr qsizetype VersionValidForOffset = 92;

quint32 Field(const QByteArray &header, qsizetype offset)
{
    return qFromBigEndian<quint32>(header.constData() + offset);
}

// A power of two from 512 to 65536; 65536 is written as 1.
qint64 PageSize(const QByteArray &header)
{
    const auto field = qFromBigEndian<quint16>(header.constData() + PageSizeOffset);
    const qint64 size = field == 1 ? 65536 : field;
    return size >= 512 && (size & (size - 1)) == 0 ? size : 0;
}

// The page count of the header is valid only where the change counter that wrote it is the
// file's current one; older programs left it stale.
bool SizeContradicts(const QByteArray &header, qint64 pageSize, qint64 fileSize)
{
    if (Field(header, VersionValidForOffset) != Field(header, ChangeCounterOffset))
        return false;
    return qint64(Field(header, PageCountOffset)) * pageSize > fileSize;
}

} // namespace

HeaderReading ReadLocalRegisterHeader(const QByteArray &firstBytes, qint64 fileSize, bool journalBeside)
{
    if (fileSize == 0)
        return { HeaderVerdict::Empty };
    if (firstBytes.size() < HeaderSize || !firstBytes.startsWith(SqliteMagic))
        return { HeaderVerdict::NotSqlite };
    const QByteArray header = firstBytes.first(HeaderSize);
    if (qint32(Field(header, ApplicationIdOffset)) != LocalRegisterApplicationId)
        return { HeaderVerdict::OtherProgram };
    const qint64 version = qint32(Field(header, UserVersionOffset));
    if (version > LocalRegisterVersion)
        return { HeaderVerdict::Newer, version };
    const qint64 pageSize = PageSize(header);
    if (version < 1 || pageSize == 0 || (!journalBeside && SizeContradicts(header, pageSize, fileSize)))
        return { HeaderVerdict::Damaged, version };
    return { HeaderVerdict::Register, version };
}
