// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Finding the game, the Wine route, the reasons a game cannot start, and the
// start itself, against real files and real child processes: what the game's
// process is given, and that it is reaped, also when the launcher quits first.
#include "launch/gamecommand.h"

#include "tests/support/recordinggame.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <memory>

using launch::GameCommand;
using launch::LaunchCommand;
using launch::LaunchError;
using launch::SearchPlaces;
using namespace testkit;

// Registers the type with Qt's meta-type system, which carries the "life" column of
// launcherQuitsFirst from addColumn() to QFETCH. The macro has to stand at global scope, outside
// any namespace.
Q_DECLARE_METATYPE(GameLife)

class TestGameCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void bareNameLookupOrder_data();
    void bareNameLookupOrder();
    void currentDirectoryIsNeverSearched_data();
    void currentDirectoryIsNeverSearched();
    void pathWithDirectoryPart_data();
    void pathWithDirectoryPart();
    void windowsProgramThroughWine_data();
    void windowsProgramThroughWine();
    void cannotStart_data();
    void cannotStart();
    void startsInItsDirectoryAndIsReaped();
    void gameGetsNothingOfTheLaunchersProcess();
    void launcherQuitsFirst_data();
    void launcherQuitsFirst();
    void startFailureIsReported();

private:
    QString path(const QString &relative) const { return dir->filePath(relative); }
    // Handed to gameCommand() in place of the real program directory, current directory and PATH,
    // so a lookup's outcome doesn't hang on what the machine has installed.
    SearchPlaces places() const
    {
        return {.programDirectory = path("app"),
                .currentDirectory = path("cwd"),
                .pathDirectories = {path("path1"), path("path2")}};
    }

    // Replaced by init() ahead of each data row, so a script left by one row can't be found by the
    // next.
    std::unique_ptr<QTemporaryDir> dir;
};

void TestGameCommand::initTestCase()
{
    // Points the writable QStandardPaths locations at test folders, away from the user's own
    // settings.
    QStandardPaths::setTestModeEnabled(true);
}

void TestGameCommand::init()
{
    // Assigning a new object destroys the old one, and QTemporaryDir deletes its folder tree when
    // destroyed.
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    for (const char *sub : {"app", "cwd", "path1", "path2", "records"})
        QVERIFY(QDir(dir->path()).mkdir(sub));
}

void TestGameCommand::bareNameLookupOrder_data()
{
    QTest::addColumn<QStringList>("holders");
    QTest::addColumn<QString>("expected");

    QTest::newRow("launcher's directory first") << QStringList{"app", "cwd", "path1"} << "app";
    // Both "cwd" and "path1" hold the game here, so picking "path1" shows that the first was
    // skipped and not merely empty.
    QTest::newRow("the current directory passed over") << QStringList{"cwd", "path1"} << "path1";
    QTest::newRow("then PATH in order") << QStringList{"path1", "path2"} << "path1";
    QTest::newRow("later PATH entry") << QStringList{"path2"} << "path2";
}

void TestGameCommand::bareNameLookupOrder()
{
    QFETCH(QStringList, holders);
    QFETCH(QString, expected);
    const RecordingGame game(path("records"));
    for (const QString &holder : holders)
        game.writeScript(path(holder + "/zarvo-game"));

    // The arguments come as one string with a leading blank and must be split: " -connect host"
    // gives two entries and no empty one in front.
    const GameCommand command = launch::gameCommand("zarvo-game", " -connect 192.0.2.1:7777", places());

    // get_if() returns null when the variant holds a LaunchError, so the QVERIFY below has to come
    // before any use of the pointer.
    const auto *launch = std::get_if<LaunchCommand>(&command);
    QVERIFY(launch);
    QCOMPARE(launch->program, path(expected + "/zarvo-game"));
    QCOMPARE(launch->arguments, (QStringList{"-connect", "192.0.2.1:7777"}));
    QCOMPARE(launch->workingDirectory, path("cwd"));
}

// A game of that name in the current directory, which PATH may name only
// relative to it.
void TestGameCommand::currentDirectoryIsNeverSearched_data()
{
    QTest::addColumn<QStringList>("pathDirectories");

    QTest::newRow("PATH without it") << QStringList{path("path1")};
    QTest::newRow("PATH entry '.'") << QStringList{".", path("path1")};
    // By POSIX convention an empty PATH entry means the current directory, just as "." does.
    QTest::newRow("empty PATH entry") << QStringList{"", path("path1")};
    QTest::newRow("PATH entry relative to it") << QStringList{"../cwd"};
}

