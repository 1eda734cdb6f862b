// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Where the real program keeps its registry when it runs from an install
// tree that is not where the build installs it, and with per-user folders
// that the XDG rules do not take: it is closed by a signal, and what it
// wrote, and where, shows the places it chose.
#include "common/buildconfig.h"
#include "tests/support/files.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace testkit;

class RegistryPlacesTest : public QObject
{
    Q_OBJECT

private slots:
    void installTreeKeepsNoRegistry_data();
    void installTreeKeepsNoRegistry();
};

namespace {

constexpr int ProcessTimeoutMs = 20000;
const QByteArray DefaultRows = "\"Classic 2.10\",\"3.17.40\",\"zarvowin.exe\"\r\n"
                               "\"Veltro Beta 6\",\"3.17.33\",\"ZarvoVeltro.exe\"\r\n";

// Every file under folder, as paths from it, sorted.
QStringList filesUnder(const QString &folder)
{
    QStringList files;
    const QDir root(folder);
    for (const QString &entry : root.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden)) {
        if (QFileInfo(root.filePath(entry)).isDir()) {
            for (const QString &inside : filesUnder(root.filePath(entry)))
                files << entry + QLatin1Char('/') + inside;
        } else {
            files << entry;
        }
    }
    files.sort();
    return files;
}

} // namespace

void RegistryPlacesTest::installTreeKeepsNoRegistry_data()
{
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<QString>("xdgConfigHome");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("savedTo");

    // The bin folder of the staged tree is not the one the build installs into.
    QTest::newRow("tree staged for a package")
        << "debian/tmp/usr/games" << "config" << "home" << "config/zarvo-launcher/versions.csv";
    QTest::newRow("moved prefix") << "moved/bin" << "config" << "home" << "config/zarvo-launcher/versions.csv";
    QTest::newRow("relative XDG_CONFIG_HOME")
        << "debian/tmp/usr/games" << "rel/config" << "home" << "home/.config/zarvo-launcher/versions.csv";
    QTest::newRow("no HOME and no XDG_CONFIG_HOME") << "debian/tmp/usr/games" << "" << "" << "";
}

// Started from a folder of its own with the relative names given, the
// program finds them there only if it takes them as they stand.
void RegistryPlacesTest::installTreeKeepsNoRegistry()
{
    QFETCH(QString, programFolder);
    QFETCH(QString, xdgConfigHome);
    QFETCH(QString, home);
    QFETCH(QString, savedTo);

    QTemporaryDir root;
    const QDir dir(root.path());
    const QString program = copyBuiltProgram(dir.filePath(programFolder));
    QVERIFY(!program.isEmpty());
    const QString manual = QDir(dir.filePath(programFolder)).filePath(QStringLiteral(ZARVO_MANUAL_FROM_BINDIR));
    writeFile(manual, "manual page");
    QVERIFY(dir.mkpath(QStringLiteral("work")));
    const QStringList before = filesUnder(root.path());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ZARVO_MASTER_HOST"), QStringLiteral("127.0.0.254"));
    environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
    environment.remove(QStringLiteral("HOME"));
    if (!xdgConfigHome.isEmpty())
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           xdgConfigHome.startsWith(QLatin1String("rel/")) ? xdgConfigHome : dir.filePath(xdgConfigHome));
    if (!home.isEmpty())
        environment.insert(QStringLiteral("HOME"), dir.filePath(home));
    QProcess launcher;
    launcher.setProcessEnvironment(environment);
    launcher.setWorkingDirectory(dir.filePath(QStringLiteral("work")));
    launcher.start(program, {});
    QVERIFY(launcher.waitForStarted(ProcessTimeoutMs));
    // The refresh's outcome comes once the window is up and catches signals.
    QByteArray standardError;
    QTRY_VERIFY_WITH_TIMEOUT((standardError += launcher.readAllStandardError()).contains("Unable to connect"),
                             ProcessTimeoutMs);
    ::kill(pid_t(launcher.processId()), SIGTERM);
    QVERIFY(launcher.waitForFinished(ProcessTimeoutMs));
    standardError += launcher.readAllStandardError();

    QStringList expected = before;
    if (savedTo.isEmpty()) {
        QVERIFY2(standardError.contains("no per-user configuration folder"), standardError.constData());
        QCOMPARE(launcher.exitCode(), 1);
    } else {
        QVERIFY2(launcher.exitCode() == 0, standardError.constData());
        QCOMPARE(readFile(dir.filePath(savedTo)), DefaultRows);
        expected << savedTo;
        expected.sort();
    }
    QCOMPARE(filesUnder(root.path()), expected);
}

QTEST_GUILESS_MAIN(RegistryPlacesTest)
#include "tst_registryplaces.moc"
