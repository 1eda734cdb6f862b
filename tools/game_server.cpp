// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "tools/game_server.h"

namespace emu {
namespace {

using lobbydir::kPacketPrefix;

// Builds the datagrams one emulated game server sends: a heartbeat, and info or status replies to
// queries. AnswerQuery checks the packet prefix, lets QueryChallenge match the command word, then
// puts the reply together from InfoString and, for a status query, PlayerLines. Nothing is kept
// between calls, so a reply depends only on the config and the request. Info values, the echoed
// challenge included, go through SanitizedValue so that none of them can open a new key.
std::string InfoString(const GameServerConfig& server, const std::optional<std::string_view>& challenge)
{
    std::string info;
    const auto add = [&info](std::string_view key, std::string_view value) {
        info += '\\';
        info += key;
        info += '\\';
        info += SanitizedValue(value);
    };
    add("gamename", server.gamename);
    add("protocol", std::to_string(server.protocol));
    add("hostname", server.hostname);
    add("version", server.version);
    add("mapname", server.mapname);
    add("gametype", server.gametype);
    add("clients", std::to_string(server.clients));
    add("sv_maxclients", std::to_string(server.maxClients));
    if (challenge)
        add("challenge", *challenge);
    return info;
}

// Two clients give `10 50 "Player1"` and `20 50 "Player2"`, each ended by a line feed; zero
// clients give an empty string.
std::string PlayerLines(const GameServerConfig& server)
{
    std::string lines;
    for (int player = 1; player <= server.clients; ++player)
        lines += std::to_string(10 * player) + " 50 \"Player" + std::to_string(player) + "\"\n";
    return lines;
}

// The challenge of "<command>", "<command>\n" or "<command> <challenge>":
// nothing, or the rest of the datagram without a final line feed. A text
// that only starts with the command word is no such query at all.
std::optional<std::optional<std::string_view>> QueryChallenge(std::string_view text, std::string_view command)
{
    if (!text.starts_with(command))
        return std::nullopt;
    text.remove_prefix(command.size());
    if (text.empty() || text == "\n")
        return std::optional<std::string_view>{};
    // Rejects a longer word such as "getinfoX". "getinfo " passes and yields a challenge that is
    // present but empty, so InfoString still writes the key.
    if (text[0] != ' ')
        return std::nullopt;
    text.remove_prefix(1);
    if (text.ends_with('\n'))
        text.remove_suffix(1);
    return std::optional<std::string_view>{text};
}

}  // namespace

std::string HeartbeatDatagram()
{
    return std::string(kPacketPrefix) + "heartbeat DarkPlaces\n";
}

// Replaces one character by one, so the length stays the same: `a\b;c` becomes `a_b_c`.
std::string SanitizedValue(std::string_view value)
{
    std::string clean(value);
    for (char& c : clean) {
        if (c == '\\' || c == '"' || c == ';' || c == '\n')
            c = '_';
    }
    return clean;
}

std::optional<std::string> AnswerQuery(const GameServerConfig& server, lobbydir::Bytes request)
{
    std::string_view text(reinterpret_cast<const char*>(request.data()), request.size());
    if (!text.starts_with(kPacketPrefix))
        return std::nullopt;
    text.remove_prefix(kPacketPrefix.size());
    // The outer optional says whether the command matched, the inner one whether a challenge came
    // with it; only the inner one goes to InfoString.
    if (const auto challenge = QueryChallenge(text, "getinfo"))
        return std::string(kPacketPrefix) + "infoResponse\n" + InfoString(server, *challenge);
    if (const auto challenge = QueryChallenge(text, "getstatus"))
        return std::string(kPacketPrefix) + "statusResponse\n" + InfoString(server, *challenge) + "\n" + PlayerLines(server);
    return std::nullopt;
}

}  // namespace emu
