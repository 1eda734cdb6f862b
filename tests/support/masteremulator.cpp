// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "tests/support/masteremulator.h"

#include "tools/emu_report.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>

namespace testkit {
namespace {

// Runs an emulator as a child process and reads its line-based report. start() settles on a
// loopback address and has startOn() launch the program, after which awaitReady() passes each
// output line to takeReportLine() until one says ready. Server lines met on the way fill the list
// that joinTarget() searches. Once start() has succeeded, command() writes requests to the same
// process and reads its replies from the same output, so each line is consumed by one reader only.
constexpr int StartTimeoutMs = 10000;
constexpr int HostsToTry = 10;

// 127.1.0.1 to 127.254.255.254: out of the way of the addresses that fixed
// loopback setups use, and each one rarely taken twice.
QString randomLoopbackHost()
{
    QRandomGenerator *random = QRandomGenerator::global();
    // The upper bound of bounded() is exclusive, so the outer two parts run from 1 to 254 and the
    // middle one from 0 to 255.
    return QStringLiteral("127.%1.%2.%3").arg(random->bounded(1, 255)).arg(random->bounded(0, 256)).arg(random->bounded(1, 255));
}

QString emulatorPath()
{
    return qEnvironmentVariable("ZARVO_TEST_BIN_DIR") + QStringLiteral("/zarvo-master-emu");
}

} // namespace

MasterEmulator::~MasterEmulator()
{
    stop();
}

bool MasterEmulator::start(const QList<EmulatedServer> &servers, const QStringList &options)
{
    // A host that worked once is final: a restart gets a single attempt on it and no new address.
    if (!masterHost.isEmpty())
        return startOn(masterHost, servers, options);
    // An emulator that ends before it is ready found its address taken.
    for (int tries = 0; tries < HostsToTry; ++tries) {
        const QString host = randomLoopbackHost();
        if (startOn(host, servers, options)) {
            masterHost = host;
            return true;
        }
        // Only an early exit is worth another address; a program that cannot be launched or stays
        // silent until the deadline would fail the same way again.
        if (!endedBeforeReady)
            return false;
    }
    return false;
}

bool MasterEmulator::startOn(const QString &host, const QList<EmulatedServer> &servers,
                             const QStringList &options)
{
    // Ends the previous child first, since a QProcess cannot be started while it is running, and
    // empties the list of reported servers.
    stop();
    endedBeforeReady = false;
    QStringList arguments{QStringLiteral("--listen"), host + QStringLiteral(":28910"),
                          QStringLiteral("--address"), host};
    for (const EmulatedServer &server : servers) {
        // The colon comes with the players, so "A", "1.0" and "2/8" give "A:1.0:2/8", while empty
        // players give "A:1.0".
        const QString players = server.players.isEmpty() ? QString() : QLatin1Char(':') + server.players;
        arguments << QStringLiteral("--server") << server.name + QLatin1Char(':') + server.version + players;
        for (const QString &player : server.playerList)
            arguments << QStringLiteral("--player") << player;
        if (!server.statusForm.isEmpty())
            arguments << QStringLiteral("--status") << server.statusForm;
    }
    arguments << QStringLiteral("--commands") << options;

    // Errors go straight to the test's own error output, which leaves standard output to the
    // report lines alone.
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
        // Buffered lines are taken before the state is checked, so a ready line still counts if
        // the process has ended since.
        while (process.canReadLine()) {
            if (takeReportLine(process.readLine().chopped(1)))
                return true;
        }
        if (process.state() != QProcess::Running) {
            endedBeforeReady = true;
            failureText = QStringLiteral("the emulator ended before it was ready");
            return false;
        }
        // Waits only for what is left of the deadline, so a trickle of output cannot stretch the
        // total beyond ten seconds.
        process.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    }
    failureText = QStringLiteral("the emulator did not become ready in time");
    return false;
}

bool MasterEmulator::takeReportLine(const QByteArray &line)
{
    const emu::ReportLine report = emu::ReadReportLine(std::string_view(line.constData(), line.size()));
    // A server line without an endpoint is passed over, as it has no address to join.
    if (report.kind == emu::ReportLine::Kind::Server && report.endpoint) {
        reported.append({QString::fromStdString(report.name), QString::fromStdString(report.version),
                         QString::fromStdString(lobbydir::EndpointAddressText(*report.endpoint)),
                         QString::number(report.endpoint->port)});
    }
    return report.kind == emu::ReportLine::Kind::Ready;
}

QString MasterEmulator::fillServer(const QString &serverName)
{
    return command("fill", serverName);
}

QString MasterEmulator::freeSlot(const QString &serverName)
{
    return command("free", serverName);
}

// The emulator answers each command in turn, so the first players line
// that names the server answers this one.
QString MasterEmulator::command(const QByteArray &verb, const QString &serverName)
{
    process.write(verb + ' ' + serverName.toUtf8() + '\n');
    const QDeadlineTimer deadline(StartTimeoutMs);
    // If the process is not running, the loop is skipped and the result is empty. Lines of other
    // kinds or for other servers are read and dropped.
    while (!deadline.hasExpired() && process.state() == QProcess::Running) {
        while (process.canReadLine()) {
            const QByteArray line = process.readLine().chopped(1);
            const emu::ReportLine report = emu::ReadReportLine(std::string_view(line.constData(), line.size()));
            if (report.kind == emu::ReportLine::Kind::Players && QString::fromStdString(report.name) == serverName)
                return QString::fromStdString(report.players);
        }
        process.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    }
    return {};
}

QString MasterEmulator::joinTarget(const QString &serverName) const
{
    // The first match wins when names repeat; an unknown name, or any name after stop(), gives an
    // empty text.
    for (const ReportedServer &server : reported)
        if (server.name == serverName)
            return server.address + QLatin1Char(':') + server.port;
    return {};
}

void MasterEmulator::stop()
{
    reported.clear();
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(StartTimeoutMs))
        process.kill();
    // After a kill this waits for the process to be gone; if it has already finished, it returns
    // at once.
    process.waitForFinished();
}

QList<EmulatedServer> numberedServers(int count, const QString &prefix, const QString &oddVersion,
                                      const QString &evenVersion)
{
    QList<EmulatedServer> servers;
    // Counting starts at 1, so a count of 3 gives odd, even, odd versions, and a count of 0 gives
    // an empty list.
    for (int n = 1; n <= count; ++n)
        servers.append({prefix + QLatin1Char(' ') + QString::number(n), n % 2 ? oddVersion : evenVersion});
    return servers;
}

} // namespace testkit
