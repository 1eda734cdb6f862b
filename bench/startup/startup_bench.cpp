// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Times a program from its start to the first paint of its window on an X
// server of the benchmark's own, and reads the program's peak memory then.
// The launcher and a Qt window that shows one line of text are measured in
// turn, in the same run.
//
// The benchmark starts Xvfb itself, listens on the root window for the
// creation of top-level windows and asks the DAMAGE extension to report
// each one's first drawing. The clock stops at the first damage report of
// the window with the program's title: the moment its content reaches the
// screen, not the earlier map of an empty window.
#include "bench/kit/benchkit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <utility>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <poll.h>
#include <vector>

extern char **environ;

namespace {

using benchkit::Clock;

struct Measurement
{
    double milliseconds;
    long peakKilobytes;
};

struct Subject
{
    const char *label;
    QString program;
    QByteArray title;
    std::vector<Measurement> runs;
};

pid_t spawn(const QString &program, const std::vector<std::string> &arguments,
            const std::vector<std::string> &environment, posix_spawn_file_actions_t *actions = nullptr)
{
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
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    std::string number;
    char c;
    while (server > 0 && ::read(pipeFds[0], &c, 1) == 1 && c != '\n')
        number.push_back(c);
    ::close(pipeFds[0]);
    if (number.empty())
        return std::nullopt;
    return std::stoi(number);
}

long peakKilobytes(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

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

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return value;
}

class Display
{
public:
    explicit Display(int number) : name(":" + std::to_string(number))
    {
        connection = xcb_connect(name.c_str(), nullptr);
        if (xcb_connection_has_error(connection))
            return;
        const xcb_query_extension_reply_t *damage = xcb_get_extension_data(connection, &xcb_damage_id);
        if (!damage || !damage->present)
            return;
        damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        std::free(xcb_damage_query_version_reply(
            connection, xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
            nullptr));
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
        netWmName = atom(connection, "_NET_WM_NAME");
        utf8String = atom(connection, "UTF8_STRING");
        xcb_flush(connection);
        damageReady = true;
    }
    ~Display() { xcb_disconnect(connection); }

    bool ok() const { return damageReady && !xcb_connection_has_error(connection); }
    std::string environment() const { return "DISPLAY=" + name; }

    // Waits until a window with the title is first drawn, at most ten
    // seconds. Every new top-level window is watched from its creation, so
    // no drawing can come before the watch.
    bool waitForFirstPaint(const QByteArray &title)
    {
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
        bool painted = false;
        while (!painted && Clock::now() < deadline) {
            xcb_generic_event_t *event = xcb_poll_for_event(connection);
            if (!event) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
                ::poll(&descriptor, 1, int(std::max<long>(1, left.count())));
                continue;
            }
            const int type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const xcb_window_t window = reinterpret_cast<xcb_create_notify_event_t *>(event)->window;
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

private:
    std::string name;
    xcb_connection_t *connection = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t netWmName = XCB_ATOM_NONE;
    xcb_atom_t utf8String = XCB_ATOM_NONE;
    int damageEvent = -1;
    bool damageReady = false;
};

std::optional<Measurement> measure(Display &display, const Subject &subject, const QString &home)
{
    const std::vector<std::string> environment{
        display.environment(), "QT_QPA_PLATFORM=xcb", "ZARVO_MASTER_HOST=127.0.0.254",
        "XDG_CONFIG_HOME=" + home.toStdString() + "/config",
        "XDG_RUNTIME_DIR=" + home.toStdString()};
    // What the launcher reports on standard error (no master answers) is
    // not the benchmark's output.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    const pid_t pid = spawn(subject.program, {}, environment, &quiet);
    posix_spawn_file_actions_destroy(&quiet);
    if (pid < 0)
        return std::nullopt;
    const bool painted = display.waitForFirstPaint(subject.title);
    const double milliseconds = benchkit::millisecondsSince(start);
    const long peak = peakKilobytes(pid);
    stop(pid);
    if (!painted)
        return std::nullopt;
    return Measurement{milliseconds, peak};
}

template <typename F>
double median(const std::vector<Measurement> &runs, F field)
{
    std::vector<double> values;
    for (const Measurement &m : runs)
        values.push_back(field(m));
    return benchkit::median(std::move(values));
}

QString copyInto(const QTemporaryDir &directory, const QString &program)
{
    const QString copy = directory.filePath(QFileInfo(program).fileName());
    QFile::copy(program, copy);
    return copy;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    constexpr int warmUps = 2;
    const int runs = benchkit::runsOfEach(argc, argv, 21, warmUps);

    // Copies in a directory of their own: the launcher writes versions.csv there.
    QTemporaryDir directory;
    const QDir here(QCoreApplication::applicationDirPath());
    Subject launcher{"zarvo-launcher", copyInto(directory, here.filePath("zarvo-launcher")),
                     "Zarvo Netgame Launcher", {}};
    // The launcher loads its library from beside itself at the first refresh.
    copyInto(directory, here.filePath("liblobbydir.so.1"));
    Subject bare{"text window", copyInto(directory, here.filePath("startup-bare-window")),
                 "Zarvo Bare Window", {}};

    // A desktop session has a session bus, and Qt talks to it at start-up
    // (the accessibility bridge, the platform theme).
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        std::fprintf(stderr, "no session bus: run the benchmark under dbus-run-session\n");
        return 1;
    }

    pid_t server = -1;
    const std::optional<int> number = startXvfb(server);
    if (!number) {
        std::fprintf(stderr, "could not start Xvfb\n");
        return 1;
    }
    int status = 0;
    {
        Display display(*number);
        if (!display.ok()) {
            std::fprintf(stderr, "could not connect to Xvfb :%d, or it lacks DAMAGE\n", *number);
            status = 1;
        }
        for (int run = 0; status == 0 && run < warmUps + runs; ++run) {
            for (Subject *subject : {&launcher, &bare}) {
                const std::optional<Measurement> m = measure(display, *subject, directory.path());
                if (!m) {
                    std::fprintf(stderr, "%s: no window painted within 10 s\n", subject->label);
                    status = 1;
                    break;
                }
                if (run >= warmUps)
                    subject->runs.push_back(*m);
            }
        }
    }
    stop(server);
    if (status != 0)
        return status;

    const auto time = [](const Measurement &m) { return m.milliseconds; };
    const auto memory = [](const Measurement &m) { return double(m.peakKilobytes); };
    for (const Subject *subject : {&launcher, &bare}) {
        const std::string label = subject->label;
        benchkit::reportMedian(label + ", start to first paint", median(subject->runs, time), "ms");
        benchkit::reportMedian(label + ", peak memory (VmHWM)", median(subject->runs, memory), "KiB", 0);
    }
    benchkit::reportRatio("launcher / text window, start-up", median(launcher.runs, time) / median(bare.runs, time),
                          "at most 1.25");
    benchkit::reportRatio("launcher / text window, memory", median(launcher.runs, memory) / median(bare.runs, memory),
                          "at most 1.2");
    return 0;
}
