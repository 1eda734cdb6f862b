// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The call into the server-directory library liblobbydir.so, which is loaded
// at the first refresh and stays loaded while its QLibrary lives.
#pragma once

#include "browser/refreshoutcome.h"
#include "lobbydir/lobbydir.h"

#include <array>
#include <cstdint>
#include <memory>

class QLibrary;

using ServerRecords = std::array<ServerEntry, ServerRecordCount>;

// Loads the library into `library` unless it is loaded already, and asks the
// master server for its list, filling `records` in place. Returns the
// library's result; a library that cannot be loaded, or that lacks
// GetServerList, gives a negative result, as the master could not be reached.
// Input waits until the call returns; painting goes on meanwhile.
std::int32_t askMasterServer(std::unique_ptr<QLibrary> &library, ServerRecords &records);
