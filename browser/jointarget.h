// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The join target a server record gives, and the record that gives a join
// target: after a refresh the row of the server in TextServer is shown as
// the one chosen.
#pragma once

#include "common/hostport.h"
#include "lobbydir/lobbydir.h"

#include <QString>

#include <optional>
#include <span>

// The field text of Address, a colon, and the field text of Port.
QString joinTargetOf(const ServerEntry &record);

// The server of a record, when its address is one the directory can ask
// (as the last list keeps it).
std::optional<HostPort> serverOfRecord(const ServerEntry &record);

// The first record whose join target is exactly target; an empty target,
// or one that differs in any character, blanks included, has none.
std::optional<int> recordOfJoinTarget(std::span<const ServerEntry> records, const QString &target);
