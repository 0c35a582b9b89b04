#include "base/CodePage.h"
#include "base/CodePageSystem.h"
#include "base/TallimarError.h"
#include "base/Utf16.h"

#include <algorithm>
#include <bitset>
#include <climits>
#include <deque>
#include <mutex>
#include <windows.h>

// The system's own conversions. Windows has no code page for UTF-16 and UTF-32 (1200, 1201,
// 12000, 12001) behind MultiByteToWideChar, so those are converted here.

namespace
{

constexpr int Utf16Be = 1201;
constexpr int Utf32Le = 12000;
constexpr int Utf32Be = 12001;
constexpr int Utf7 = 65000;
constexpr int Gb18030 = 54936;
constexpr char16_t Replacement = 0xFFFD;

bool IsUtf16Or32(int codePage)
{
    return codePage == CodePage::Utf16Le || codePage == Utf16Be || codePage == Utf32Le || codePage == Utf32Be;
}

int Length(qsizetype size)
{
    if (size > INT_MAX)
        throw TallimarError(QStringLiteral("Text of %1 bytes is too long to convert.").arg(size));
    return static_cast<int>(size);
}

[[noreturn]] void ThrowLastError(const char *what)
{
    throw TallimarError(QStringLiteral("%1 failed: %2").arg(QLatin1String(what)).arg(GetLastError()));
}

// --- UTF-16 and UTF-32 -------------------------------------------------------------------------

void AppendUnit(QByteArray &bytes, char32_t value, int width, bool bigEndian)
{
    for (int i = 0; i < width; ++i) {
        const int shift = bigEndian ? 8 * (width - 1 - i) : 8 * i;
        bytes.append(static_cast<char>((value >> shift) & 0xFF));
    }
}

QByteArray ToUtf16Or32(const QString &text, int codePage)
{
    const QString clean = WithoutLoneSurrogates(text);
    const bool bigEndian = codePage == Utf16Be || codePage == Utf32Be;
    const int width = codePage == Utf32Le || codePage == Utf32Be ? 4 : 2;
    QByteArray bytes;
    bytes.reserve(clean.size() * width);
    const auto *units = reinterpret_cast<const char16_t *>(clean.constData());
    for (qsizetype i = 0; i < clean.size(); ++i) {
        if (width == 4 && QChar::isHighSurrogate(units[i])) {
            AppendUnit(bytes, 0x10000 + ((char32_t(units[i]) - 0xD800) << 10) + (units[i + 1] - 0xDC00), 4, bigEndian);
            ++i;
        } else {
            AppendUnit(bytes, units[i], width, bigEndian);
        }
    }
    return bytes;
}

char32_t ReadUnit(const uchar *bytes, int width, bool bigEndian)
{
    char32_t value = 0;
    for (int i = 0; i < width; ++i) {
        const int shift = bigEndian ? 8 * (width - 1 - i) : 8 * i;
        value |= char32_t(bytes[i]) << shift;
    }
    return value;
}

// A surrogate without its other half, a value beyond U+10FFFF and bytes left over at the end each
// read as U+FFFD.
QString FromUtf16Or32(const QByteArray &bytes, int codePage)
{
    const bool bigEndian = codePage == Utf16Be || codePage == Utf32Be;
    const int width = codePage == Utf32Le || codePage == Utf32Be ? 4 : 2;
    const auto *in = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype units = bytes.size() / width;
    QString text;
    text.reserve(units * 2 + 1);
    for (qsizetype i = 0; i < units; ++i) {
        const char32_t value = ReadUnit(in + i * width, width, bigEndian);
        if (width == 2 && QChar::isHighSurrogate(char16_t(value)) && i + 1 < units
            && QChar::isLowSurrogate(char16_t(ReadUnit(in + (i + 1) * width, width, bigEndian)))) {
            text += QChar(char16_t(value));
            text += QChar(char16_t(ReadUnit(in + (i + 1) * width, width, bigEndian)));
            ++i;
        } else if (QChar::isSurrogate(value) || value > QChar::LastValidCodePoint) {
            text += QChar(Replacement);
        } else if (value > 0xFFFF) {
            text += QChar(QChar::highSurrogate(value));
            text += QChar(QChar::lowSurrogate(value));
        } else {
            text += QChar(char16_t(value));
        }
    }
    if (bytes.size() % width != 0)
        text += QChar(Replacement);
    return text;
}

// --- The system's code pages -------------------------------------------------------------------

// MultiByteToWideChar of the whole input; false where the system refuses it (with
// MB_ERR_INVALID_CHARS: an invalid or undefined byte sequence).
bool SystemToUnicode(int codePage, DWORD flags, const char *bytes, int size, QString &text)
{
    if (size == 0) {
        text.clear();
        return true;
    }
    // No code page gives more than one UTF-16 code unit per byte; should one, it says how many.
    text.resize(size);
    int written = MultiByteToWideChar(codePage, flags, bytes, size, reinterpret_cast<wchar_t *>(text.data()), size);
    if (written == 0 && GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
        const int needed = MultiByteToWideChar(codePage, flags, bytes, size, nullptr, 0);
        text.resize(needed);
        written = MultiByteToWideChar(codePage, flags, bytes, size, reinterpret_cast<wchar_t *>(text.data()), needed);
    }
    if (written == 0)
        return false;
    text.truncate(written);
    return true;
}

QString SystemToUnicodeWithoutFlags(int codePage, const char *bytes, int size)
{
    QString text;
    if (!SystemToUnicode(codePage, 0, bytes, size, text))
        ThrowLastError("MultiByteToWideChar");
    return text;
}

// What a code page's undefined byte sequences are read as, and which bytes can stand second in a
// two-byte code. Learnt from the system once per code page, and kept for the process.
struct CodePageShape {
    int codePage = 0;
    int maxCharSize = 1;
    char16_t defaultCharacter = u'?';
    std::bitset<256> lead;
    std::bitset<256> trail;
};

CodePageShape LearnShape(int codePage);

const CodePageShape &ShapeOf(int codePage)
{
    // Entries are only ever added, and a deque keeps those it has where they are.
    static std::mutex mutex;
    static std::deque<CodePageShape> shapes;
    const std::lock_guard lock(mutex);
    for (const CodePageShape &shape : shapes)
        if (shape.codePage == codePage)
            return shape;
    shapes.push_back(LearnShape(codePage));
    return shapes.back();
}

CodePageShape LearnShape(int codePage)
{
    CodePageShape shape;
    shape.codePage = codePage;
    CPINFOEXW info {};
    if (GetCPInfoExW(codePage, 0, &info)) {
        shape.maxCharSize = static_cast<int>(info.MaxCharSize);
        shape.defaultCharacter = info.UnicodeDefaultChar;
        for (int i = 0; i + 1 < MAX_LEADBYTES && info.LeadByte[i] != 0; i += 2)
            for (int byte = info.LeadByte[i]; byte <= info.LeadByte[i + 1]; ++byte)
                shape.lead.set(byte);
    }
    // A byte can stand second where it completes a code after some lead byte.
    QString ignored;
    for (int trail = 0; trail < 256 && shape.lead.any(); ++trail) {
        for (int lead = 0; lead < 256; ++lead) {
            if (!shape.lead.test(lead))
                continue;
            const char pair[] = { static_cast<char>(lead), static_cast<char>(trail) };
            if (SystemToUnicode(codePage, MB_ERR_INVALID_CHARS, pair, 2, ignored)) {
                shape.trail.set(trail);
                break;
            }
        }
    }
    return shape;
}

// One code of the input read on its own: the system's reading where it has one of its own (also a
// Private Use Area character that its table gives an otherwise unused byte), else U+FFFD.
bool ReadOneCode(const CodePageShape &shape, const char *code, int size, QString &text)
{
    QString read;
    if (SystemToUnicode(shape.codePage, MB_ERR_INVALID_CHARS, code, size, read)) {
        text += read;
        return true;
    }
    if (SystemToUnicode(shape.codePage, 0, code, size, read) && read.size() == 1
        && read.at(0).unicode() != shape.defaultCharacter) {
        text += read;
        return true;
    }
    return false;
}

// How many bytes at the input begin a code of GB18030, as far as its form goes: a byte 81-FE, then
// 40-7E or 80-FE (two bytes) or 30-39, 81-FE and 30-39 (four bytes). A sequence that the system
// cannot read is one U+FFFD over that many bytes, at least one; the byte that breaks the form
// begins the next code.
qsizetype Gb18030StartLength(const uchar *in, qsizetype available)
{
    const auto between = [](uchar byte, uchar low, uchar high) { return byte >= low && byte <= high; };
    if (available < 2 || !between(in[0], 0x81, 0xFE))
        return 1;
    if (between(in[1], 0x40, 0x7E) || between(in[1], 0x80, 0xFE))
        return 2;
    if (!between(in[1], 0x30, 0x39))
        return 1;
    if (available < 3 || !between(in[2], 0x81, 0xFE))
        return 2;
    if (available < 4 || !between(in[3], 0x30, 0x39))
        return 3;
    return 4;
}

// The input code by code, where the system finds something in it that it cannot read: a byte
// sequence that is no code of the code page reads as U+FFFD, and a byte that cannot continue a
// code is read again as the start of the next one.
QString ReadCodeByCode(int codePage, const QByteArray &bytes)
{
    const CodePageShape &shape = ShapeOf(codePage);
    const char *in = bytes.constData();
    const qsizetype size = bytes.size();
    QString text;
    text.reserve(size);
    qsizetype at = 0;
    while (at < size) {
        const auto first = static_cast<uchar>(in[at]);
        if (shape.maxCharSize > 2) {
            // GB18030: codes of one, two or four bytes.
            bool read = false;
            QString code;
            for (int length : { 1, 2, 4 }) {
                if (at + length <= size && SystemToUnicode(codePage, MB_ERR_INVALID_CHARS, in + at, length, code)) {
                    text += code;
                    at += length;
                    read = true;
                    break;
                }
            }
            if (!read) {
                text += QChar(Replacement);
                at += Gb18030StartLength(reinterpret_cast<const uchar *>(in + at), size - at);
            }
            continue;
        }
        if (!shape.lead.test(first)) {
            if (!ReadOneCode(shape, in + at, 1, text))
                text += QChar(Replacement);
            ++at;
            continue;
        }
        if (at + 1 < size && ReadOneCode(shape, in + at, 2, text)) {
            at += 2;
            continue;
        }
        text += QChar(Replacement);
        at += at + 1 < size && shape.trail.test(static_cast<uchar>(in[at + 1])) ? 2 : 1;
    }
    return text;
}

// The system's reading, code by code where it finds something it cannot read.
QString ReadWithReplacements(int codePage, const QByteArray &bytes)
{
    QString text;
    if (SystemToUnicode(codePage, MB_ERR_INVALID_CHARS, bytes.constData(), Length(bytes.size()), text))
        return text;
    if (GetLastError() != ERROR_NO_UNICODE_TRANSLATION)
        return SystemToUnicodeWithoutFlags(codePage, bytes.constData(), Length(bytes.size()));
    return ReadCodeByCode(codePage, bytes);
}

// US-ASCII defines the bytes up to 127 only; the system's table reads the others as ASCII too.
QString FromUsAscii(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<uchar>(bytes[i]);
        text[i] = QChar(byte < 0x80 ? char16_t(byte) : Replacement);
    }
    return text;
}

} // namespace

