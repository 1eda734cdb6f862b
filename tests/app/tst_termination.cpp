// The real program, stopped by a termination signal, closes its window the
// ordinary way and so writes its registry beside itself before it exits.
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

    // A copy of the program in a directory of its own writes its registry there.
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString built = QDir(qEnvironmentVariable("ZARVO_TEST_BIN_DIR")).filePath("zarvo-launcher");
    const QString program = directory.filePath(QStringLiteral("zarvo-launcher"));
    QVERIFY2(QFile::copy(built, program), qPrintable(built));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ZARVO_MASTER_HOST"), QStringLiteral("127.0.0.254"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), directory.filePath(QStringLiteral("config")));
    QProcess launcher;
    launcher.setProcessEnvironment(environment);
    launcher.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    launcher.start(program, {});
    QVERIFY(launcher.waitForStarted());

    QTRY_VERIFY_WITH_TIMEOUT(catchesSignal(launcher.processId(), signal), 10000);
    ::kill(pid_t(launcher.processId()), signal);
    QVERIFY(launcher.waitForFinished(10000));
    QCOMPARE(launcher.exitStatus(), QProcess::NormalExit);
    QCOMPARE(launcher.exitCode(), 0);

    QFile registry(directory.filePath(QStringLiteral("versions.csv")));
    QVERIFY(registry.open(QIODevice::ReadOnly));
    QCOMPARE(registry.readLine(), QByteArray("\"Classic 2.10\",\"3.17.40\",\"zarvowin.exe\"\r\n"));
    QCOMPARE(registry.readLine(), QByteArray("\"Veltro Beta 6\",\"3.17.33\",\"ZarvoVeltro.exe\"\r\n"));
    QVERIFY(registry.atEnd());
}

QTEST_GUILESS_MAIN(TerminationTest)
#include "tst_termination.moc"