void TestGameCommand::currentDirectoryIsNeverSearched()
{
    QFETCH(QStringList, pathDirectories);
    RecordingGame(path("records")).writeScript(path("cwd/zarvo-game"));
    // The same trap for the second lookup: a Wine in the current directory must be passed over as
    // well.
    writeFile(path("cwd/wine"), "#!/bin/sh\n", ExecutableMode);
    writeFile(path("app/zarvowin.exe"), windowsProgramBytes(), PlainMode);
    const QString started = QDir::currentPath();
    // Relative PATH entries resolve against the process's real current directory. Without this
    // move, "." and "../cwd" would point away from the planted files and the test would prove
    // nothing.
    QVERIFY(QDir::setCurrent(path("cwd")));
    // A failing QVERIFY returns from the function at once; the guard restores the directory on
    // that way out too.
    const auto restore = qScopeGuard([&] { QDir::setCurrent(started); });
    const SearchPlaces places{.programDirectory = path("app"),
                              .currentDirectory = path("cwd"),
                              .pathDirectories = pathDirectories};

    const GameCommand game = launch::gameCommand("zarvo-game", " -a", places);
    const auto *error = std::get_if<LaunchError>(&game);
    QVERIFY(error);
    QVERIFY2(error->message.contains("any directory on PATH"), qPrintable(error->message));
    // The program itself is found in "app", so the error can only come from the search for Wine.
    const GameCommand windowsGame = launch::gameCommand("zarvowin.exe", " -a", places);
    QVERIFY(std::holds_alternative<LaunchError>(windowsGame));
    QVERIFY2(std::get<LaunchError>(windowsGame).message.contains("Wine is needed"),
             qPrintable(std::get<LaunchError>(windowsGame).message));
}

void TestGameCommand::pathWithDirectoryPart_data()
{
    QTest::addColumn<QString>("registered");
    QTest::addColumn<QString>("expected");

    // The %1 is filled in by the test, because init() makes a new directory for each row after
    // this table has been built.
    QTest::newRow("absolute, with blanks") << "%1/app/Program Files/zarvo game" << "app/Program Files/zarvo game";
    QTest::newRow("relative to the current directory, not searched") << "sub/zarvo game" << "cwd/sub/zarvo game";
}

void TestGameCommand::pathWithDirectoryPart()
{
    QFETCH(QString, registered);
    QFETCH(QString, expected);
    const RecordingGame game(path("records"));
    game.writeScript(path("app/Program Files/zarvo game"));
    // All three files exist in both rows, so a wrong resolution shows up as a different program
    // path and not just as an error.
    game.writeScript(path("app/sub/zarvo game")); // a search would find this one first
    game.writeScript(path("cwd/sub/zarvo game"));

    const GameCommand command = launch::gameCommand(registered.arg(dir->path()), " -a", places());

    const auto *launch = std::get_if<LaunchCommand>(&command);
    QVERIFY(launch);
    QCOMPARE(launch->program, path(expected));
    QCOMPARE(launch->arguments, QStringList{"-a"});
}

void TestGameCommand::windowsProgramThroughWine_data()
{
    QTest::addColumn<QFileDevice::Permissions>("mode");

    QTest::newRow("executable file") << ExecutableMode;
    QTest::newRow("plain file: Wine reads it, it need not be executable") << PlainMode;
}

void TestGameCommand::windowsProgramThroughWine()
{
    QFETCH(QFileDevice::Permissions, mode);
    writeFile(path("app/zarvowin.exe"), windowsProgramBytes(), mode);
    // The first "wine" on PATH lacks the execute bit, so the search has to go on to path2.
    writeFile(path("path1/wine"), "not executable", PlainMode);
    RecordingGame(path("records")).writeScript(path("path2/wine"));

    // Without the C++ escapes the string reads -name "Ann \"Ace\"". The outer quotes group the
    // words and the escaped ones stay in the value, giving Ann "Ace" as one argument.
    const GameCommand command = launch::gameCommand("zarvowin.exe", " -name \"Ann \\\"Ace\\\"\"", places());

    const auto *launch = std::get_if<LaunchCommand>(&command);
    QVERIFY(launch);
    QCOMPARE(launch->program, path("path2/wine"));
    // Wine is the program to run, so the Windows file becomes its first argument, ahead of the
    // game's own.
    QCOMPARE(launch->arguments, (QStringList{path("app/zarvowin.exe"), "-name", "Ann \"Ace\""}));
    QCOMPARE(launch->workingDirectory, path("cwd"));
}

