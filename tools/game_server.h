// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// One emulated game server: what it announces and how it answers queries.
#pragma once

#include "lobbydir/protocol.h"

#include <optional>
#include <string>

namespace emu {

struct GameServerConfig {
    std::string hostname;
    std::string version;
    int clients = 0;
    int maxClients = 16;
    int protocol = lobbydir::kProtocol;
    std::string gamename{lobbydir::kGameName};
    std::string gametype = "0";
    std::string mapname = "arena1";
    bool silent = false;  // answers its master only, never a client
    int slowMs = 0;       // delay before answering a client
};

std::string HeartbeatDatagram();

// The answer to a getinfo or getstatus datagram, or nothing for any other.
std::optional<std::string> AnswerQuery(const GameServerConfig& server, lobbydir::Bytes request);

// Replaces the characters that separate fields in this protocol family.
std::string SanitizedValue(std::string_view value);

}  // namespace emu
