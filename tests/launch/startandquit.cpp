// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// A launcher that starts a game and exits before its event loop ever runs,
// to show what becomes of the game. Usage:
//   start-and-quit at-once <program> [arguments...]
//     exits as soon as the game is started;
//   start-and-quit after-the-end <program> [arguments...]
//     exits once the game has ended, still unreaped;
//   start-and-quit without-application <program> [arguments...]
//     has no application object, waits until the game is reaped, and exits
//     with status 1 if that takes over ten seconds.
#include "launch/gamecommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

constexpr auto WaitLimit = std::chrono::seconds(10);

// Looks without reaping (WNOWAIT): an ended child fills si_pid, and no child
// at all fails with ECHILD.
enum class Children { Running, OneEnded, None };

Children children()
{
    siginfo_t info{};
    if (waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) != 0)
        return Children::None;
    return info.si_pid != 0 ? Children::OneEnded : Children::Running;
}

bool waitFor(Children wanted)
{
    const auto deadline = std::chrono::steady_clock::now() + WaitLimit;
    while (children() != wanted) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

launch::LaunchCommand commandFrom(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 3; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return {QString::fromLocal8Bit(argv[2]), arguments, QDir::currentPath()};
}

bool start(const launch::LaunchCommand &command)
{
    const auto error = launch::startGame(command);
    if (error)
        std::fprintf(stderr, "%s\n", qPrintable(error->message));
    return !error;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3)
        return 2;
    const char *mode = argv[1];
    const launch::LaunchCommand command = commandFrom(argc, argv);
    if (std::strcmp(mode, "without-application") == 0)
        return start(command) && waitFor(Children::None) ? 0 : 1;
    QCoreApplication application(argc, argv);
    if (!start(command))
        return 1;
    if (std::strcmp(mode, "after-the-end") == 0 && !waitFor(Children::OneEnded))
        return 1;
    return 0;
}
