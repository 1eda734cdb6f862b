// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "bench/startup/firstpaint.h"

#include "bench/kit/benchkit.h"

#include <xcb/damage.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves it to the program to declare this variable; spawn reads it to pass on the current
// environment.
extern char **environ;

namespace firstpaint {

namespace {

using benchkit::Clock;

// Empty when the request fails or the property is absent or of another type. The length is given
// in units of four bytes, so at most 1024 bytes of a title are read.
QByteArray windowTitle(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property,
                       xcb_atom_t type)
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 256), nullptr);
    if (!reply)
        return {};
    const QByteArray title(static_cast<const char *>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    std::free(reply);
    return title;
}

// The 0 passed as only_if_exists makes the server create a missing atom, so NONE comes back only
// when the request itself fails.
xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return value;
}

} // namespace

pid_t spawn(const QString &program, const std::vector<std::string> &arguments,
            const std::vector<std::string> &environment, posix_spawn_file_actions_t *actions)
{
    // The argument and environment arrays hold pointers into this string and the caller's vectors,
    // all of which outlive the posix_spawn call. The path is used as given, without a search
    // through PATH.
    const std::string path = program.toStdString();
    std::vector<char *> argv{const_cast<char *>(path.c_str())};
    for (const std::string &a : arguments)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char *> envp;
    for (char **e = environ; *e; ++e)
        envp.push_back(*e);
    for (const std::string &e : environment)
        envp.push_back(const_cast<char *>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, path.c_str(), actions, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    return pid;
}

// Needs the pid of a child that was really started: kill takes the -1 of a failed spawn as every
// process it may signal. The wait also reaps the child.
void stop(pid_t pid)
{
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
}

// Starts Xvfb on a display number it picks itself and returns that number.
std::optional<int> startXvfb(pid_t &server)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    server = spawn(QStringLiteral("/usr/bin/Xvfb"),
                   {"-displayfd", std::to_string(pipeFds[1]), "-nolisten", "tcp", "-noreset",
                    "-screen", "0", "1280x1024x24"},
                   {}, &actions);
    // The parent's copy of the write end is closed before reading. Otherwise the read below would
    // never see the end of the pipe if Xvfb exits without writing a number.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    std::string number;
    char c;
    while (server > 0 && ::read(pipeFds[0], &c, 1) == 1 && c != '\n')
        number.push_back(c);
    ::close(pipeFds[0]);
    // No number arrived, but `server` may still hold the pid of a started process.
    if (number.empty())
        return std::nullopt;
    return std::stoi(number);
}

Display::Display(int number) : name(std::to_string(number))
{
    // Built in two steps: GCC 12 mistakes ":" + std::to_string() for an
    // overlapping copy in optimised builds.
    name.insert(name.begin(), ':');
    connection = xcb_connect(name.c_str(), nullptr);
    if (xcb_connection_has_error(connection))
        return;
    // This reply belongs to the connection's cache and must not be freed, unlike the version reply
    // below.
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damage || !damage->present)
        return;
    damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
    // DAMAGE requires the client to negotiate a version before its other requests; only the
    // exchange matters, not the answer.
    std::free(xcb_damage_query_version_reply(
        connection, xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // Makes the root window report each new top-level window. It has to be in place before a
    // program starts, or that window's creation is missed.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    netWmName = atom(connection, "_NET_WM_NAME");
    utf8String = atom(connection, "UTF8_STRING");
    xcb_flush(connection);
    damageReady = true;
}

Display::~Display()
{
    // xcb_connect returns an object even when connecting fails, so it is released in either case.
    xcb_disconnect(connection);
}

bool Display::ok() const
{
    return damageReady && !xcb_connection_has_error(connection);
}

bool Display::waitForFirstPaint(const QByteArray &title)
{
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
    bool painted = false;
    while (!painted && Clock::now() < deadline) {
        // Queued events are taken before polling the socket: while windowTitle waits for its
        // reply, xcb may already have read events that poll would no longer announce.
        xcb_generic_event_t *event = xcb_poll_for_event(connection);
        if (!event) {
            // Whole milliseconds round down, so 0.4 ms left becomes 0 and is raised to 1. That
            // avoids both a busy loop and a negative timeout, which would wait forever.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            ::poll(&descriptor, 1, int(std::max<long>(1, left.count())));
            continue;
        }
        // The top bit only marks events sent by another client, so it is masked off.
        const int type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const xcb_window_t window = reinterpret_cast<xcb_create_notify_event_t *>(event)->window;
            // At this level a report comes when the damage goes from empty to non-empty. It is
            // never cleared here, so each window reports once, and its title must be set before
            // that first drawing.
            xcb_damage_create(connection, xcb_generate_id(connection), window,
                              XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            xcb_flush(connection);
        } else if (type == damageEvent) {
            const xcb_window_t window = reinterpret_cast<xcb_damage_notify_event_t *>(event)->drawable;
            painted = windowTitle(connection, window, netWmName, utf8String) == title;
        }
        std::free(event);
    }
    return painted;
}

} // namespace firstpaint
