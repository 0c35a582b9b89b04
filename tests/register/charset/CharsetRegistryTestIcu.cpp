#include "CharsetRegistryTestPlatform.h"

#include <memory>
#include <unicode/ucnv.h>

// The code pages are ICU's tables here, and ICU's converters by name are the cross-check.

namespace
{

struct IcuConverterCloser {
    void operator()(UConverter *converter) const { ucnv_close(converter); }
};
using IcuConverter = std::unique_ptr<UConverter, IcuConverterCloser>;

QByteArray WrittenByIcu(const QString &name, const QString &text)
{
    UErrorCode error = U_ZERO_ERROR;
    IcuConverter converter(ucnv_open(name.toLatin1().constData(), &error));
    if (U_FAILURE(error))
        return {};
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_SKIP, nullptr, nullptr, nullptr, &error);
    QByteArray bytes(text.size() * 8, Qt::Uninitialized);
    const int32_t length = ucnv_fromUChars(converter.get(), bytes.data(), static_cast<int32_t>(bytes.size()),
        reinterpret_cast<const UChar *>(text.constData()), static_cast<int32_t>(text.size()), &error);
    return U_FAILURE(error) ? QByteArray() : bytes.left(length);
}

QString ReadByIcu(const QString &name, const QByteArray &bytes)
{
    UErrorCode error = U_ZERO_ERROR;
    IcuConverter converter(ucnv_open(name.toLatin1().constData(), &error));
    QString text(bytes.size() * 2 + 2, Qt::Uninitialized);
    const int32_t length = ucnv_toUChars(converter.get(), reinterpret_cast<UChar *>(text.data()),
        static_cast<int32_t>(text.size()), bytes.constData(), static_cast<int32_t>(bytes.size()), &error);
    return U_FAILURE(error) ? QString() : text.left(length);
}

} // namespace

bool ConversionsAreTheSystems()
{
    return false;
}

bool HasConverterByName()
{
    return true;
}

QByteArray WrittenByName(const QString &name, const QString &text)
{
    return WrittenByIcu(name, text);
}

QString ReadByName(const QString &name, const QByteArray &bytes)
{
    return ReadByIcu(name, bytes);
}
