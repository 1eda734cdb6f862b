// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Times the launcher from its start to the first paint of its window when
// it is started with a join link, beside the same launcher started without
// one, in turn in the same run, against the same emulated master on
// loopback. The link must not delay the first frame: join mode and the
// Server box are set before the window is first shown, and the link's
// server is asked in the first refresh, which runs beside the window.
//
// Each start is the real program from a copy in a temporary directory, on
// an Xvfb of the benchmark's own; the clock stops at the first drawing of
// its window (see bench/startup/firstpaint.h).
//
// Usage: dbus-run-session -- link-paint-bench [runs]
#include "bench/kit/benchkit.h"
#include "bench/link/linkscene.h"
#include "bench/startup/firstpaint.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using benchkit::Clock;

const QByteArray LauncherTitle = "Zarvo Netgame Launcher";

struct Start
{
    const char *label;
    std::vector<std::string> arguments;
    std::vector<double> milliseconds;
};

std::optional<double> timeFirstPaint(firstpaint::Display &display, const QString &program, const Start &start,
                                     const QString &home)
{
    const std::string root = home.toStdString();
    const std::vector<std::string> environment{display.environment(),          "QT_QPA_PLATFORM=xcb",
                                               "XDG_CONFIG_HOME=" + root + "/config",
                                               "XDG_CACHE_HOME=" + root + "/cache", "XDG_RUNTIME_DIR=" + root};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto begin = Clock::now();
    const pid_t pid = firstpaint::spawn(program, start.arguments, environment, &quiet);
    posix_spawn_file_actions_destroy(&quiet);
    if (pid < 0)
        return std::nullopt;
    const bool painted = display.waitForFirstPaint(LauncherTitle);
    const double milliseconds = benchkit::millisecondsSince(begin);
    firstpaint::stop(pid);
    if (!painted)
        return std::nullopt;
    return milliseconds;
}

QString copyInto(const QTemporaryDir &directory, const QString &program)
{
    const QString copy = directory.filePath(QFileInfo(program).fileName());
    QFile::copy(program, copy);
    return copy;
}

// Measures the starts in turn, the first of each pair changing from run to
// run, so that neither always follows the other.
int measure(firstpaint::Display &display, const QString &program, const QString &home, std::vector<Start> &starts,
            int warmUps, int runs)
{
    for (int run = 0; run < warmUps + runs; ++run) {
        for (std::size_t i = 0; i < starts.size(); ++i) {
            Start &start = starts[(i + std::size_t(run)) % starts.size()];
            const std::optional<double> milliseconds = timeFirstPaint(display, program, start, home);
            if (!milliseconds) {
                std::fprintf(stderr, "link-paint-bench: %s: no window painted within 10 s\n", start.label);
                return 1;
            }
            if (run >= warmUps)
                start.milliseconds.push_back(*milliseconds);
        }
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    constexpr int warmUps = 2;
    const int runs = benchkit::runsOfEach(argc, argv, 21, warmUps);
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        std::fprintf(stderr, "no session bus: run the benchmark under dbus-run-session\n");
        return 1;
    }

    const auto emulator = linkscene::start("link-paint-bench");
    if (!emulator)
        return 1;
    // A copy of its own, with its library beside it: the launcher writes
    // versions.csv beside itself.
    QTemporaryDir directory;
    const QDir here(QCoreApplication::applicationDirPath());
    const QString program = copyInto(directory, here.filePath(QStringLiteral("zarvo-launcher")));
    copyInto(directory, here.filePath(QStringLiteral("liblobbydir.so.1")));
    const std::string master = linkscene::masterText(*emulator);
    std::vector<Start> starts{{"without a link", {"--master", master}, {}},
                              {"with a link", {"--master", master, linkscene::linkText(*emulator)}, {}}};

    pid_t server = -1;
    const std::optional<int> number = firstpaint::startXvfb(server);
    if (!number) {
        std::fprintf(stderr, "could not start Xvfb\n");
        return 1;
    }
    int status = 0;
    {
        firstpaint::Display display(*number);
        if (!display.ok()) {
            std::fprintf(stderr, "could not connect to Xvfb :%d, or it lacks DAMAGE\n", *number);
            status = 1;
        } else {
            status = measure(display, program, directory.path(), starts, warmUps, runs);
        }
    }
    firstpaint::stop(server);
    if (status != 0)
        return status;

    for (const Start &start : starts)
        benchkit::reportMedian(std::string("start to first paint, ") + start.label,
                               benchkit::median(start.milliseconds), "ms");
    benchkit::reportRatio("with a link / without", benchkit::median(starts[1].milliseconds) /
                                                       benchkit::median(starts[0].milliseconds),
                          "at most 1.05");
    return 0;
}
