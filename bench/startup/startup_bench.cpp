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
#include "bench/startup/firstpaint.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <utility>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using benchkit::Clock;
using firstpaint::Display;
using firstpaint::spawn;
using firstpaint::startXvfb;
using firstpaint::stop;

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
