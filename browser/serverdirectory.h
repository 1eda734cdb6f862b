// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The server-directory library liblobbydir.so and the one thread that makes
// its blocking call. Both are set up at the first refresh and kept for the
// window's lifetime.
#pragma once

#include "browser/refreshoutcome.h"
#include "common/joinlink.h"
#include "lobbydir/lobbydir.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QLibrary;

using ServerRecords = std::array<ServerEntry, ServerRecordCount>;

struct MasterAnswer
{
    std::int32_t result;
    // The master asked and, when no list came, why not: the library's own
    // text for its result, or which library could not be loaded from where.
    QString report;
};

struct ServerAnswer
{
    // The server's version as its record holds it; nothing when it gave none.
    std::optional<QString> version;
    // Why there is none, in a few words for the status bar.
    QString reason;
    // The server asked and, when it gave no version, what failed in full.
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

    // Asks the one server `target` names directly, with no master, for its
    // details, through the library's GetServerListEx: the host is looked up
    // first, as the library asks servers by IPv4 address. A library without
    // that export, like one that cannot be loaded, gives no version and
    // says why. Waits as askMasterServer does.
    ServerAnswer askServer(const JoinTarget &target);

    // Whether a call is in progress: while it waits, timers and sockets are
    // still served, and no second call may start.
    bool isAsking() const { return asking; }

private:
    class Worker;

    // Loads the library unless it is loaded already; `failure` says why not.
    bool loadLibrary(QString &failure);
    std::int32_t runOnWorker(std::function<std::int32_t()> call);

    std::unique_ptr<QLibrary> library;
    std::unique_ptr<Worker> worker;
    bool asking = false;
};
