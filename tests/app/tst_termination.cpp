// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The real program, stopped by a termination signal, closes its window the
// ordinary way and so writes its registry beside itself before it exits;
// with no player to answer, a registry it cannot write never holds it up.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

class TerminationTest : public QObject
{
    Q_OBJECT

private slots:
    void signalWritesRegistryAndExits_data();
    void signalWritesRegistryAndExits();
    void failedSaveDoesNotHoldUpTheSignal();
};

namespace {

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

// Starts a copy of the program in a directory of its own, where it keeps its
// registry, and stops it with the signal once it catches it.
void stopCopyWithSignal(const QTemporaryDir &directory, QProcess &launcher, int signal)
{
    const QString built = QDir(qEnvironmentVariable("ZARVO_TEST_BIN_DIR")).filePath("zarvo-launcher");
    const QString program = directory.filePath(QStringLiteral("zarvo-launcher"));
    QVERIFY2(QFile::copy(built, program), qPrintable(built));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ZARVO_MASTER_HOST"), QStringLiteral("127.0.0.254"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), directory.filePath(QStringLiteral("config")));
    launcher.setProcessEnvironment(environment);
    launcher.start(program, {});
    QVERIFY(launcher.waitForStarted());

    QTRY_VERIFY_WITH_TIMEOUT(catchesSignal(launcher.processId(), signal), 10000);
    ::kill(pid_t(launcher.processId()), signal);
    QVERIFY(launcher.waitForFinished(10000));
    QCOMPARE(launcher.exitStatus(), QProcess::NormalExit);
    QCOMPARE(launcher.exitCode(), 0);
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
    QProcess launcher;
    launcher.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    stopCopyWithSignal(directory, launcher, signal);
    if (QTest::currentTestFailed())
        return;

    QFile registry(directory.filePath(QStringLiteral("versions.csv")));
    QVERIFY(registry.open(QIODevice::ReadOnly));
    QCOMPARE(registry.readLine(), QByteArray("\"Classic 2.10\",\"3.17.40\",\"zarvowin.exe\"\r\n"));
    QCOMPARE(registry.readLine(), QByteArray("\"Veltro Beta 6\",\"3.17.33\",\"ZarvoVeltro.exe\"\r\n"));
    QVERIFY(registry.atEnd());
}

// A folder where versions.csv should be makes the save fail; the program
// says so on standard error and exits instead of waiting on a message box.
void TerminationTest::failedSaveDoesNotHoldUpTheSignal()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    QVERIFY(QDir(directory.path()).mkdir(QStringLiteral("versions.csv")));
    QProcess launcher;
    stopCopyWithSignal(directory, launcher, SIGTERM);
    if (QTest::currentTestFailed())
        return;

    QVERIFY(launcher.readAllStandardError().contains("could not be saved"));
}

QTEST_GUILESS_MAIN(TerminationTest)
#include "tst_termination.moc"
