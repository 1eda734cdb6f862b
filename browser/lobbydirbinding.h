// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The server-directory library liblobbydir.so as the launcher uses it: found
// and loaded once, its exports looked up, and every question and answer
// turned into and out of its C interface here and nowhere else. The calls
// block for as long as the library takes (at most its 2.5 s); the directory
// job (browser/directoryjob.h) makes them off the window's thread.
#pragma once

#include "browser/refreshoutcome.h"
#include "browser/refreshreport.h"
#include "browser/serverdetails.h"
#include "browser/serverstatus.h"
#include "common/hostport.h"
#include "lobbydir/lobbydir.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QLibrary;

using ServerRecords = std::array<ServerEntry, ServerRecordCount>;

struct DirectoryRequest
{
    // The masters to ask: a library that can asks them all (up to
    // LOBBYDIR_MAX_MASTERS), an older one the first.
    QList<HostPort> masters{};
    // Servers asked directly, when the library can: host names or dotted
    // IPv4 addresses, which the library looks up within its deadline.
    QList<HostPort> servers{};
    // The first pinnedCount of `servers` are pinned: those that answer fill
    // the first records.
    int pinnedCount = 0;
};

// What the library learnt of one record filled beyond its details.
struct ResultDetail
{
    // The position in the request's servers of the server this record
    // answers for; nothing for a server only a master listed.
    std::optional<int> askedAs{};
    // The LOBBYDIR_GROUP_ it was chosen in.
    int group = LOBBYDIR_GROUP_EMPTY;
    // Who plays there, when the server answered the status question.
    std::optional<ServerStatusDetails> status{};
};

// What one call of the library gave.
struct DirectoryAnswer
{
    // The number of records filled, or a failure below 0.
    std::int32_t result;
    // Each master asked, and why it gave no list. A library that cannot be
    // loaded fails every master with the places it was looked for.
    QList<MasterOutcome> masters;
    // The records asked with, filled as GetServerList fills them.
    ServerRecords records{};
    // The details of each record filled, when the library gives them.
    QList<ServerDetails> details{};
    // For each record filled, when the library tells it.
    QList<ResultDetail> resultDetails{};
    int unasked = 0;
    // Distinct servers listed and asked servers that answered, also those
    // beyond the records; nothing when the library does not count them.
    std::optional<int> listed{};
    std::optional<int> answered{};
    // Whether the library can ask servers directly, without a master.
    bool asksServers = false;
};

struct ServerAnswer
{
    HostPort server;
    // The server's version as its record holds it; nothing when it gave none.
    std::optional<QString> version;
    // Its players and slots, when it answered.
    std::optional<ServerDetails> details{};
    // Why there is none, in a few words for the status bar.
    QString reason;
    // The server asked and, when it gave no version, what failed in full.
    QString report;
};

class LobbydirBinding
{
public:
    // The program's own directory first (a build tree, a portable install),
    // then the library directory of the install the program belongs to,
    // then the system's library path, each by the library's SONAME. A
    // library that cannot be loaded, or that has neither GetServerListEx nor
    // GetServerList, is kept as the reason, which every answer then gives.
    static std::shared_ptr<const LobbydirBinding> load();
    ~LobbydirBinding();
    LobbydirBinding(const LobbydirBinding &) = delete;
    LobbydirBinding &operator=(const LobbydirBinding &) = delete;

    // Asks every master through GetServerListEx, with the request's servers;
    // else the first master alone through GetServerList. With no masters,
    // only the servers. The records filled take what GetServerList would
    // write for each server that answered; every other byte is kept. A
    // library that cannot be used gives a negative result, as the masters
    // could not be reached. Thread-safe.
    DirectoryAnswer askDirectory(const DirectoryRequest &request, const ServerRecords &records) const;

    // Asks the one server directly, with no master, for its version and
    // players, through GetServerListEx, which looks up a host name itself. A
    // library without that export, like one that cannot be loaded, gives no
    // version and says why. Thread-safe.
    ServerAnswer askServer(const HostPort &server) const;

private:
    LobbydirBinding() = default;
    QString errorText(std::int32_t result) const;
    DirectoryAnswer askFirstMaster(const QList<HostPort> &masters, const ServerRecords &records) const;
    DirectoryAnswer askEveryMaster(const DirectoryRequest &request, const ServerRecords &records) const;

    std::unique_ptr<QLibrary> library;
    // Why the library cannot be used; empty when it can.
    QString failure;
    decltype(&GetServerList) getServerList = nullptr;
    decltype(&GetServerListEx) getServerListEx = nullptr;
    decltype(&GetServerListErrorText) getServerListErrorText = nullptr;
};
