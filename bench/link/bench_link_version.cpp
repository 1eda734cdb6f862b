// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Times, in the window itself, how long a join link given at start-up takes
// to have its server's version in ComboVer, beside how long the first
// refresh of a window without a link takes to show its outcome, in turn in
// the same run, against the same emulated master on loopback with the real
// library. The link's server is asked in the same library call as the
// first refresh, so its version should cost no wait beyond that refresh.
//
// Each run makes a fresh window (the first refresh comes once in a
// window's life) and times from show() to the status text that ends it:
// "Number of servers: ..." without a link, "<server> runs <version>." with
// one, which the window shows once ComboVer holds the version.
//
// Usage: QT_QPA_PLATFORM=offscreen bench_link_version [runs]
#include "app/form1.h"
#include "bench/kit/benchkit.h"
#include "bench/link/linkscene.h"
#include "common/joinlink.h"
#include "common/programoptions.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using benchkit::Clock;

struct Window
{
    const char *label;
    std::optional<JoinRequest> join;
    QString finalStatus;
    std::vector<double> milliseconds;
    // When the refresh's own outcome was shown, which with a link comes
    // just before the version.
    std::vector<double> refreshMilliseconds;
};

constexpr QStringView RefreshOutcome = u"Number of servers:";

struct Timing
{
    double refresh = -1;
    double final = -1;
};

// From show() to the refresh's outcome in the status bar and to the status
// text that starts with `Window::finalStatus`, at most ten seconds; with a
// link, ComboVer must then hold its version.
std::optional<Timing> timeFirstRefresh(const Window &subject, const HostPort &master, const QString &registry)
{
    Form1 form(Form1Settings{.registry = {.readFrom = registry, .saveTo = registry},
                             .masterServers = {master},
                             .join = subject.join});
    auto *status = form.findChild<QStatusBar *>(QStringLiteral("StatusBar1"));
    QEventLoop loop;
    Timing timing;
    const auto begin = Clock::now();
    QObject::connect(status, &QStatusBar::messageChanged, &loop, [&](const QString &text) {
        const double now = benchkit::millisecondsSince(begin);
        if (timing.refresh < 0 && text.startsWith(RefreshOutcome))
            timing.refresh = now;
        if (timing.final < 0 && text.startsWith(subject.finalStatus)) {
            timing.final = now;
            loop.quit();
        }
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    form.show();
    if (timing.final < 0)
        loop.exec();
    const QString version = form.findChild<QComboBox *>(QStringLiteral("ComboVer"))->currentText();
    if (timing.final < 0 || timing.refresh < 0 || (subject.join && version != QLatin1String(linkscene::LinkedVersion)))
        return std::nullopt;
    return timing;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    constexpr int warmUps = 3;
    const int runs = benchkit::runsOfEach(argc, argv, 101, warmUps);

    const auto emulator = linkscene::start("bench_link_version");
    if (!emulator)
        return 1;
    QTemporaryDir directory;
    const QString registry = directory.filePath(QStringLiteral("versions.csv"));
    const HostPort master{.host = QStringLiteral("127.0.0.1"), .port = emulator->Master()->port};
    const QString link = QString::fromStdString(linkscene::linkText(*emulator));
    const QString server = link.mid(QStringLiteral("zarvo://").size());
    std::vector<Window> windows{
        {"first refresh, without a link", std::nullopt, RefreshOutcome.toString(), {}, {}},
        {"link's version known", JoinRequest{.form = JoinRequest::Form::Link, .text = link},
         server + QStringLiteral(" runs ") + QLatin1String(linkscene::LinkedVersion), {}, {}}};

    for (int run = 0; run < warmUps + runs; ++run) {
        for (std::size_t i = 0; i < windows.size(); ++i) {
            Window &window = windows[(i + std::size_t(run)) % windows.size()];
            const std::optional<Timing> timing = timeFirstRefresh(window, master, registry);
            if (!timing) {
                std::fprintf(stderr, "bench_link_version: %s: not shown within 10 s\n", window.label);
                return 1;
            }
            if (run >= warmUps) {
                window.milliseconds.push_back(timing->final);
                window.refreshMilliseconds.push_back(timing->refresh);
            }
        }
    }

    for (const Window &window : windows)
        benchkit::reportMedian(std::string("show to ") + window.label, benchkit::median(window.milliseconds), "ms", 2);
    benchkit::reportMedian("show to first refresh, with a link",
                           benchkit::median(windows[1].refreshMilliseconds), "ms", 2);
    benchkit::reportRatio("link's version / first refresh alone",
                          benchkit::median(windows[1].milliseconds) / benchkit::median(windows[0].milliseconds),
                          "at most 1.05");
    return 0;
}
