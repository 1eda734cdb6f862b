// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "launch/gamecommand.h"

#include "common/filedescriptor.h"
#include "launch/commandline.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>

#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

namespace launch {

namespace {

// The context the messages here are translated in.
struct StartText
{
    Q_DECLARE_TR_FUNCTIONS(GameStart)
};

using Located = std::variant<QString, LaunchError>;

LaunchError cannotStart(const QString &path, const QString &reason)
{
    return {StartText::tr("The game could not be started:\n%1\n\n%2").arg(path, reason)};
}

// Only absolute PATH entries: an empty or relative one would name a folder
// below the current directory, where anyone may have left a file.
QStringList absoluteDirectories(const QStringList &directories)
{
    QStringList absolute;
    for (const QString &directory : directories)
        if (QDir::isAbsolutePath(directory))
            absolute << directory;
    return absolute;
}

QString firstFileIn(const QString &name, const QStringList &directories, bool mustBeExecutable)
{
    for (const QString &directory : absoluteDirectories(directories)) {
        const QFileInfo candidate(QDir(directory), name);
        if (candidate.isFile() && (!mustBeExecutable || candidate.isExecutable()))
            return candidate.absoluteFilePath();
    }
    return {};
}

// A name without a directory part is looked for in the launcher's directory,
// then on PATH, and never in the current directory: a file left in whatever
// folder the launcher was started from must not run as the game. Any other
// path is taken from the current directory.
Located locate(const QString &executable, const SearchPlaces &places)
{
    if (executable.contains(u'/'))
        return QFileInfo(QDir(places.currentDirectory), executable).absoluteFilePath();
    const QString found = firstFileIn(executable, QStringList{places.programDirectory} + places.pathDirectories, false);
    if (!found.isEmpty())
        return found;
    return cannotStart(executable, StartText::tr("No file of that name is in the launcher's directory (%1) "
                                                 "or any directory on PATH.")
                                       .arg(places.programDirectory));
}

std::optional<LaunchError> checkFile(const QFileInfo &file)
{
    if (!file.exists())
        return cannotStart(file.filePath(), StartText::tr("There is no such file."));
    if (!file.isFile())
        return cannotStart(file.filePath(), StartText::tr("This is not a file."));
    return std::nullopt;
}

bool isWindowsProgram(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(2) == "MZ";
}

GameCommand throughWine(const QString &path, const QStringList &arguments, const SearchPlaces &places)
{
    const QString wine = firstFileIn(QStringLiteral("wine"), places.pathDirectories, true);
    if (wine.isEmpty())
        return cannotStart(path, StartText::tr("This version of the game is a Windows program, and Wine is needed "
                                               "to start it, but no wine program was found on PATH. "
                                               "Install Wine, or register a Linux build of the game."));
    return LaunchCommand{.program = wine,
                         .arguments = QStringList{path} + arguments,
                         .workingDirectory = places.currentDirectory};
}


// How the game is spawned: a session of its own, so that the launcher's
// terminal and its signals are not the game's; an empty signal mask and
// every signal at its default, whatever the launcher blocks or ignores; the
// working directory; and no descriptor from 3 up, so that no socket or file
// of the launcher's stays open in the game.
struct SpawnSettings
{
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_t actions;
    int failure = 0;

    explicit SpawnSettings(const QByteArray &workingDirectory)
    {
        sigset_t none;
        sigemptyset(&none);
        // Every bit, not sigfillset: that leaves out the two signals the C
        // library keeps for its threads, and posix_spawn would then hand
        // them to the game ignored.
        sigset_t all;
        std::memset(&all, 0xff, sizeof all);
        posix_spawnattr_init(&attributes);
        posix_spawn_file_actions_init(&actions);
        note(posix_spawnattr_setflags(&attributes,
                                      POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF));
        note(posix_spawnattr_setsigmask(&attributes, &none));
        note(posix_spawnattr_setsigdefault(&attributes, &all));
        if (!workingDirectory.isEmpty())
            note(posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.constData()));
        note(posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1));
    }
    ~SpawnSettings()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSettings(const SpawnSettings &) = delete;
    SpawnSettings &operator=(const SpawnSettings &) = delete;

private:
    void note(int result)
    {
        if (failure == 0)
            failure = result;
    }
};

