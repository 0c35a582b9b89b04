// tallimar-fetch ADDRESS...: fetches list pages as the register tool does, through one HTTP client
// (one kept connection, one cookie store), and writes each page text to stdout as UTF-8. A failed
// fetch writes its message to stderr, exactly as the tool's error box would get it, and ends the
// run with exit status 1.
#include "BinaryOutput.h"
#include "base/TallimarError.h"
#include "register/HttpClient.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <exception>

namespace
{

void Write(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

int main(int argc, char **argv)
{
    UseBinaryOutput();
    if (argc < 2) {
        Write(stderr, QStringLiteral("usage: tallimar-fetch ADDRESS...\n"));
        return 2;
    }
    try {
        HttpClient client;
        for (int i = 1; i < argc; ++i)
            Write(stdout, client.FetchListPage(QString::fromLocal8Bit(argv[i])));
    } catch (const TallimarError &error) {
        Write(stderr, error.Message());
        return 1;
    } catch (const std::exception &error) {
        Write(stderr, QString::fromUtf8(error.what()));
        return 1;
    }
    return 0;
}
