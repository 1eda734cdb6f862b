// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The real program, stopped by a termination signal, closes its window the
// ordinary way and so writes its registry before it exits; with no player to
// answer, a registry it cannot write never holds it up, and the exit status
// says that the save failed. A full disk is made by a small file size limit.
#include "tests/support/testkit.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <functional>
#include <arpa/inet.h>
#include <grp.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace testkit;

class TerminationTest : public QObject
{
    Q_OBJECT

private slots:
    void signalWritesRegistryAndExits_data();
    void signalWritesRegistryAndExits();
    void signalDuringACallClosesWithoutItsAnswer_data();
    void signalDuringACallClosesWithoutItsAnswer();
    void failedSaveSaysWhyAndExitsWithFailure();
    void saveKilledHalfwayLeavesOldFileAndNothingElse();
    void readOnlyProgramFolderRegistryIsReadAndSavedPerUser();
};

namespace {

const QByteArray DefaultRows = "\"Classic 2.10\",\"3.17.40\",\"zarvowin.exe\"\r\n"
                               "\"Veltro Beta 6\",\"3.17.33\",\"ZarvoVeltro.exe\"\r\n";

// Fewer bytes than the two default rows take.
constexpr rlim_t SmallFileSizeLimit = 60;

// The signals are caught once the window exists; before that a signal would
// still end the program the default way. The kernel lists caught signals.
bool catchesSignal(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    }
    return false;
}

// A copy of the program in a folder of its own, directory/program, where
// it keeps its registry; its per-user configuration is directory/config.
QString programFolder(const QTemporaryDir &directory)
{
    return directory.filePath(QStringLiteral("program"));
}

QString besideProgram(const QTemporaryDir &directory)
{
    return programFolder(directory) + QStringLiteral("/versions.csv");
}

// Starts the copy, running inChild in the child process before the program.
void startCopy(const QTemporaryDir &directory, QProcess &launcher, const std::function<void()> &inChild = {},
               const QString &runtimeDir = {}, const QStringList &arguments = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!runtimeDir.isEmpty())
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ZARVO_MASTER_HOST"), SilentMasterHost);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), directory.filePath(QStringLiteral("config")));
    launcher.setProcessEnvironment(environment);
    if (inChild)
        launcher.setChildProcessModifier(inChild);
    launcher.start(programFolder(directory) + QStringLiteral("/zarvo-launcher"), arguments);
    QVERIFY(launcher.waitForStarted());
}

// A master on a free loopback address that takes the launcher's query and
// holds its answer: the launcher's call stays out for as long as it lives.
class HoldingMaster
{
public:
    HoldingMaster()
    {
        for (int tries = 0; tries < 10 && socket < 0; ++tries) {
            const int candidate = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(28910);
            address.sin_addr.s_addr = htonl(0x7F000000u | QRandomGenerator::global()->bounded(0x10001u, 0xFEFFFEu));
            if (::bind(candidate, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0) {
                socket = candidate;
                char text[INET_ADDRSTRLEN];
                host = QString::fromLatin1(::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text));
            } else {
                ::close(candidate);
            }
        }
    }
    ~HoldingMaster()
    {
        if (socket >= 0)
            ::close(socket);
    }
    HoldingMaster(const HoldingMaster &) = delete;
    HoldingMaster &operator=(const HoldingMaster &) = delete;

    QString host;

    // Whether a query came within the time.
    bool awaitQuery(int timeoutMs) const
    {
        pollfd readable{socket, POLLIN, 0};
        return socket >= 0 && ::poll(&readable, 1, timeoutMs) == 1;
    }

private:
    int socket = -1;
};

void stopWithSignal(QProcess &launcher, int signal)
{
    QTRY_VERIFY_WITH_TIMEOUT(catchesSignal(launcher.processId(), signal), 10000);
    ::kill(pid_t(launcher.processId()), signal);
    QVERIFY(launcher.waitForFinished(10000));
}

// Writes beyond the limit fail; with SIGXFSZ ignored they fail with EFBIG,
// as they do with ENOSPC on a full disk, otherwise the signal kills the
// program in the middle of the write.
std::function<void()> limitFileSize(bool ignoreSignal)
{
    return [ignoreSignal] {
        const rlimit limit{SmallFileSizeLimit, SmallFileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, ignoreSignal ? SIG_IGN : SIG_DFL);
    };
}

} // namespace

void TerminationTest::signalWritesRegistryAndExits_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

void TerminationTest::signalWritesRegistryAndExits()
{
    QFETCH(int, signal);
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    QVERIFY(!copyBuiltProgram(programFolder(directory)).isEmpty());
    QProcess launcher;
    launcher.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    startCopy(directory, launcher);
    stopWithSignal(launcher, signal);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(launcher.exitStatus(), QProcess::NormalExit);
    QCOMPARE(launcher.exitCode(), 0);
    QCOMPARE(readFile(besideProgram(directory)), DefaultRows);
}

// The signal comes while the program's first refresh waits for a master that
// holds its answer: the program closes, saves and exits without waiting for
// the call, and says nothing of a refresh that nobody waits for.
void TerminationTest::signalDuringACallClosesWithoutItsAnswer_data()
{
    signalWritesRegistryAndExits_data();
}

