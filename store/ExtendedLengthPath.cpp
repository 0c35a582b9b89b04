#include "store/ExtendedLengthPath.h"

#include <QStringList>

namespace
{

// The segments with "." dropped and ".." taking the one before it away; never above the root.
QStringList ResolvedSegments(const QStringList &segments)
{
    QStringList resolved;
    for (const QString &segment : segments) {
        if (segment.isEmpty() || segment == u".")
            continue;
        if (segment == u"..") {
            if (!resolved.isEmpty())
                resolved.removeLast();
            continue;
        }
        resolved.append(segment);
    }
    return resolved;
}

bool IsDriveAbsolute(const QString &path)
{
    return path.size() >= 3 && path[0].isLetter() && path[0].unicode() < 0x80 && path[1] == u':' && path[2] == u'\\';
}

} // namespace

QString ExtendedLengthPath(const QString &absolutePath)
{
    QString path = absolutePath;
    path.replace(u'/', u'\\');
    if (path.startsWith(u"\\\\?\\") || path.startsWith(u"\\\\.\\"))
        return path;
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
