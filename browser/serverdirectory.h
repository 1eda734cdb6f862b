// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The server-directory library liblobbydir.so and the one worker thread that
// makes its blocking call. Both are set up at the first refresh and kept for
// the window's lifetime.
#pragma once

#include "browser/refreshoutcome.h"
#include "lobbydir/lobbydir.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QEventLoop;
class QLibrary;
class QThreadPool;

using ServerRecords = std::array<ServerEntry, ServerRecordCount>;

struct MasterAnswer
{
    std::int32_t result;
    // The master asked and, when no list came, why not: the library's own
    // text for its result, or which library could not be loaded from where.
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

    // Loads the library unless it is loaded already, and asks the master
    // server on `host` for its list, filling `records` in place. A library
    // that cannot be loaded, or that lacks GetServerList, gives a negative
    // result, as the master could not be reached. The player's input is
    // dropped until the call returns; painting goes on meanwhile. Nothing
    // comes back, and `records` stay as they were, when the wait is given up.
    std::optional<MasterAnswer> askMasterServer(const QString &host, ServerRecords &records);

    // The window has closed and needs no answer: ends a wait in progress at
    // once, and every later call gives up before it starts.
    void giveUp();

private:
    std::unique_ptr<QLibrary> library;
    std::unique_ptr<QThreadPool> worker;
    PlayerInputBlock inputBlock;
    QEventLoop *waiting = nullptr;
    bool callOut = false;
    bool givenUp = false;
};