void TerminationTest::signalDuringACallClosesWithoutItsAnswer()
{
    QFETCH(int, signal);
    const HoldingMaster master;
    QVERIFY(!master.host.isEmpty());
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    QVERIFY(!copyBuiltProgram(programFolder(directory), true).isEmpty());
    QProcess launcher;
    startCopy(directory, launcher, {}, {}, {QStringLiteral("--master"), master.host});
    QVERIFY2(master.awaitQuery(10000), "the program asked no master");
    ::kill(pid_t(launcher.processId()), signal);
    QVERIFY(launcher.waitForFinished(10000));

    QCOMPARE(launcher.exitStatus(), QProcess::NormalExit);
    QCOMPARE(launcher.exitCode(), 0);
    QCOMPARE(readFile(besideProgram(directory)), DefaultRows);
    const QString errors = QString::fromLocal8Bit(launcher.readAllStandardError());
    QVERIFY2(!errors.contains(QLatin1String("Unable to connect")), qPrintable(errors));
}

// The disk fills up during the save: the program says so in the system's
// words on standard error, exits with status 1 instead of waiting on a
// message box, and the registry it read is still whole.
void TerminationTest::failedSaveSaysWhyAndExitsWithFailure()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    QVERIFY(!copyBuiltProgram(programFolder(directory)).isEmpty());
    writeFile(besideProgram(directory), DefaultRows);

    QProcess launcher;
    startCopy(directory, launcher, limitFileSize(true));
    stopWithSignal(launcher, SIGTERM);
    if (QTest::currentTestFailed())
        return;

    const QString errors = QString::fromLocal8Bit(launcher.readAllStandardError());
    QVERIFY2(errors.contains(QLatin1String("could not be saved")), qPrintable(errors));
    QVERIFY2(errors.contains(qt_error_string(EFBIG)), qPrintable(errors));
    QCOMPARE(launcher.exitStatus(), QProcess::NormalExit);
    QCOMPARE(launcher.exitCode(), 1);
    QCOMPARE(readFile(besideProgram(directory)), DefaultRows);
    QCOMPARE(folderEntries(programFolder(directory)),
             (QStringList{QStringLiteral("versions.csv"), QStringLiteral("zarvo-launcher")}));
}

// A save killed between creating its temporary file and renaming it leaves
// the old registry whole; the next save clears away what the killed one left.
void TerminationTest::saveKilledHalfwayLeavesOldFileAndNothingElse()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    QVERIFY(!copyBuiltProgram(programFolder(directory)).isEmpty());
    const QByteArray oneRow = DefaultRows.first(DefaultRows.indexOf('\n') + 1);
    writeFile(besideProgram(directory), oneRow + oneRow);

    QProcess killed;
    startCopy(directory, killed, limitFileSize(false));
    stopWithSignal(killed, SIGTERM);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(killed.exitStatus(), QProcess::CrashExit);
    QCOMPARE(readFile(besideProgram(directory)), oneRow + oneRow);

    QProcess next;
    startCopy(directory, next);
    stopWithSignal(next, SIGTERM);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(next.exitCode(), 0);
    QCOMPARE(readFile(besideProgram(directory)), oneRow + oneRow);
    QCOMPARE(folderEntries(programFolder(directory)),
             (QStringList{QStringLiteral("versions.csv"), QStringLiteral("zarvo-launcher")}));
}

// A registry shipped beside a program in a folder the player cannot write is
// read, and the save goes to the per-user configuration folder. Root writes
// anywhere, so run as root the program runs as the user nobody.
void TerminationTest::readOnlyProgramFolderRegistryIsReadAndSavedPerUser()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    QVERIFY(!copyBuiltProgram(programFolder(directory)).isEmpty());
    const QByteArray shipped = "\"Shipped\",\"3.17.40\",\"/opt/zarvo/zarvowin.exe\"\r\n";
    writeFile(besideProgram(directory), shipped);
    const QDir top(directory.path());
    QVERIFY(top.mkdir(QStringLiteral("config")));
    QVERIFY(top.mkdir(QStringLiteral("runtime")));
    const QString config = top.filePath(QStringLiteral("config"));
    const QString runtime = top.filePath(QStringLiteral("runtime"));
    QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    const passwd *nobody = ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
    if (::geteuid() == 0) {
        if (!nobody)
            QSKIP("running as root with no user nobody to run the program as");
        QVERIFY(QFile::setPermissions(directory.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                            | QFile::ReadOther | QFile::ExeOther));
        for (const QString &own : {config, runtime})
            QCOMPARE(::chown(QFile::encodeName(own).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    QVERIFY(QFile::setPermissions(programFolder(directory),
                                  QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));

    QProcess launcher;
    launcher.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const uid_t user = nobody ? nobody->pw_uid : ::geteuid();
    const gid_t group = nobody ? nobody->pw_gid : ::getegid();
    startCopy(directory, launcher, [user, group] {
        if (::geteuid() != user && (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0))
            ::_exit(127);
    }, runtime);
    stopWithSignal(launcher, SIGTERM);
    QFile::setPermissions(programFolder(directory), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(launcher.exitCode(), 0);
    QCOMPARE(readFile(besideProgram(directory)), shipped);
    QCOMPARE(readFile(config + QStringLiteral("/zarvo-launcher/versions.csv")), shipped);
}

QTEST_GUILESS_MAIN(TerminationTest)
#include "tst_termination.moc"
