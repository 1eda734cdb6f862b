// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// A later start handing its request to the running launcher: the time from
// spawning `zarvo-launcher` to its exit, while a first launcher runs in the
// same session, once with nothing but the wish to be seen and once with a
// join link; beside them, a start of the same program whose command line is
// refused at once, which loads the same libraries and ends before the
// channel and the toolkit. The three take turns, in one run.
#include "bench/kit/benchkit.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

extern char **environ;

namespace {

class Session
{
public:
    explicit Session(const QTemporaryDir &directory)
    {
        const std::string home = directory.path().toStdString();
        const std::vector<std::string> own{"XDG_RUNTIME_DIR=" + home, "XDG_CONFIG_HOME=" + home + "/config",
                                           "QT_QPA_PLATFORM=offscreen", "ZARVO_MASTER_HOST=127.0.0.254"};
        for (char **e = environ; *e; ++e) {
            const std::string entry = *e;
            const bool replaced = std::any_of(own.begin(), own.end(), [&](const std::string &o) {
                return entry.compare(0, o.find('=') + 1, o, 0, o.find('=') + 1) == 0;
            });
            if (!replaced)
                entries.push_back(entry);
        }
        entries.insert(entries.end(), own.begin(), own.end());
    }

    pid_t spawn(const std::string &program, const std::vector<std::string> &arguments) const
    {
        std::vector<char *> argv{const_cast<char *>(program.c_str())};
        for (const std::string &a : arguments)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<char *> envp;
        for (const std::string &e : entries)
            envp.push_back(const_cast<char *>(e.c_str()));
        envp.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        const int failed = posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&quiet);
        return failed ? -1 : pid;
    }

private:
    std::vector<std::string> entries;
};

// Milliseconds from the spawn to the exit, or a negative value when the
// start did not end with the status expected.
double timedRun(const Session &session, const std::string &program, const std::vector<std::string> &arguments,
                int expected)
{
    const auto start = benchkit::Clock::now();
    const pid_t pid = session.spawn(program, arguments);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return -1;
    const double milliseconds = benchkit::millisecondsSince(start);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != expected)
        return -1;
    return milliseconds;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    constexpr int warmUps = 3;
    const int runs = benchkit::runsOfEach(argc, argv, 101, warmUps);

    // A folder of its own: the first launcher writes versions.csv there.
    QTemporaryDir directory;
    const std::string program = directory.filePath(QStringLiteral("zarvo-launcher")).toStdString();
    if (!QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zarvo-launcher")),
                     QString::fromStdString(program))) {
        std::fprintf(stderr, "cannot copy zarvo-launcher\n");
        return 1;
    }
    const Session session(directory);
    const pid_t first = session.spawn(program, {});
    const QString socket = directory.filePath(QStringLiteral("zarvo-launcher.socket"));
    for (int i = 0; i < 1000 && !QFileInfo::exists(socket); ++i)
        QThread::msleep(10);
    if (first < 0 || !QFileInfo::exists(socket)) {
        std::fprintf(stderr, "the first launcher did not open its socket\n");
        return 1;
    }

    std::vector<double> handedOver;
    std::vector<double> handedLink;
    std::vector<double> refused;
    int status = 0;
    for (int run = 0; status == 0 && run < warmUps + runs; ++run) {
        const double later = timedRun(session, program, {}, 0);
        const double link = timedRun(session, program, {"zarvo://127.0.0.1:26001"}, 0);
        const double bare = timedRun(session, program, {"--refused-here"}, 2);
        if (later < 0 || link < 0 || bare < 0) {
            std::fprintf(stderr, "a start did not end as expected\n");
            status = 1;
        } else if (run >= warmUps) {
            handedOver.push_back(later);
            handedLink.push_back(link);
            refused.push_back(bare);
        }
    }
    ::kill(first, SIGTERM);
    ::waitpid(first, nullptr, 0);
    if (status != 0)
        return status;

    const double handOverMedian = benchkit::median(handedOver);
    const double linkMedian = benchkit::median(handedLink);
    const double refusedMedian = benchkit::median(refused);
    benchkit::reportMedian("later start, handed over", handOverMedian, "ms", 2);
    benchkit::reportMedian("later start with a link", linkMedian, "ms", 2);
    benchkit::reportMedian("start refused at once", refusedMedian, "ms", 2);
    benchkit::reportRatio("handed over / refused", handOverMedian / refusedMedian, "at most 1.2");
    benchkit::reportRatio("with a link / refused", linkMedian / refusedMedian, "at most 1.2");
    return 0;
}