std::vector<char *> argumentVector(QByteArrayList &arguments)
{
    std::vector<char *> vector;
    for (QByteArray &argument : arguments)
        vector.push_back(argument.data());
    vector.push_back(nullptr);
    return vector;
}

// Reaps one started game when its pidfd reports that it has ended. A game
// that ended before the event loop noticed is reaped when the reaper goes
// with the application; one still running then is left to run on.
class GameReaper : public QObject
{
public:
    GameReaper(pid_t game, FileDescriptor pidfd, QObject *application)
        : QObject(application)
        , game(game)
        , pidfd(std::move(pidfd))
        , ended(this->pidfd.get(), QSocketNotifier::Read)
    {
        connect(&ended, &QSocketNotifier::activated, this, [this] {
            ended.setEnabled(false);
            deleteLater();
        });
    }
    ~GameReaper() override
    {
        ended.setEnabled(false);
        waitpid(game, nullptr, WNOHANG);
    }

private:
    pid_t game;
    FileDescriptor pidfd;
    QSocketNotifier ended;
};

// Where there is no event loop to watch a pidfd, or no pidfd, a thread waits
// for the game; it holds nothing, so it never keeps the launcher from exiting.
void reapWhenEnded(pid_t game)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (application && QThread::currentThread() == application->thread()) {
        // Through syscall(): the <sys/pidfd.h> of glibc 2.36 declares
        // pidfd_open without C linkage.
        FileDescriptor pidfd(static_cast<int>(syscall(SYS_pidfd_open, game, 0)));
        if (pidfd.isOpen()) {
            new GameReaper(game, std::move(pidfd), application);
            return;
        }
    }
    std::thread([game] { waitpid(game, nullptr, 0); }).detach();
}

} // namespace

SearchPlaces SearchPlaces::ofThisProgram()
{
    return {.programDirectory = QCoreApplication::applicationDirPath(),
            .currentDirectory = QDir::currentPath(),
            .pathDirectories = qEnvironmentVariable("PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts)};
}

GameCommand gameCommand(const QString &executable, const QString &switchText, const SearchPlaces &places)
{
    const Located located = locate(executable, places);
    if (const auto *error = std::get_if<LaunchError>(&located))
        return *error;
    const QFileInfo file(std::get<QString>(located));
    if (auto error = checkFile(file))
        return *error;
    const QStringList arguments = splitCommandLine(switchText);
    if (isWindowsProgram(file.filePath()))
        return throughWine(file.filePath(), arguments, places);
    if (!file.isExecutable())
        return cannotStart(file.filePath(), StartText::tr("The file is not executable: it has no permission to be "
                                                          "run as a program."));
    return LaunchCommand{
        .program = file.filePath(), .arguments = arguments, .workingDirectory = places.currentDirectory};
}

std::optional<LaunchError> startGame(const LaunchCommand &command)
{
    const QByteArray program = QFile::encodeName(command.program);
    QByteArrayList arguments{program};
    for (const QString &argument : command.arguments)
        arguments.append(argument.toLocal8Bit());
    const SpawnSettings settings(QFile::encodeName(command.workingDirectory));
    pid_t pid = 0;
    int error = settings.failure;
    if (error == 0)
        error = posix_spawn(&pid, program.constData(), &settings.actions, &settings.attributes,
                            argumentVector(arguments).data(), environ);
    if (error != 0)
        return cannotStart(command.program,
                           StartText::tr("The system could not run it (%1).").arg(qt_error_string(error)));
    reapWhenEnded(pid);
    return std::nullopt;
}

} // namespace launch