void TestGameCommand::cannotStart_data()
{
    QTest::addColumn<QString>("registered");
    // "named" is the text the message must contain to tell the player which file is meant;
    // "reason" is matched without regard to case.
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("reason");

    QTest::newRow("bare name found nowhere") << "zarvo-missing" << "zarvo-missing" << "any directory on PATH";
    QTest::newRow("missing file") << "%1/cwd/gone/zarvo" << "%1/cwd/gone/zarvo" << "no such file";
    QTest::newRow("directory") << "%1/app" << "%1/app" << "not a file";
    QTest::newRow("not executable") << "%1/app/zarvo-plain" << "%1/app/zarvo-plain" << "not executable";
    QTest::newRow("Windows program without Wine") << "%1/app/zarvowin.exe" << "%1/app/zarvowin.exe"
                                                  << "Wine is needed";
}

void TestGameCommand::cannotStart()
{
    QFETCH(QString, registered);
    QFETCH(QString, named);
    QFETCH(QString, reason);
    RecordingGame(path("records")).writeScript(path("app/zarvo-plain"), PlainMode);
    writeFile(path("app/zarvowin.exe"), windowsProgramBytes(), PlainMode);
    // A "wine" that can't be executed counts as no Wine at all, which the last row relies on.
    writeFile(path("path1/wine"), "not executable", PlainMode);

    const GameCommand command = launch::gameCommand(registered.arg(dir->path()), " -a", places());

    const auto *error = std::get_if<LaunchError>(&command);
    QVERIFY(error);
    QVERIFY2(error->message.contains(named.arg(dir->path())), qPrintable(error->message));
    QVERIFY2(error->message.contains(reason, Qt::CaseInsensitive), qPrintable(error->message));
}

void TestGameCommand::startsInItsDirectoryAndIsReaped()
{
    const RecordingGame game(path("records"));
    game.writeScript(path("app/zarvo game"));

    // An empty result means success. The quotes, the trailing backslash and the empty last
    // argument would be changed or lost if the arguments were joined and split again on the way.
    QCOMPARE(launch::startGame({.program = path("app/zarvo game"),
                                .arguments = {"-name", "Ann \"Ace\" \\", ""},
                                .workingDirectory = path("cwd")}),
             std::nullopt);

    // The game writes its record from its own process some time after startGame() returns, so this
    // polls for it.
    QTRY_COMPARE(game.records().size(), 1);
    const Record record = game.records().constFirst();
    QCOMPARE(record.program, path("app/zarvo game"));
    // The temporary directory may be reached through a symbolic link, while the game reports the
    // resolved path.
    QCOMPARE(record.workingDirectory, QFileInfo(path("cwd")).canonicalFilePath());
    QCOMPARE(record.arguments, (QStringList{"-name", "Ann \"Ace\" \\", ""}));
    // An ended child keeps its process entry until its parent waits for it, so the pid vanishes
    // only once the game is reaped.
    QTRY_VERIFY(processIsGone(record.pid));
}

