// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Time from a click on Play to the moment the started game runs its first
// command, beside starting the same game directly with a bare posix_spawn in
// the same process. The game is a /bin/sh script whose first command writes
// one byte into a fifo; the time is taken when that byte arrives. The two
// take turns in which goes first, and each game has ended and been reaped
// before the next start, so neither runs beside the other's game.
//
// Usage: QT_QPA_PLATFORM=offscreen bench_play [runs]
#include "app/form1.h"
#include "common/programoptions.h"

#include "bench/kit/benchkit.h"
#include "common/filedescriptor.h"

#include "launch/commandline.h"
#include "launch/gameoptions.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

extern char **environ;

namespace {

using benchkit::Clock;

constexpr int WaitLimitMs = 10000;

struct Fifo
{
    FileDescriptor fd;

    explicit Fifo(const QString &path)
    {
        if (mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
            return;
        // Opened for writing too, so the fifo never reports a hang-up
        // between one game and the next.
        fd = FileDescriptor(open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK));
    }

    bool waitForByte() const
    {
        pollfd ready{fd.get(), POLLIN, 0};
        char byte = 0;
        return poll(&ready, 1, WaitLimitMs) == 1 && read(fd.get(), &byte, 1) == 1;
    }
};

// Microseconds from start() to the game's byte, or a negative value when
// the game never reported.
double timeOneStart(const Fifo &fifo, const std::function<bool()> &start)
{
    const Clock::time_point begin = Clock::now();
    if (!start() || !fifo.waitForByte())
        return -1;
    return benchkit::microsecondsSince(begin);
}

bool writeScript(const QString &path, const QString &fifoPath)
{
    QFile script(path);
    const QByteArray text = "#!/bin/sh\nprintf x > '" + QFile::encodeName(fifoPath) + "'\n";
    return script.open(QIODevice::WriteOnly) && script.write(text) == text.size()
           && script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// waitid with WNOWAIT only looks; it fails with ECHILD once no child is left.
bool hasChildren()
{
    siginfo_t info{};
    return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0;
}

// Runs the event loop until Play's reaper has reaped its game.
bool waitUntilReaped()
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(WaitLimitMs);
    while (hasChildren()) {
        if (Clock::now() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        usleep(100);
    }
    return true;
}

pid_t spawnDirectly(const std::string &program, const QStringList &arguments)
{
    std::vector<std::string> texts{program};
    for (const QString &argument : arguments)
        texts.push_back(argument.toStdString());
    std::vector<char *> argv;
    for (std::string &text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const int runs = benchkit::runsOfEach(argc, argv, 200);

    QTemporaryDir dir;
    const QString scriptPath = dir.filePath(QStringLiteral("zarvo-game"));
    const Fifo fifo(dir.filePath(QStringLiteral("started")));
    if (!dir.isValid() || !fifo.fd.isOpen() || !writeScript(scriptPath, dir.filePath(QStringLiteral("started")))) {
        std::fprintf(stderr, "bench_play: cannot prepare the game in %s\n", qPrintable(dir.path()));
        return 1;
    }

    const QString registry = dir.filePath(QStringLiteral("versions.csv"));
    QFile registryFile(registry);
    if (!registryFile.open(QIODevice::WriteOnly)
        || !registryFile.write("\"Classic 2.10\",\"3.17.40\",\"" + scriptPath.toUtf8() + "\"\r\n")) {
        std::fprintf(stderr, "bench_play: cannot write %s\n", qPrintable(registry));
        return 1;
    }
    registryFile.close();
    Form1 form(Form1Settings{.registry = {.readFrom = registry, .saveTo = registry},
                             .masterServers = {HostPort{.host = QStringLiteral("127.0.0.254"), .port = DefaultMasterServerPort}}});
    form.findChild<QComboBox *>(QStringLiteral("ComboVer"))->setEditText(QStringLiteral("Classic 2.10"));
    const QString server = QStringLiteral("192.0.2.1:7777");
    form.findChild<QLineEdit *>(QStringLiteral("TextServer"))->setText(server);

    const std::string program = scriptPath.toStdString();
    // What Play hands the game with the window's start-up settings.
    const QStringList arguments = launch::splitCommandLine(
        std::get<QString>(launch::joinArgs({.server = server, .team = QString::fromLatin1(launch::Teams[launch::EitherTeam])}))
        + launch::playerArgs({.name = QStringLiteral("Comet"), .colourIndex = launch::StartColour}));
    QPushButton *playButton = form.findChild<QPushButton *>(QStringLiteral("Command1"));
    const auto timePlay = [&] {
        const double time = timeOneStart(fifo, [&] { playButton->click(); return true; });
        return waitUntilReaped() ? time : -1;
    };
    const auto timeSpawn = [&] {
        pid_t spawned = -1;
        const double time = timeOneStart(fifo, [&] { return (spawned = spawnDirectly(program, arguments)) > 0; });
        return spawned > 0 && waitpid(spawned, nullptr, 0) == spawned ? time : -1;
    };
    std::vector<double> play, spawn;
    for (int run = 0; run < runs; ++run) {
        if (run % 2 == 0) {
            play.push_back(timePlay());
            spawn.push_back(timeSpawn());
        } else {
            spawn.push_back(timeSpawn());
            play.push_back(timePlay());
        }
        if (play.back() < 0 || spawn.back() < 0) {
            std::fprintf(stderr, "bench_play: a game did not report or end within %d ms\n", WaitLimitMs);
            return 1;
        }
    }

    const double playMedian = benchkit::median(play);
    const double spawnMedian = benchkit::median(spawn);
    benchkit::reportMedian("Play click to game start", playMedian, "us", 0);
    benchkit::reportMedian("posix_spawn to game start", spawnMedian, "us", 0);
    benchkit::reportRatio("Play / posix_spawn", playMedian / spawnMedian, "at most 1.2");
    return 0;
}
