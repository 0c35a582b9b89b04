// Records number-lookup pages into the local register named by its argument, one after the
// other, and prints the running number of each page once its transaction has committed:
// LocalRegisterCrashTest kills it in the middle of a write. With a second argument, a registration
// number, every page also lists that registration again with the page's running number as its
// version ("V7"), in the same transaction, so that a reader can tell which pages a snapshot holds.

#include "records/LocalRegister.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: LocalRegisterWriterChild REGISTER [NUMBER]\n");
        return 2;
    }
    try {
        LocalRegister localRegister(QString::fromLocal8Bit(argv[1]), LocalRegisterAccess::Record);
        for (int running = 1; running <= 1000000; ++running) {
            const QString number = QStringLiteral("2013SR0%1").arg(running, 6, 10, QChar(u'0'));
            const QString holder = QStringLiteral("北京星河数据科技有限公司%1（中国）").arg(running);
            RegistrationDetails details { QStringLiteral("30200-0000"), QStringLiteral("星河仓储管理系统"),
                std::nullopt, QStringLiteral("V1.0"), holder, QStringLiteral("2012-11-05"),
                QStringLiteral("2013-05-27") };
            std::vector<PageRegistration> listed { { number, details } };
            if (argc == 3)
                listed.push_back({ QString::fromLocal8Bit(argv[2]),
                    { std::nullopt, std::nullopt, std::nullopt, QStringLiteral("V%1").arg(running), std::nullopt,
                        std::nullopt, std::nullopt } });
            localRegister.Record(NumberLookupPage {
                QStringLiteral("http://127.0.0.1:18080"), QDateTime::currentDateTimeUtc(), number, holder, listed });
            std::printf("%d\n", running);
            std::fflush(stdout);
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
