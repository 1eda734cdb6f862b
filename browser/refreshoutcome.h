// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// What a result of GetServerList means for the server list: how many records
// become rows, and the status text that reports the refresh.
#pragma once

#include "lobbydir/lobbydir.h"

#include <QString>

#include <cstdint>

inline constexpr int ServerRecordCount = LOBBYDIR_RECORD_COUNT;

struct RefreshOutcome
{
    int rowCount;
    QString statusText;
    // The master could not be reached, or the library could not be used.
    bool failed;
};

// A count above the number of records is beyond what the library promises;
// the rows stop at the last record and the status reports the count as given.
// When every master failed, the status says so whatever rows the servers
// asked directly gave.
RefreshOutcome refreshOutcome(std::int32_t result, bool everyMasterFailed = false);
