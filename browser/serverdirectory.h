// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The server-directory library liblobbydir.so and the one worker thread that
// makes its blocking call. Both are set up at the first refresh and kept for
// the window's lifetime.
#pragma once

#include "browser/lastlist.h"
#include "browser/refreshoutcome.h"
#include "browser/refreshreport.h"
#include "browser/serverdetails.h"
#include "common/joinlink.h"
#include "lobbydir/lobbydir.h"

#include <QList>

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QEventLoop;
class QLibrary;
class QThreadPool;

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

struct ServerAnswer
{
    // The server's version as its record holds it; nothing when it gave none.
    std::optional<QString> version;
    // Why there is none, in a few words for the status bar.
    QString reason;
    // The server asked and, when it gave no version, what failed in full.
    QString report;
};

// Drops the player's input (keys, clicks, the wheel, shortcuts) for the whole
// application while it is on; painting, timers and the window's close go on.
class PlayerInputBlock : public QObject
{
public:
    void begin();
    void end();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
};

class ServerDirectory
{
public:
    ServerDirectory();
    // A call still out is not awaited: its worker finishes it on its own,
    // into records of its own, and the library stays loaded.
    ~ServerDirectory();
    ServerDirectory(const ServerDirectory &) = delete;
    ServerDirectory &operator=(const ServerDirectory &) = delete;

    // Loads the library unless it is loaded already, and asks every master
    // when the library can ask
    // several at once, else the first one alone through GetServerList. With
    // servers, a library that can also asks those directly; with no
    // masters, only those. The records filled take what GetServerList would
    // write for each server that answered; every other byte is kept. A
    // library that cannot be loaded, or that lacks both exports, gives a
    // negative result, as the masters could not be reached. The player's
    // input is dropped until the call returns; painting goes on meanwhile.
    // Nothing comes back, and `records` stay as they were, when the wait is
    // given up.
    std::optional<DirectoryAnswer> askDirectory(const QList<MasterServer> &masters, const QList<ServerAddress> &servers,
                                                ServerRecords &records);

    // Asks the one server `target` names directly, with no master, for its
    // details, through the library's GetServerListEx: the host is looked up
    // first, as the library asks servers by IPv4 address. A library without
    // that export, like one that cannot be loaded, gives no version and
    // says why. Waits as askDirectory does, and gives up as it does.
    std::optional<ServerAnswer> askServer(const JoinTarget &target);

    // Whether a call is being waited for: meanwhile timers and sockets are
    // still served, and no second call may start.
    bool isAsking() const { return waiting != nullptr; }

    // The window has closed and needs no answer: ends a wait in progress at
    // once, and every later call gives up before it starts.
    void giveUp();

private:
    std::optional<DirectoryAnswer> askFirstMaster(decltype(&GetServerList) getServerList,
                                                  const QList<MasterServer> &masters, ServerRecords &records);
    std::optional<DirectoryAnswer> askEveryMaster(decltype(&GetServerListEx) getServerListEx,
                                                  const QList<MasterServer> &masters,
                                                  const QList<ServerAddress> &servers,
                                                  ServerRecords &records);
    // Runs call on the worker and waits for its result; nothing when the
    // wait is given up. The call must own everything it touches.
    std::optional<std::int32_t> runOnWorker(std::function<std::int32_t()> call);

    std::unique_ptr<QLibrary> library;
    std::unique_ptr<QThreadPool> worker;
    PlayerInputBlock inputBlock;
    QEventLoop *waiting = nullptr;
    bool callOut = false;
    bool givenUp = false;
};
