// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The window's wait for a free slot on a full server: the server is asked
// on each tick of the timer, one question at a time, until a slot is free or
// the wait runs out.
#pragma once

#include "common/hostport.h"

#include <QDeadlineTimer>
#include <QString>
#include <QTimer>

#include <chrono>

inline constexpr std::chrono::minutes SlotWaitLimit{30};

struct SlotWait
{
    HostPort server;
    // The server's name as its row shows it, and the row's record.
    QString name;
    int record = 0;
    QDeadlineTimer deadline{SlotWaitLimit};
    QTimer ticks{};
    // A question to the server is out.
    bool asking = false;
};
