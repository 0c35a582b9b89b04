#include "register/charset/CharsetRegistry.h"

#include <QByteArray>
#include <QHash>
#include <stdexcept>

namespace
{

struct CharsetRecord {
    int codePage;
    // The record's name and aliases, separated by single spaces.
    const char *names;
};

// The records of the IANA "Character Sets" registry (2022-07-14) that name a character set the
// platform has a code page for, with every name and alias of the record. Records without such a
// code page are left out, so their names read as unknown. The bindings follow the platform's own
// naming: GB2312 and GB_2312-80 read as code page 936, UTF-16 as little-endian 1200, TIS-620 as 874.
constexpr CharsetRecord Records[] = {
    { 20127, "US-ASCII iso-ir-6 ANSI_X3.4-1968 ANSI_X3.4-1986 ISO_646.irv:1991 ISO646-US us IBM367 cp367 csASCII" },
    { 28591, "ISO_8859-1:1987 iso-ir-100 ISO_8859-1 ISO-8859-1 latin1 l1 IBM819 CP819 csISOLatin1" },
    { 28592, "ISO_8859-2:1987 iso-ir-101 ISO_8859-2 ISO-8859-2 latin2 l2 csISOLatin2" },
    { 28593, "ISO_8859-3:1988 iso-ir-109 ISO_8859-3 ISO-8859-3 latin3 l3 csISOLatin3" },
    { 28594, "ISO_8859-4:1988 iso-ir-110 ISO_8859-4 ISO-8859-4 latin4 l4 csISOLatin4" },
    { 28595, "ISO_8859-5:1988 iso-ir-144 ISO_8859-5 ISO-8859-5 cyrillic csISOLatinCyrillic" },
    { 28596, "ISO_8859-6:1987 iso-ir-127 ISO_8859-6 ISO-8859-6 ECMA-114 ASMO-708 arabic csISOLatinArabic" },
    { 28597, "ISO_8859-7:1987 iso-ir-126 ISO_8859-7 ISO-8859-7 ELOT_928 ECMA-118 greek greek8 csISOLatinGreek" },
    { 28598, "ISO_8859-8:1988 iso-ir-138 ISO_8859-8 ISO-8859-8 hebrew csISOLatinHebrew" },
    { 28599, "ISO_8859-9:1989 iso-ir-148 ISO_8859-9 ISO-8859-9 latin5 l5 csISOLatin5" },
    { 932, "Shift_JIS MS_Kanji csShiftJIS" },
    { 51932, "Extended_UNIX_Code_Packed_Format_for_Japanese csEUCPkdFmtJapanese EUC-JP" },
    { 20106, "DIN_66003 iso-ir-21 de ISO646-DE csISO21German" },
    { 20108, "NS_4551-1 iso-ir-60 ISO646-NO no csISO60DanishNorwegian csISO60Norwegian1" },
    { 20107, "SEN_850200_B iso-ir-10 FI ISO646-FI ISO646-SE se csISO10Swedish" },
    { 949, "KS_C_5601-1987 iso-ir-149 KS_C_5601-1989 KSC_5601 korean csKSC56011987" },
    { 50225, "ISO-2022-KR csISO2022KR" },
    { 51949, "EUC-KR csEUCKR" },
    { 50220, "ISO-2022-JP csISO2022JP" },
    { 936, "GB_2312-80 iso-ir-58 chinese csISO58GB231280" },
    { 28596, "ISO_8859-6-E csISO88596E ISO-8859-6-E" },
    { 28596, "ISO_8859-6-I csISO88596I ISO-8859-6-I" },
    { 28598, "ISO_8859-8-E csISO88598E ISO-8859-8-E" },
    { 38598, "ISO_8859-8-I csISO88598I ISO-8859-8-I" },
    { 65000, "UNICODE-1-1-UTF-7 csUnicode11UTF7" },
    { 50227, "ISO-2022-CN csISO2022CN" },
    { 65001, "UTF-8 csUTF8" },
    { 28603, "ISO-8859-13 csISO885913" },
    { 28605, "ISO-8859-15 ISO_8859-15 Latin-9 csISO885915" },
    { 936, "GBK CP936 MS936 windows-936 csGBK" },
    { 54936, "GB18030 csGB18030" },
    { 1200, "ISO-10646-UCS-2 csUnicode" },
    { 65000, "UTF-7 csUTF7" },
    { 1201, "UTF-16BE csUTF16BE" },
    { 1200, "UTF-16LE csUTF16LE" },
    { 1200, "UTF-16 csUTF16" },
    { 12000, "UTF-32 csUTF32" },
    { 12001, "UTF-32BE csUTF32BE" },
    { 12000, "UTF-32LE csUTF32LE" },
    { 1252, "ISO-8859-1-Windows-3.0-Latin-1 csWindows30Latin1" },
    { 1252, "ISO-8859-1-Windows-3.1-Latin-1 csWindows31Latin1" },
    { 1250, "ISO-8859-2-Windows-Latin-2 csWindows31Latin2" },
    { 1254, "ISO-8859-9-Windows-Latin-5 csWindows31Latin5" },
    { 850, "IBM850 cp850 850 csPC850Multilingual" },
    { 862, "IBM862 cp862 862 csPC862LatinHebrew" },
    { 20838, "IBM-Thai csIBMThai" },
    { 932, "Windows-31J csWindows31J" },
    { 936, "GB2312 csGB2312" },
    { 950, "Big5 csBig5" },
    { 10000, "macintosh mac csMacintosh" },
    { 37, "IBM037 cp037 ebcdic-cp-us ebcdic-cp-ca ebcdic-cp-wt ebcdic-cp-nl csIBM037" },
    { 20273, "IBM273 CP273 csIBM273" },
    { 20277, "IBM277 EBCDIC-CP-DK EBCDIC-CP-NO csIBM277" },
    { 20278, "IBM278 CP278 ebcdic-cp-fi ebcdic-cp-se csIBM278" },
    { 20280, "IBM280 CP280 ebcdic-cp-it csIBM280" },
    { 20284, "IBM284 CP284 ebcdic-cp-es csIBM284" },
    { 20285, "IBM285 CP285 ebcdic-cp-gb csIBM285" },
    { 20290, "IBM290 cp290 EBCDIC-JP-kana csIBM290" },
    { 20297, "IBM297 cp297 ebcdic-cp-fr csIBM297" },
    { 20420, "IBM420 cp420 ebcdic-cp-ar1 csIBM420" },
    { 20423, "IBM423 cp423 ebcdic-cp-gr csIBM423" },
    { 20424, "IBM424 cp424 ebcdic-cp-he csIBM424" },
    { 437, "IBM437 cp437 437 csPC8CodePage437" },
    { 500, "IBM500 CP500 ebcdic-cp-be ebcdic-cp-ch csIBM500" },
    { 852, "IBM852 cp852 852 csPCp852" },
    { 855, "IBM855 cp855 855 csIBM855" },
    { 857, "IBM857 cp857 857 csIBM857" },
    { 860, "IBM860 cp860 860 csIBM860" },
    { 861, "IBM861 cp861 861 cp-is csIBM861" },
    { 863, "IBM863 cp863 863 csIBM863" },
    { 864, "IBM864 cp864 csIBM864" },
    { 865, "IBM865 cp865 865 csIBM865" },
    { 869, "IBM869 cp869 869 cp-gr csIBM869" },
    { 870, "IBM870 CP870 ebcdic-cp-roece ebcdic-cp-yu csIBM870" },
    { 20871, "IBM871 CP871 ebcdic-cp-is csIBM871" },
    { 20880, "IBM880 cp880 EBCDIC-Cyrillic csIBM880" },
    { 20905, "IBM905 CP905 ebcdic-cp-tr csIBM905" },
    { 1026, "IBM1026 CP1026 csIBM1026" },
    { 20866, "KOI8-R csKOI8R" },
    { 52936, "HZ-GB-2312" },
    { 866, "IBM866 cp866 866 csIBM866" },
    { 775, "IBM775 cp775 csPC775Baltic" },
    { 21866, "KOI8-U csKOI8U" },
    { 858, "IBM00858 CCSID00858 CP00858 PC-Multilingual-850+euro csIBM00858" },
    { 20924, "IBM00924 CCSID00924 CP00924 ebcdic-Latin9--euro csIBM00924" },
    { 1140, "IBM01140 CCSID01140 CP01140 ebcdic-us-37+euro csIBM01140" },
    { 1141, "IBM01141 CCSID01141 CP01141 ebcdic-de-273+euro csIBM01141" },
    { 1142, "IBM01142 CCSID01142 CP01142 ebcdic-dk-277+euro ebcdic-no-277+euro csIBM01142" },
    { 1143, "IBM01143 CCSID01143 CP01143 ebcdic-fi-278+euro ebcdic-se-278+euro csIBM01143" },
    { 1144, "IBM01144 CCSID01144 CP01144 ebcdic-it-280+euro csIBM01144" },
    { 1145, "IBM01145 CCSID01145 CP01145 ebcdic-es-284+euro csIBM01145" },
    { 1146, "IBM01146 CCSID01146 CP01146 ebcdic-gb-285+euro csIBM01146" },
    { 1147, "IBM01147 CCSID01147 CP01147 ebcdic-fr-297+euro csIBM01147" },
    { 1148, "IBM01148 CCSID01148 CP01148 ebcdic-international-500+euro csIBM01148" },
    { 1149, "IBM01149 CCSID01149 CP01149 ebcdic-is-871+euro csIBM01149" },
    { 1047, "IBM1047 IBM-1047 csIBM1047" },
    { 51932, "CP51932 csCP51932" },
    { 874, "windows-874 cswindows874" },
    { 1250, "windows-1250 cswindows1250" },
    { 1251, "windows-1251 cswindows1251" },
    { 1252, "windows-1252 cswindows1252" },
    { 1253, "windows-1253 cswindows1253" },
    { 1254, "windows-1254 cswindows1254" },
    { 1255, "windows-1255 cswindows1255" },
    { 1256, "windows-1256 cswindows1256" },
    { 1257, "windows-1257 cswindows1257" },
    { 1258, "windows-1258 cswindows1258" },
    { 874, "TIS-620 csTIS620 ISO-8859-11" },
    { 50220, "CP50220 csCP50220" },
    // Not a registry name, but one the platform's conversion knows for its EUC code page.
    { 51936, "EUC-CN" },
};

char AsciiLower(char16_t unit)
{
    return static_cast<char>(unit >= u'A' && unit <= u'Z' ? unit + 32 : unit);
}

// Keys are looked up from a buffer of this size on the stack; no registered name is longer.
constexpr qsizetype LongestName = 64;

QHash<QByteArray, int> BuildNameIndex()
{
    QHash<QByteArray, int> index;
    for (const CharsetRecord &record : Records)
        for (const QByteArray &name : QByteArray(record.names).split(' ')) {
            if (name.size() > LongestName)
                throw std::logic_error("charset name longer than the lookup buffer: " + name.toStdString());
            index.insert(name.toLower(), record.codePage);
        }
    return index;
}

} // namespace

int CodePageForCharset(QStringView name)
{
    static const QHash<QByteArray, int> index = BuildNameIndex();
    const QStringView trimmed = name.trimmed();
    if (trimmed.size() > LongestName)
        return 0;
    char key[LongestName];
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        // Registry names are printable ASCII; anything else cannot match one.
        const char16_t unit = trimmed.at(i).unicode();
        if (unit > 0x7E)
            return 0;
        key[i] = AsciiLower(unit);
    }
    return index.value(QByteArray::fromRawData(key, trimmed.size()), 0);
}
