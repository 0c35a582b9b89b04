// The choice of a page's character set over arbitrary page bytes. The first input byte chooses
// the reply's Content-Type; the rest is the body. Whatever the page holds, every header its META
// tags declare must end up in the reply's headers with the last value the page gave it, and the
// page must decode with the chosen character set.
#include "register/charset/MetaScan.h"
#include "register/charset/PageDecoding.h"

#include <QHash>
#include <cstdint>
#include <cstdlib>

namespace
{

const char *const ContentTypes[] = {
    nullptr,
    "text/html",
    "text/html; charset=UTF-8",
    "TEXT/HTML; charset=\"gbk\"",
    "text/html-sandboxed",
    "application/xhtml+xml",
    "application/xml",
    "text/xml",
    "text/plain; charset=big5",
};

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const char *contentType = ContentTypes[data[0] % std::size(ContentTypes)];
    const QByteArray body(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));

    HeaderList headers;
    if (contentType)
        headers.Add(QStringLiteral("Content-Type"), QString::fromLatin1(contentType));
    const QString charset = ChooseCharset(headers, body);

    const QString mediaType = contentType ? QString::fromLatin1(contentType).section(u';', 0, 0).toLower() : QString();
    if (mediaType == u"text/html" || mediaType == u"text/html-sandboxed" || mediaType == u"application/xhtml+xml") {
        QHash<QString, QString> lastValues;
        for (const HeaderList::Field &field : ScanMetaHeaders(body))
            lastValues.insert(field.name.toLower(), field.value);
        const HeaderList merged = WithDeclaredHeaders(headers, body);
        for (auto it = lastValues.cbegin(); it != lastValues.cend(); ++it)
            Require(merged.Values(it.key()) == QStringList { it.value() });
    }

    const QString text = DecodeWithCharset(charset, body);
    Require(!body.isEmpty() || text.isEmpty());
    Require(DecodeWithCharset(QString(), body).size() == body.size());
    return 0;
}
