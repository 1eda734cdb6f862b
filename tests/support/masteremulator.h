// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// zarvo-master-emu as a child process: a master server on a loopback address
// of its own, with the game servers the test asks for. The launcher always
// asks port 28910, and tests of several checkouts may run on one machine at
// once, so each emulator picks a free address of 127.0.0.0/8 for itself.
#pragma once

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testkit {

// Nothing listens there, so a refresh fails fast.
inline const QString SilentMasterHost = QStringLiteral("127.0.0.254");
// A name that never resolves and whose look-up asks no resolver: the C
// library refuses the '!' before it sends a query.
inline const QString UnresolvableHost = QStringLiteral("no-such-host!.invalid");

struct EmulatedServer
{
    QString name;
    QString version;
    // "CLIENTS/MAX"; the emulator's own numbers when empty.
    QString players{};
    // Who plays there, each "SCORE:PING:NAME", which getstatus names; they
    // are its clients. "Player1".."PlayerN" for the clients when empty.
    QStringList playerList{};
    // How it answers getstatus (zarvo-master-emu --status): "normal" when
    // empty, or a hostile form.
    QString statusForm{};
};

// What the emulator reports for one of its game servers once it is bound.
struct ReportedServer
{
    QString name;
    QString version;
    QString address;
    QString port;
};

class MasterEmulator
{
public:
    ~MasterEmulator();

    // Starts a master on host():28910 with game servers on host(), adds
    // `options`, and waits until the emulator says every server is listed.
    // The first start picks the host; later ones keep it, so a window that
    // asks there reaches the emulator started again.
    bool start(const QList<EmulatedServer> &servers, const QStringList &options = {});
    void stop();

    QString host() const { return masterHost; }

    const QList<ReportedServer> &servers() const { return reported; }
    // "ADDRESS:PORT" of the server of that name, as the player types it.
    QString joinTarget(const QString &serverName) const;
    QString failure() const { return failureText; }

    // Players join the server of that name until it is full, or its last
    // player leaves; each returns once the emulator has done it (and its
    // master has been sent a heartbeat), with the server's "CLIENTS/MAX",
    // or an empty text when the emulator did not answer.
    QString fillServer(const QString &serverName);
    QString freeSlot(const QString &serverName);

private:
    QString command(const QByteArray &verb, const QString &serverName);
    bool startOn(const QString &host, const QList<EmulatedServer> &servers, const QStringList &options);
    bool awaitReady();
    // Notes a game server from a line of the report; true once it says ready.
    bool takeReportLine(const QByteArray &line);

    QProcess process;
    QString masterHost;
    QList<ReportedServer> reported;
    QString failureText;
    bool endedBeforeReady = false;
};

// The servers "<prefix> 1" .. "<prefix> count", alternating between the two versions.
QList<EmulatedServer> numberedServers(int count, const QString &prefix, const QString &oddVersion,
                                      const QString &evenVersion);

} // namespace testkit
