// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The real program and its command line: --help and --version answer where
// there is no display, a refused command line opens no window, --master
// comes over ZARVO_MASTER_HOST, and every way the list can stay empty is
// explained on standard error beside the status text.
#include "common/buildconfig.h"
#include "tests/support/testkit.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace testkit;

class ProgramRunTest : public QObject
{
    Q_OBJECT

private slots:
    void helpAndVersionNeedNoDisplay_data();
    void helpAndVersionNeedNoDisplay();
    void refusedCommandLineOpensNoWindow_data();
    void refusedCommandLineOpensNoWindow();
    void failureReasonGoesToStandardError_data();
    void failureReasonGoesToStandardError();
};

namespace {

constexpr int ProcessTimeoutMs = 10000;
const QString Unable = QStringLiteral("Unable to connect to the Master Server.");

// Neither a display nor a platform named that would open without one.
QProcessEnvironment withoutDisplay(const QString &platform)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    if (!platform.isEmpty())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    return environment;
}

} // namespace

void ProgramRunTest::helpAndVersionNeedNoDisplay_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QStringList>("printed");

    const QStringList help{QStringLiteral("--master <host>"), QStringLiteral("ZARVO_MASTER_HOST")};
    const QStringList version{QStringLiteral("zarvo-launcher " ZARVO_VERSION "\n")};
    for (const QString &platform : {QString(), QStringLiteral("xcb")}) {
        const QString on = platform.isEmpty() ? QStringLiteral(", no platform") : QStringLiteral(", xcb");
        QTest::addRow("--help%s", qPrintable(on)) << "--help" << platform << help;
        QTest::addRow("-h%s", qPrintable(on)) << "-h" << platform << help;
        QTest::addRow("--version%s", qPrintable(on)) << "--version" << platform << version;
        QTest::addRow("-v%s", qPrintable(on)) << "-v" << platform << version;
    }
}

void ProgramRunTest::helpAndVersionNeedNoDisplay()
{
    QFETCH(QString, argument);
    QFETCH(QString, platform);
    QFETCH(QStringList, printed);

    QProcess program;
    program.setProcessEnvironment(withoutDisplay(platform));
    program.start(builtProgram(), {argument});
    QVERIFY(program.waitForFinished(ProcessTimeoutMs));
    const QString standardError = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(program.exitCode() == 0, qPrintable(standardError));
    QCOMPARE(standardError, QString());
    const QString output = QString::fromLocal8Bit(program.readAllStandardOutput());
    for (const QString &part : printed)
        QVERIFY2(output.contains(part), qPrintable(output));
}

void ProgramRunTest::refusedCommandLineOpensNoWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("refusal");

    QTest::newRow("unknown option") << QStringList{"--bogus"} << "Unknown option 'bogus'.";
    QTest::newRow("--master without host") << QStringList{"--master"} << "Missing value after '--master'.";
    QTest::newRow("argument") << QStringList{"extra"} << "Unexpected argument 'extra'.";
}

// The toolkit's own options are taken out before the command line is read,
// so -platform is no unknown option; the window would write its registry on
// closing, and none appears.
void ProgramRunTest::refusedCommandLineOpensNoWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, refusal);
    QTemporaryDir directory;
    const QString program = copyBuiltProgram(directory.path());
    QVERIFY(!program.isEmpty());

    QProcess launcher;
    launcher.setProcessEnvironment(withoutDisplay({}));
    launcher.start(program, QStringList{"-platform", "offscreen"} + arguments);
    QVERIFY(launcher.waitForFinished(ProcessTimeoutMs));
    QCOMPARE(launcher.exitCode(), 2);
    const QString standardError = QString::fromLocal8Bit(launcher.readAllStandardError());
    QVERIFY2(standardError.contains(QStringLiteral("zarvo-launcher: ") + refusal), qPrintable(standardError));
    QVERIFY2(standardError.contains(QStringLiteral("--help")), qPrintable(standardError));
    QVERIFY(!QFile::exists(directory.filePath(QStringLiteral("versions.csv"))));
}

// Nothing listens on 127.0.0.253 or on SilentMasterHost, so a master asked
// there refuses the query. An empty --master stands for the emulator's host.
void ProgramRunTest::failureReasonGoesToStandardError_data()
{
    QTest::addColumn<bool>("library");
    QTest::addColumn<QString>("environmentHost");
    QTest::addColumn<QString>("commandLineHost");
    QTest::addColumn<bool>("silentMaster");
    QTest::addColumn<QStringList>("reason");

    QTest::newRow("missing library")
        << false << QString() << "127.0.0.253" << false
        << QStringList{"library could not be loaded", "/liblobbydir.so.1: no such file",
                       "system's library path"};
    QTest::newRow("failed name lookup")
        << true << QString() << "no-such-host.invalid" << false << QStringList{"cannot be resolved"};
    QTest::newRow("silent master")
        << true << QString() << QString() << true << QStringList{"did not answer in time"};
    QTest::newRow("--master over the environment")
        << true << SilentMasterHost << "127.0.0.253" << false << QStringList{"refused the query"};
    QTest::newRow("the environment without --master")
        << true << SilentMasterHost << QString() << false << QStringList{"refused the query"};
    // The tests' emulators keep off the built-in host, so its master refuses.
    QTest::newRow("an empty environment names no master")
        << true << QString() << QString() << false << QStringList{"refused the query"};
}

void ProgramRunTest::failureReasonGoesToStandardError()
{
    QFETCH(bool, library);
    QFETCH(QString, environmentHost);
    QFETCH(QString, commandLineHost);
    QFETCH(bool, silentMaster);
    QFETCH(QStringList, reason);

    MasterEmulator emulator;
    if (silentMaster) {
        QVERIFY2(emulator.start({}, {QStringLiteral("--master-silent")}), qPrintable(emulator.failure()));
        commandLineHost = emulator.host();
    }
    QTemporaryDir directory;
    const QString program = copyBuiltProgram(directory.path(), library);
    QVERIFY(!program.isEmpty());

    QProcessEnvironment environment = withoutDisplay(QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), directory.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), directory.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("ZARVO_MASTER_HOST"), environmentHost);
    QProcess launcher;
    launcher.setProcessEnvironment(environment);
    QStringList arguments;
    if (!commandLineHost.isEmpty())
        arguments << QStringLiteral("--master") << commandLineHost;
    launcher.start(program, arguments);
    QVERIFY(launcher.waitForStarted());

    QByteArray standardError;
    QTRY_VERIFY_WITH_TIMEOUT((standardError += launcher.readAllStandardError()).contains(reason.last().toUtf8()),
                             ProcessTimeoutMs);
    ::kill(pid_t(launcher.processId()), SIGTERM);
    QVERIFY(launcher.waitForFinished(ProcessTimeoutMs));
    standardError += launcher.readAllStandardError();

    const QString text = QString::fromLocal8Bit(standardError);
    const QString asked = !commandLineHost.isEmpty() ? commandLineHost
                          : !environmentHost.isEmpty() ? environmentHost
                                                       : QStringLiteral(ZARVO_DEFAULT_MASTER_HOST);
    for (const QString &part : QStringList{Unable, QStringLiteral("Master server: %1:28910").arg(asked)} + reason)
        QVERIFY2(text.contains(part), qPrintable(text));
}

QTEST_GUILESS_MAIN(ProgramRunTest)
#include "tst_programrun.moc"
