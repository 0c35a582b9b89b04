#include "base/files/ExtendedLengthPath.h"

#include "base/files/DeviceNameError.h"

#include <QStringList>

namespace
{

bool IsDotsOnly(const QString &segment)
{
    return !segment.isEmpty() && segment.count(u'.') == segment.size();
}

// "Naming Files, Paths, and Namespaces", as GetFullPathNameW applies it: the last segment loses
// every trailing dot and blank; any other segment one trailing dot, unless it is only dots (three
// or more dots are a name of their own).
QString TrimmedSegment(QString segment, bool last)
{
    if (last) {
        while (segment.endsWith(u'.') || segment.endsWith(u' '))
            segment.chop(1);
    } else if (segment.endsWith(u'.') && !IsDotsOnly(segment)) {
        segment.chop(1);
    }
    return segment;
}

// The segments with "." dropped and ".." taking the one before it away, never above the root, and
// then trimmed. A path that ends in a separator has no last segment to trim.
QStringList ResolvedSegments(const QStringList &segments)
{
    QStringList resolved;
    for (qsizetype index = 0; index < segments.size(); ++index) {
        const QString &segment = segments[index];
        if (segment == u"..") {
            if (!resolved.isEmpty())
                resolved.removeLast();
            continue;
        }
        const QString trimmed = segment == u"." ? QString() : TrimmedSegment(segment, index + 1 == segments.size());
        if (!trimmed.isEmpty())
            resolved.append(trimmed);
    }
    return resolved;
}

bool IsDriveAbsolute(const QString &path)
{
    return path.size() >= 3 && path[0].isLetter() && path[0].unicode() < 0x80 && path[1] == u':' && path[2] == u'\\';
}

QString Normalised(const QString &path)
{
    if (IsDriveAbsolute(path)) {
        const QStringList segments = ResolvedSegments(path.mid(3).split(u'\\'));
        return QStringLiteral("\\\\?\\") + path.left(2) + u'\\' + segments.join(u'\\');
    }
    if (path.startsWith(u"\\\\")) {
        // \\server\share: the share is the root, which ".." does not leave.
        const QStringList parts = path.mid(2).split(u'\\');
        if (parts.size() < 2 || parts[0].isEmpty() || parts[1].isEmpty())
            return path;
        const QStringList segments = ResolvedSegments(parts.mid(2));
        QString extended = QStringLiteral("\\\\?\\UNC\\") + parts[0] + u'\\' + parts[1];
        if (!segments.isEmpty())
            extended += u'\\' + segments.join(u'\\');
        return extended;
    }
    return path;
}

} // namespace

QString ExtendedLengthPath(const QString &absolutePath)
{
    QString path = absolutePath;
    path.replace(u'/', u'\\');
    if (path.startsWith(u"\\\\?\\") || path.startsWith(u"\\\\.\\"))
        return path;
    const QString extended = Normalised(path);
    RefuseWindowsDeviceName(extended);
    return extended;
}

QString WindowsCallPath(const QString &fullPath)
{
    return ExtendedLengthPath(QString(fullPath).replace(u'/', u'\\'));
}
