// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The server-directory library liblobbydir.so and the one thread that makes
// its blocking call. Both are set up at the first refresh and kept for the
// window's lifetime.
#pragma once

#include "browser/lastlist.h"
#include "browser/refreshoutcome.h"
#include "browser/refreshreport.h"
#include "browser/serverdetails.h"
#include "lobbydir/lobbydir.h"

#include <QList>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>

class QLibrary;

using ServerRecords = std::array<ServerEntry, ServerRecordCount>;

// What one call of the library gave.
struct DirectoryAnswer
{
    // The number of records filled, or a failure below 0.
    std::int32_t result;
    // Each master asked, and why it gave no list. A library that cannot be
    // loaded fails every master with the places it was looked for.
    QList<MasterOutcome> masters;
    // The details of each record filled, when the library gives them.
    QList<ServerDetails> details{};
    int unasked = 0;
    // Whether the library can ask servers directly, without a master.
    bool asksServers = false;
};

class ServerDirectory
{
public:
    ServerDirectory();
    // Ends the worker thread. A call in progress is awaited: the library
    // returns within its deadline of about 2.5 s.
    ~ServerDirectory();
    ServerDirectory(const ServerDirectory &) = delete;
    ServerDirectory &operator=(const ServerDirectory &) = delete;

    // Loads the library unless it is loaded already, and asks every master
    // (each "host", "host:port" or "[v6]:port") when the library can ask
    // several at once, else the first one alone through GetServerList. With
    // servers, a library that can also asks those directly; with no
    // masters, only those. The records filled take what GetServerList would
    // write for each server that answered; every other byte is kept. A
    // library that cannot be loaded, or that lacks both exports, gives a
    // negative result, as the masters could not be reached. Input waits
    // until the call returns; painting goes on meanwhile.
    DirectoryAnswer askDirectory(const QStringList &masters, const QList<ServerAddress> &servers,
                                 ServerRecords &records);

private:
    class Worker;

    DirectoryAnswer askFirstMaster(decltype(&GetServerList) getServerList, const QStringList &masters,
                                   ServerRecords &records);
    DirectoryAnswer askEveryMaster(decltype(&GetServerListEx) getServerListEx, const QStringList &masters,
                                   const QList<ServerAddress> &servers, ServerRecords &records);

    std::unique_ptr<QLibrary> library;
    std::unique_ptr<Worker> worker;
};
