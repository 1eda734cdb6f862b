// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// One emulated game server: what it announces and how it answers queries.
#pragma once

#include "lobbydir/protocol.h"

#include <optional>
#include <string>
#include <vector>

namespace emu {

struct Player {
    int score = 0;
    int ping = 50;
    std::string name;
};

// How a server answers getstatus. Every form but the first is a hostile
// one, for the client's sake; the answer to getinfo stays as it is.
enum class StatusForm {
    Normal,
    // No answer at all, while getinfo is answered.
    Silent,
    // A valid answer as large as a datagram of ours gets, of as many
    // players with long names as fit.
    Huge,
    // The answer cut in half.
    Truncated,
    // The answer with a challenge other than the one asked with.
    Forged,
    // Ten thousand players announced, and as many lines as fit in one
    // datagram: fewer than announced, as no datagram holds that many.
    Crowd,
    // A valid answer whose players' names hold control characters,
    // direction controls, zero-width characters and line separators.
    HostileNames,
    // A thousand answers with other challenges, then the true one.
    Flood,
};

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
    // The players getstatus names; when empty, "Player1" to "PlayerN" for
    // the N clients. When given, they are the clients.
    std::vector<Player> players = {};
    StatusForm status = StatusForm::Normal;
};

// The largest datagram the emulator sends, well within what UDP over IPv4 carries.
inline constexpr std::size_t kLargestAnswer = 65000;
inline constexpr int kCrowdPlayers = 10000;
inline constexpr int kFloodAnswers = 1000;

std::string HeartbeatDatagram();

// The answers to a getinfo or getstatus datagram, in the order they are
// sent; none for any other datagram.
std::vector<std::string> AnswerQuery(const GameServerConfig& server, lobbydir::Bytes request);

// Replaces the characters that separate fields in this protocol family.
std::string SanitizedValue(std::string_view value);

// One more player, named for its place, while a slot is free; true when one joined.
bool AddPlayer(GameServerConfig& server);
// One player fewer, the last to join; true when one left.
bool RemovePlayer(GameServerConfig& server);

}  // namespace emu
