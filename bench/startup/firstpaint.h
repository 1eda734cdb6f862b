// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// What a benchmark needs to see a program's window first painted: starting
// programs, an Xvfb of its own, and a watch on that display that reports
// the first drawing of the window with a given title (the DAMAGE
// extension's first report, not the earlier map of an empty window).
#pragma once

#include <QByteArray>
#include <QString>

#include <xcb/xcb.h>

#include <optional>
#include <spawn.h>
#include <string>
#include <sys/types.h>
#include <vector>

namespace firstpaint {

// Starts the program with the arguments and this process's environment
// plus `environment`; -1 when it could not be started.
pid_t spawn(const QString &program, const std::vector<std::string> &arguments,
            const std::vector<std::string> &environment, posix_spawn_file_actions_t *actions = nullptr);

// SIGTERM, and waits for the end.
void stop(pid_t pid);

// Starts Xvfb on a display number it picks itself and returns that number.
std::optional<int> startXvfb(pid_t &server);

class Display
{
public:
    explicit Display(int number);
    ~Display();
    Display(const Display &) = delete;
    Display &operator=(const Display &) = delete;

    bool ok() const;
    // DISPLAY=... for the programs started on it.
    std::string environment() const { return "DISPLAY=" + name; }

    // Waits until a window with the title is first drawn, at most ten
    // seconds. Every new top-level window is watched from its creation, so
    // no drawing can come before the watch.
    bool waitForFirstPaint(const QByteArray &title);

private:
    std::string name;
    xcb_connection_t *connection = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t netWmName = XCB_ATOM_NONE;
    xcb_atom_t utf8String = XCB_ATOM_NONE;
    int damageEvent = -1;
    bool damageReady = false;
};

} // namespace firstpaint
