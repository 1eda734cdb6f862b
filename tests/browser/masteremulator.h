// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// zarvo-master-emu as a child process: a master server on a loopback address
// of the test's own, with the game servers the test asks for.
#pragma once

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

struct EmulatedServer
{
    QString name;
    QString version;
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

    // Starts a master on host:28910 with game servers on host, adds `options`,
    // and waits until the emulator says every server is listed.
    bool start(const QString &host, const QList<EmulatedServer> &servers,
               const QStringList &options = {});
    void stop();

    const QList<ReportedServer> &servers() const { return reported; }
    QString failure() const { return failureText; }

private:
    bool awaitReady();
    void readReport(const QString &line);

    QProcess process;
    QList<ReportedServer> reported;
    QString failureText;
};

// The servers "<prefix> 1" .. "<prefix> count", alternating between the two versions.
QList<EmulatedServer> numberedServers(int count, const QString &prefix, const QString &oddVersion,
                                      const QString &evenVersion);
