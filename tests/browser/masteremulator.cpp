// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "tests/browser/masteremulator.h"

#include <QDeadlineTimer>

namespace {

// Runs the master emulator as a child process and follows its standard output. A start first ends
// any earlier run, then launches the program and reads its lines until "ready", collecting a
// server report from those before it. Both the wait for "ready" and the wait for a polite exit use
// this limit.
constexpr int StartTimeoutMs = 10000;

QString emulatorPath()
{
    return qEnvironmentVariable("ZARVO_TEST_BIN_DIR") + QStringLiteral("/zarvo-master-emu");
}

} // namespace

MasterEmulator::~MasterEmulator()
{
    stop();
}

bool MasterEmulator::start(const QString &host, const QList<EmulatedServer> &servers,
                           const QStringList &options)
{
    stop();
    QStringList arguments{QStringLiteral("--listen"), host + QStringLiteral(":28910"),
                          QStringLiteral("--address"), host};
    for (const EmulatedServer &server : servers)
        arguments << QStringLiteral("--server") << server.name + QLatin1Char(':') + server.version;
    arguments << options;

    // Errors go straight to the test's own error output, so the lines read below are standard
    // output alone.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(emulatorPath(), arguments);
    if (!process.waitForStarted()) {
        failureText = emulatorPath() + QStringLiteral(": ") + process.errorString();
        return false;
    }
    return awaitReady();
}

bool MasterEmulator::awaitReady()
{
    const QDeadlineTimer deadline(StartTimeoutMs);
    while (!deadline.hasExpired()) {
        // Complete lines are drained before the state is checked, so the last words of a process
        // that has already ended still count. Reading stops at "ready": a report printed after it
        // would not reach servers().
        while (process.canReadLine()) {
            const QString line = QString::fromUtf8(process.readLine()).trimmed();
            if (line == QLatin1String("ready"))
                return true;
            readReport(line);
        }
        if (process.state() != QProcess::Running) {
            failureText = QStringLiteral("the emulator ended before it was ready");
            return false;
        }
        // The result is not needed: on new output, an exit or a timeout alike, the loops above
        // look again.
        process.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    }
    failureText = QStringLiteral("the emulator did not become ready in time");
    return false;
}

// "server ADDRESS:PORT VERSION NAME"; the name is the rest of the line.
void MasterEmulator::readReport(const QString &line)
{
    const QStringList words = line.split(QLatin1Char(' '));
    if (words.size() < 3 || words[0] != QLatin1String("server"))
        return;
    const qsizetype colon = words[1].lastIndexOf(QLatin1Char(':'));
    reported.append({words.mid(3).join(QLatin1Char(' ')), words[2], words[1].left(colon),
                     words[1].mid(colon + 1)});
}

void MasterEmulator::stop()
{
    // Cleared even when nothing runs, so a new start never adds to the reports of an earlier one.
    reported.clear();
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(StartTimeoutMs))
        process.kill();
    // After a kill this waits for the process to be gone, so that a following start finds the port
    // released.
    process.waitForFinished();
}

QList<EmulatedServer> numberedServers(int count, const QString &prefix, const QString &oddVersion,
                                      const QString &evenVersion)
{
    QList<EmulatedServer> servers;
    // Counting starts at 1, so a count of 3 gives odd, even, odd version, and a count of 0 an
    // empty list.
    for (int n = 1; n <= count; ++n)
        servers.append({prefix + QLatin1Char(' ') + QString::number(n), n % 2 ? oddVersion : evenVersion});
    return servers;
}