int AnsiCodePage()
{
    return static_cast<int>(GetACP());
}

bool IsConvertibleCodePage(int codePage)
{
    return IsUtf16Or32(codePage) || (codePage > 0 && IsValidCodePage(static_cast<UINT>(codePage)));
}

QByteArray SystemToCodePage(const QString &text, int codePage)
{
    if (IsUtf16Or32(codePage))
        return ToUtf16Or32(text, codePage);
    if (text.isEmpty())
        return {};
    // The Unicode encodings write U+FFFD for a lone surrogate, as the system does for UTF-8.
    const QString source = codePage == CodePage::Utf8 || codePage == Utf7 ? WithoutLoneSurrogates(text) : text;
    const auto *units = reinterpret_cast<const wchar_t *>(source.constData());
    const int length = Length(source.size());
    const int needed = WideCharToMultiByte(codePage, 0, units, length, nullptr, 0, nullptr, nullptr);
    if (needed == 0)
        ThrowLastError("WideCharToMultiByte");
    QByteArray bytes(needed, Qt::Uninitialized);
    if (WideCharToMultiByte(codePage, 0, units, length, bytes.data(), needed, nullptr, nullptr) != needed)
        ThrowLastError("WideCharToMultiByte");
    return bytes;
}

QString SystemFromCodePage(const QByteArray &bytes, int codePage)
{
    if (IsUtf16Or32(codePage))
        return FromUtf16Or32(bytes, codePage);
    if (codePage == CodePage::UsAscii)
        return FromUsAscii(bytes);
    // UTF-8 reads what it cannot as U+FFFD by itself; UTF-7 and the stateful code pages
    // (ISO-2022, HZ) take no flags and are read as the system reads them.
    if (codePage == CodePage::Utf8 || (ShapeOf(codePage).maxCharSize > 2 && codePage != Gb18030))
        return SystemToUnicodeWithoutFlags(codePage, bytes.constData(), Length(bytes.size()));
    return ReadWithReplacements(codePage, bytes);
}
