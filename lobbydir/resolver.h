// SPDX-License-Identifier: LGPL-2.1-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Resolves the master's host and port text to one IPv4 address within a
// deadline, so that a slow name server cannot stall the caller.
#pragma once

#include <netinet/in.h>

#include <chrono>
#include <optional>

namespace lobbydir {

std::optional<sockaddr_in> ResolveIPv4(const char* host, const char* port,
    std::chrono::steady_clock::time_point deadline);

}  // namespace lobbydir
