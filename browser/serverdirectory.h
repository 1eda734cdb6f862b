// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The server-directory library liblobbydir.so and the one thread that makes
// its blocking call. Both are set up at the first refresh and kept for the
// window's lifetime.
#pragma once

#include "browser/refreshoutcome.h"
#include "lobbydir/lobbydir.h"

#include <array>
#include <cstdint>
#include <memory>

class QLibrary;

using ServerRecords = std::array<ServerEntry, ServerRecordCount>;

struct MasterAnswer
{
    std::int32_t result;
    // The master asked and, when no list came, why not: the library's own
    // text for its result, or which library could not be loaded from where.
    QString report;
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

    // Loads the library unless it is loaded already, and asks the master
    // server on `host` for its list, filling `records` in place. A library
    // that cannot be loaded, or that lacks GetServerList, gives a negative
    // result, as the master could not be reached. Input waits until the call
    // returns; painting goes on meanwhile.
    MasterAnswer askMasterServer(const QString &host, ServerRecords &records);

private:
    class Worker;

    std::unique_ptr<QLibrary> library;
    std::unique_ptr<Worker> worker;
};
