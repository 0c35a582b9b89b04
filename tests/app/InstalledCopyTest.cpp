// Where the program keeps cfg.ini, seen from outside: a copy of the program run by an ordinary user
// from a folder the user may write (a copy in its own folder) and from one the user may not (an
// installed copy under /usr). Root may write in any folder of its own, so when the tests run as
// root the copy runs as "nobody".
#include "support/TestFiles.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const QByteArray StoredRange = "[tag]\r\nc=2013SR0\r\nb=9\r\ne=3\r\n";

// The ordinary user the copy runs as: this one, or "nobody" in place of root.
struct ProgramUser {
    uid_t uid = ::geteuid();
    gid_t gid = ::getegid();
    bool switched = false;

    static ProgramUser Current()
    {
        ProgramUser user;
        if (user.uid != 0)
            return user;
        const passwd *nobody = ::getpwnam("nobody");
        if (!nobody)
            return user;
        return { nobody->pw_uid, nobody->pw_gid, true };
    }

    // Hands the path to the user the copy runs as.
    bool Own(const QString &path) const
    {
        return !switched || ::chown(QFile::encodeName(path).constData(), uid, gid) == 0;
    }
};
} // namespace

class InstalledCopyTest : public QObject
{
    Q_OBJECT
private slots:
    void settingsFileIsWhereTheUserCanWrite_data();
    void settingsFileIsWhereTheUserCanWrite();

private:
    QString RunCopy(const QString &program, const QString &home);

    ProgramUser m_user = ProgramUser::Current();
};

// The copy's report: its user, the loaded fields, the store's message box, the file Button3 opens.
QString InstalledCopyTest::RunCopy(const QString &program, const QString &home)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    if (m_user.switched) {
        process.start(QStringLiteral("setpriv"),
            { QStringLiteral("--reuid=%1").arg(m_user.uid), QStringLiteral("--regid=%1").arg(m_user.gid),
                QStringLiteral("--clear-groups"), QStringLiteral("--"), program });
    } else {
        process.start(program);
    }
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        qWarning().noquote() << "the copy failed:" << process.errorString() << process.readAllStandardError();
    return QString::fromUtf8(process.readAllStandardOutput());
}

void InstalledCopyTest::settingsFileIsWhereTheUserCanWrite_data()
{
    QTest::addColumn<bool>("folderWritable");
    QTest::newRow("CopyInItsOwnFolder") << true;
    QTest::newRow("InstalledCopy") << false;
}

void InstalledCopyTest::settingsFileIsWhereTheUserCanWrite()
{
    QFETCH(bool, folderWritable);
    if (::geteuid() == 0 && !m_user.switched)
        QFAIL("running as root without a user \"nobody\" to run the copy as");

    QTemporaryDir root;
    QVERIFY(QFile::setPermissions(root.path(),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
            | QFile::ExeOther));
    const QString folder = root.filePath(QStringLiteral("bin"));
    const QString home = root.filePath(QStringLiteral("home"));
    QVERIFY(QDir(root.path()).mkdir(QStringLiteral("bin")) && QDir(root.path()).mkdir(QStringLiteral("home")));
    const QString program = folder + QStringLiteral("/tallimar");
    QVERIFY(QFile::copy(QStringLiteral(TALLIMAR_INSTALLED_COPY_PROBE), program));
    QVERIFY(m_user.Own(home));
    QVERIFY(!folderWritable || m_user.Own(folder));
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), folderWritable ? 0755 : 0555) == 0);
    const auto restore = qScopeGuard([&] { ::chmod(QFile::encodeName(folder).constData(), 0755); });

    const QString besideProgram = folder + QStringLiteral("/cfg.ini");
    const QString usersFile = home + QStringLiteral("/.config/tallimar/cfg.ini");
    const QString settings = folderWritable ? besideProgram : usersFile;
    const QString user = QStringLiteral("uid %1\n").arg(m_user.uid);
    const QString rest = QStringLiteral("box 开始不能大于结束\nopen %1\n").arg(settings);

    // The first start finds no file; the store writes it, and Button3 opens that same file.
    QCOMPARE(RunCopy(program, home), user + QStringLiteral("loaded ||\n") + rest);
    QCOMPARE(TestFiles::Contents(settings), StoredRange);
    QCOMPARE(TestFiles::Contents(folderWritable ? usersFile : besideProgram), TestFiles::NoFile);
    // The next start reads the fields back from it.
    QCOMPARE(RunCopy(program, home), user + QStringLiteral("loaded 2013SR0|9|3\n") + rest);
    QCOMPARE(TestFiles::Contents(settings), StoredRange);
}

QTEST_GUILESS_MAIN(InstalledCopyTest)
#include "InstalledCopyTest.moc"