// A descriptor without close-on-exec, a blocked signal and an ignored one:
// a child would inherit each of them unless the start clears it.
void TestGameCommand::gameGetsNothingOfTheLaunchersProcess()
{
    const RecordingGame game(path("records"));
    game.writeScript(path("app/zarvo-game"));
    const int launchersFile = open("/dev/null", O_RDONLY);
    // Descriptors 0 to 2 are expected in the game, so the planted one must be a higher number to
    // be told apart.
    QVERIFY(launchersFile > STDERR_FILENO);
    sigset_t blocked;
    sigset_t savedMask;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &blocked, &savedMask);
    // An ignored signal stays ignored across exec, whereas a handler would be reset to the
    // default.
    const auto savedHandler = std::signal(SIGUSR2, SIG_IGN);

    const std::optional<LaunchError> error = launch::startGame({path("app/zarvo-game"), {}, path("cwd")});

    // Everything is put back before the first check, since a failing check returns and would leave
    // the signals changed for later tests.
    std::signal(SIGUSR2, savedHandler);
    pthread_sigmask(SIG_SETMASK, &savedMask, nullptr);
    close(launchersFile);
    QCOMPARE(error, std::nullopt);
    QTRY_COMPARE(game.records().size(), 1);
    const Record record = game.records().constFirst();
    QCOMPARE(record.descriptors, (QList<int>{0, 1, 2}));
    // One bit per signal, in hex. On common Linux platforms SIGUSR1 is 10, so an inherited block
    // would read 0000000000000200.
    QCOMPARE(record.blockedSignals, "0000000000000000");
    QCOMPARE(record.ignoredSignals, "0000000000000000");
    // A session id equal to the pid means the game leads a session of its own, apart from the
    // launcher's terminal session.
    QCOMPARE(record.session, record.pid);
    QVERIFY(record.session != getsid(0));
}

void TestGameCommand::launcherQuitsFirst_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<GameLife>("life");

    QTest::newRow("the game runs on") << "at-once" << GameLife::UntilReleased;
    QTest::newRow("a game that ended first is reaped") << "after-the-end" << GameLife::EndsAtOnce;
    QTest::newRow("without an event loop, a thread reaps") << "without-application" << GameLife::EndsAtOnce;
}

// The quitting launcher's orphans come to this test, which makes itself their
// reaper: a zombie the launcher left behind would show up here as its own.
void TestGameCommand::launcherQuitsFirst()
{
    QFETCH(QString, mode);
    QFETCH(GameLife, life);
    const RecordingGame game(path("records"));
    game.writeScript(path("app/zarvo-game"), ExecutableMode, life);
    // Must be set before the launcher quits, because orphans are handed to a new parent at that
    // moment.
    QCOMPARE(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    const auto noLongerReaper = qScopeGuard([] { prctl(PR_SET_CHILD_SUBREAPER, 0); });

    QProcess launcher;
    launcher.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // If the variable is unset the path becomes "/start-and-quit", and the wait below fails with
    // the start error.
    launcher.start(qEnvironmentVariable("ZARVO_TEST_BIN_DIR") + "/start-and-quit", {mode, path("app/zarvo-game")});
    QVERIFY2(launcher.waitForFinished(30000), qPrintable(launcher.errorString()));
    QCOMPARE(launcher.exitStatus(), QProcess::NormalExit);
    QCOMPARE(launcher.exitCode(), 0);

    QTRY_COMPARE(game.records().size(), 1);
    const Record record = game.records().constFirst();
    if (life == GameLife::UntilReleased) {
        // Having this process as parent shows that the launcher is gone and the game has outlived
        // it.
        QCOMPARE(parentOf(record.pid), qint64(getpid()));
        game.release();
        // Blocks until the game ends, so release() has to come first. It also reaps the game,
        // which would otherwise be listed as a zombie below.
        QCOMPARE(waitpid(pid_t(record.pid), nullptr, 0), pid_t(record.pid));
    }
    QCOMPARE(zombieChildren(), QList<qint64>{});
}

// A file that passes every check but that the system will not run.
void TestGameCommand::startFailureIsReported()
{
    // The execute bit is set, but there is no "#!" line or program header, so only exec itself can
    // refuse it.
    writeFile(path("app/zarvo-broken"), "neither a script nor a program", ExecutableMode);
    const GameCommand command = launch::gameCommand(path("app/zarvo-broken"), " -a", places());
    const auto *launch = std::get_if<LaunchCommand>(&command);
    QVERIFY(launch);

    // The failure happens in the child, yet it has to be known by the time this call returns.
    const std::optional<LaunchError> error = launch::startGame(*launch);

    QVERIFY(error);
    QVERIFY2(error->message.contains(path("app/zarvo-broken")), qPrintable(error->message));
    QVERIFY2(error->message.contains("could not run"), qPrintable(error->message));
}

QTEST_GUILESS_MAIN(TestGameCommand)
#include "tst_gamecommand.moc"
