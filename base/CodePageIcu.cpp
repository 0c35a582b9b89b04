#include "BuildSettings.h"
#include "base/CodePage.h"
#include "base/CodePageSystem.h"
#include "base/TallimarError.h"

#include <algorithm>
#include <memory>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <vector>

namespace
{

struct CodePageConverter {
    int codePage;
    const char *icuName;
};

// The ICU table behind each Windows code page. Where ICU carries a table taken from Windows
// itself ("windows-936-2000" and its kin) that table is used: it has the Windows single bytes
// (936: 0x80 is the euro sign, 0xFF is U+F8F5), the user-defined areas in the Private Use Area
// and the Windows best-fit mappings as fallbacks.
// clang-format off
constexpr CodePageConverter Converters[] = {
    {37, "ibm-37_P100-1995"},                {437, "ibm-437_P100-1995"},              {500, "ibm-500_P100-1995"},
    {720, "ibm-720_P100-1997"},              {737, "ibm-737_P100-1997"},              {775, "ibm-775_P100-1996"},
    {850, "ibm-850_P100-1995"},              {852, "ibm-852_P100-1995"},              {855, "ibm-855_P100-1995"},
    {857, "ibm-857_P100-1995"},              {858, "ibm-858_P100-1997"},              {860, "ibm-860_P100-1995"},
    {861, "ibm-861_P100-1995"},              {862, "ibm-862_P100-1995"},              {863, "ibm-863_P100-1995"},
    {864, "ibm-864_X110-1999"},              {865, "ibm-865_P100-1995"},              {866, "ibm-866_P100-1995"},
    {869, "ibm-869_P100-1995"},              {870, "ibm-870_P100-1995"},              {874, "windows-874-2000"},
    {875, "ibm-875_P100-1995"},              {932, "ibm-943_P15A-2003"},              {936, "windows-936-2000"},
    {949, "windows-949-2000"},               {950, "windows-950-2000"},               {1026, "ibm-1026_P100-1995"},
    {1047, "ibm-1047_P100-1995"},            {1140, "ibm-1140_P100-1997"},            {1141, "ibm-1141_P100-1997"},
    {1142, "ibm-1142_P100-1997"},            {1143, "ibm-1143_P100-1997"},            {1144, "ibm-1144_P100-1997"},
    {1145, "ibm-1145_P100-1997"},            {1146, "ibm-1146_P100-1997"},            {1147, "ibm-1147_P100-1997"},
    {1148, "ibm-1148_P100-1997"},            {1149, "ibm-1149_P100-1997"},            {1200, "UTF-16LE"},
    {1201, "UTF-16BE"},                      {1250, "ibm-5346_P100-1998"},            {1251, "ibm-5347_P100-1998"},
    {1252, "ibm-5348_P100-1997"},            {1253, "ibm-5349_P100-1998"},            {1254, "ibm-5350_P100-1998"},
    {1255, "ibm-9447_P100-2002"},            {1256, "ibm-9448_X100-2005"},            {1257, "ibm-9449_P100-2002"},
    {1258, "ibm-5354_P100-1998"},            {10000, "macos-0_2-10.2"},               {10006, "macos-6_2-10.4"},
    {10007, "macos-7_3-10.2"},               {10029, "macos-29-10.2"},                {10081, "macos-35-10.2"},
    {12000, "UTF-32LE"},                     {12001, "UTF-32BE"},                     {20127, "US-ASCII"},
    {20273, "ibm-273_P100-1995"},            {20277, "ibm-277_P100-1995"},            {20278, "ibm-278_P100-1995"},
    {20280, "ibm-280_P100-1995"},            {20284, "ibm-284_P100-1995"},            {20285, "ibm-285_P100-1995"},
    {20290, "ibm-290_P100-1995"},            {20297, "ibm-297_P100-1995"},            {20420, "ibm-420_X120-1999"},
    {20424, "ibm-424_P100-1995"},            {20838, "ibm-838_P100-1995"},            {20866, "ibm-878_P100-1996"},
    {20871, "ibm-871_P100-1995"},            {20936, "ibm-1383_P110-1999"},           {21025, "ibm-1025_P100-1995"},
    {21866, "ibm-1168_P100-2002"},           {28591, "ISO-8859-1"},                   {28592, "ibm-912_P100-1995"},
    {28593, "ibm-913_P100-2000"},            {28594, "ibm-914_P100-1995"},            {28595, "ibm-915_P100-1995"},
    {28596, "ibm-1089_P100-1995"},           {28597, "ibm-9005_X110-2007"},           {28598, "ibm-5012_P100-1999"},
    {28599, "ibm-920_P100-1995"},            {28603, "ibm-921_P100-1995"},            {28605, "ibm-923_P100-1998"},
    {38598, "ibm-5012_P100-1999"},           {50220, "ISO_2022,locale=ja,version=0"}, {50221, "ISO_2022,locale=ja,version=0"},
    {50222, "ISO_2022,locale=ja,version=0"}, {50225, "ISO_2022,locale=ko,version=0"}, {50227, "ISO_2022,locale=zh,version=0"},
    {51932, "euc-jp-2007"},                  {51936, "windows-936-2000"},             {51949, "ibm-970_P110_P110-2006_U2"},
    {52936, "HZ"},                           {54936, "gb18030"},                      {65000, "UTF-7"},
    {65001, "UTF-8"},
};
// clang-format on

const char *IcuConverterName(int codePage)
{
    const auto *const found = std::find_if(std::begin(Converters), std::end(Converters),
        [codePage](const CodePageConverter &entry) { return entry.codePage == codePage; });
    return found == std::end(Converters) ? nullptr : found->icuName;
}

// The Unicode encodings replace what they cannot carry (a lone surrogate) with U+FFFD, as the
// platform does for UTF-8; every other code page writes its default character.
bool IsUnicodeEncoding(int codePage)
{
    return codePage == 1200 || codePage == 1201 || codePage == 12000 || codePage == 12001 || codePage == 65000
        || codePage == CodePage::Utf8;
}

struct ConverterCloser {
    void operator()(UConverter *converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

void ThrowOnFailure(UErrorCode error, const char *what)
{
    if (U_FAILURE(error))
        throw TallimarError(QStringLiteral("%1: %2").arg(QLatin1String(what), QLatin1String(u_errorName(error))));
}

Converter OpenConverter(int codePage)
{
    const char *name = IcuConverterName(codePage);
    if (!name)
        return nullptr;
    UErrorCode error = U_ZERO_ERROR;
    Converter converter(ucnv_open(name, &error));
    if (U_FAILURE(error))
        return nullptr;
    return converter;
}

// Every byte the code page does not define reads as U+FFFD, also in the single-byte code pages
// whose ICU tables would otherwise give U+001A.
void ReplaceUndefinedBytes(const void * /*unused*/, UConverterToUnicodeArgs *args, const char * /*unused*/,
    int32_t /*unused*/, UConverterCallbackReason reason, UErrorCode *error)
{
    if (reason > UCNV_IRREGULAR)
        return;
    *error = U_ZERO_ERROR;
    const UChar replacement = 0xFFFD;
    ucnv_cbToUWriteUChars(args, &replacement, 1, 0, error);
}

// WideCharToMultiByte writes the default character once per UTF-16 code unit it cannot convert,
// so a character outside the Basic Multilingual Plane becomes "??".
void ReplaceUnmappedCharacters(const void *context, UConverterFromUnicodeArgs *args, const UChar * /*unused*/,
    int32_t length, UChar32 /*unused*/, UConverterCallbackReason reason, UErrorCode *error)
{
    if (reason > UCNV_IRREGULAR)
        return;
    *error = U_ZERO_ERROR;
    static const UChar questionMarks[] = { u'?', u'?' };
    static const UChar replacement[] = { 0xFFFD };
    const UChar *written = context ? replacement : questionMarks;
    const UChar *writtenEnd = context ? replacement + 1 : questionMarks + std::clamp(length, 1, 2);
    ucnv_cbFromUWriteUChars(args, &written, writtenEnd, 0, error);
}

enum class Direction { ToUnicode, FromUnicode };

// The callbacks and fallback setting a conversion in that direction runs with.
void Configure(UConverter *converter, int codePage, Direction direction)
{
    UErrorCode error = U_ZERO_ERROR;
    if (direction == Direction::ToUnicode) {
        ucnv_setToUCallBack(converter, ReplaceUndefinedBytes, nullptr, nullptr, nullptr, &error);
        ThrowOnFailure(error, "ucnv_setToUCallBack");
        return;
    }
    const void *unicodeEncoding = IsUnicodeEncoding(codePage) ? converter : nullptr;
    ucnv_setFromUCallBack(converter, ReplaceUnmappedCharacters, unicodeEncoding, nullptr, nullptr, &error);
    // Fallback mappings are the code page's best fit, which the platform applies without flags.
    ucnv_setFallback(converter, true);
    ThrowOnFailure(error, "ucnv_setFromUCallBack");
}

// Opening a converter costs more than converting a page, so every thread keeps one per code page
// and direction, opened and set up at its first use; a conversion starts from a reset converter.
// Nullptr: the code page cannot be converted.
UConverter *CachedConverter(int codePage, Direction direction)
{
    struct Entry {
        int codePage;
        Direction direction;
        Converter converter;
    };
    thread_local std::vector<Entry> converters;
    for (Entry &entry : converters) {
        if (entry.codePage == codePage && entry.direction == direction) {
            if (entry.converter)
                ucnv_reset(entry.converter.get());
            return entry.converter.get();
        }
    }
    Converter converter = OpenConverter(codePage);
    if (converter)
        Configure(converter.get(), codePage, direction);
    converters.push_back({ codePage, direction, std::move(converter) });
    return converters.back().converter.get();
}

} // namespace

int AnsiCodePage()
{
    return BuildSettings::AnsiCodePage;
}

bool IsConvertibleCodePage(int codePage)
{
    return CachedConverter(codePage, Direction::ToUnicode) != nullptr;
}

QByteArray SystemToCodePage(const QString &text, int codePage)
{
    UConverter *converter = CachedConverter(codePage, Direction::FromUnicode);
    const auto *source = reinterpret_cast<const UChar *>(text.constData());
    const UChar *sourceLimit = source + text.size();
    QByteArray bytes(std::max<qsizetype>(16, text.size() * 2), Qt::Uninitialized);
    qsizetype written = 0;
    UErrorCode error = U_ZERO_ERROR;
    for (;;) {
        char *target = bytes.data() + written;
        error = U_ZERO_ERROR;
        ucnv_fromUnicode(converter, &target, bytes.data() + bytes.size(), &source, sourceLimit, nullptr, true, &error);
        written = target - bytes.data();
        if (error != U_BUFFER_OVERFLOW_ERROR)
            break;
        bytes.resize(bytes.size() * 2);
    }
    ThrowOnFailure(error, "ucnv_fromUnicode");
    bytes.truncate(written);
    return bytes;
}

QString SystemFromCodePage(const QByteArray &bytes, int codePage)
{
    UConverter *converter = CachedConverter(codePage, Direction::ToUnicode);
    const char *source = bytes.constData();
    const char *sourceLimit = source + bytes.size();
    QString text(std::max<qsizetype>(16, bytes.size()), Qt::Uninitialized);
    qsizetype written = 0;
    UErrorCode error = U_ZERO_ERROR;
    for (;;) {
        auto *begin = reinterpret_cast<UChar *>(text.data());
        UChar *target = begin + written;
        error = U_ZERO_ERROR;
        ucnv_toUnicode(converter, &target, begin + text.size(), &source, sourceLimit, nullptr, true, &error);
        written = target - begin;
        if (error != U_BUFFER_OVERFLOW_ERROR)
            break;
        text.resize(text.size() * 2);
    }
    ThrowOnFailure(error, "ucnv_toUnicode");
    text.truncate(written);
    return text;
}
