#include "base/files/DeviceName.h"

namespace
{

QString LastSegment(const QString &path)
{
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(slash + 1);
}

// The name before its first ".", without the blanks and dots the system drops at its end.
QString BaseName(const QString &segment)
{
    QString base = segment.left(segment.indexOf(u'.') < 0 ? segment.size() : segment.indexOf(u'.'));
    while (base.endsWith(u' '))
        base.chop(1);
    return base.toUpper();
}

bool IsNumberedPort(const QString &base)
{
    if (base.size() != 4 || !(base.startsWith(u"COM") || base.startsWith(u"LPT")))
        return false;
    const char16_t digit = base[3].unicode();
    return (digit >= u'0' && digit <= u'9') || digit == u'\u00B9' || digit == u'\u00B2' || digit == u'\u00B3';
}

} // namespace

bool IsWindowsDeviceName(const QString &path)
{
    const QString base = BaseName(LastSegment(path));
    return base == u"CON" || base == u"PRN" || base == u"AUX" || base == u"NUL" || base == u"CONIN$"
        || base == u"CONOUT$" || IsNumberedPort(base);
}
