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

std::string PlayerLine(const Player& player)
{
    return std::to_string(player.score) + " " + std::to_string(player.ping) + " \"" + SanitizedValue(player.name)
        + "\"\n";
}

std::vector<Player> PlayersOf(const GameServerConfig& server)
{
    if (!server.players.empty())
        return server.players;
    std::vector<Player> players;
    for (int player = 1; player <= server.clients; ++player)
        players.push_back({10 * player, 50, "Player" + std::to_string(player)});
    return players;
}

const std::vector<Player>& HostilePlayers()
{
    static const std::vector<Player> players{
        {1, 10, "\x1b[31mRed\x07"},
        {2, 20, "\xE2\x80\xAE" "04.71.3"},
        {3, 30, "Zero\xE2\x80\x8BWidth\xEF\xBB\xBF"},
        {4, 40, "\xE2\x81\xA6Isolated\xE2\x81\xA9"},
        {5, 50, "Line\xE2\x80\xA8" "Break\xE2\x80\xA9"},
        {6, 60, "\xE2\x80\x8F" "Mark\xE2\x80\x8E"},
    };
    return players;
}

// A status answer of these players, the count in its info string as given.
std::string StatusAnswer(const GameServerConfig& server, const std::optional<std::string_view>& challenge,
    std::size_t count, const std::vector<Player>& players)
{
    GameServerConfig announced = server;
    announced.clients = static_cast<int>(count);
    std::string answer = std::string(kPacketPrefix) + "statusResponse\n" + InfoString(announced, challenge) + '\n';
    for (const Player& player : players)
        answer += PlayerLine(player);
    return answer;
}

// The size of an answer before its player lines, for any count up to kCrowdPlayers.
std::size_t AnswerWithoutPlayers(const GameServerConfig& server, const std::optional<std::string_view>& challenge)
{
    return StatusAnswer(server, challenge, kCrowdPlayers, {}).size();
}

// As many players as fit in the largest answer beside what it already holds.
std::vector<Player> FillingPlayers(std::size_t used, std::size_t nameLength, std::size_t limit)
{
    std::vector<Player> players;
    for (std::size_t n = 1; n <= limit; ++n) {
        Player player{static_cast<int>(n), 1, std::string(nameLength, 'p')};
        const std::size_t size = PlayerLine(player).size();
        if (used + size > kLargestAnswer)
            break;
        used += size;
        players.push_back(std::move(player));
    }
    return players;
}

std::vector<std::string> StatusAnswers(const GameServerConfig& server, const std::optional<std::string_view>& challenge)
{
    const std::vector<Player> players = PlayersOf(server);
    const std::string normal = StatusAnswer(server, challenge, players.size(), players);
    switch (server.status) {
    case StatusForm::Normal:
        return {normal};
    case StatusForm::Silent:
        return {};
    case StatusForm::Huge: {
        const auto filling = FillingPlayers(AnswerWithoutPlayers(server, challenge), 200, kCrowdPlayers);
        return {StatusAnswer(server, challenge, filling.size(), filling)};
    }
    case StatusForm::Truncated:
        return {normal.substr(0, normal.size() / 2)};
    case StatusForm::Forged:
        return {StatusAnswer(server, "forged" + std::string(challenge.value_or("")), players.size(), players)};
    case StatusForm::Crowd: {
        const auto filling = FillingPlayers(AnswerWithoutPlayers(server, challenge), 0, kCrowdPlayers);
        return {StatusAnswer(server, challenge, kCrowdPlayers, filling)};
    }
    case StatusForm::HostileNames:
        return {StatusAnswer(server, challenge, HostilePlayers().size(), HostilePlayers())};
    case StatusForm::Flood: {
        std::vector<std::string> answers;
        for (int i = 0; i < kFloodAnswers; ++i)
            answers.push_back(StatusAnswer(server, "flood" + std::to_string(i) + std::string(challenge.value_or("")),
                players.size(), players));
        answers.push_back(normal);
        return answers;
    }
    }
    return {normal};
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

std::vector<std::string> AnswerQuery(const GameServerConfig& server, lobbydir::Bytes request)
{
    std::string_view text(reinterpret_cast<const char*>(request.data()), request.size());
    if (!text.starts_with(kPacketPrefix))
        return {};
    text.remove_prefix(kPacketPrefix.size());
    if (const auto challenge = QueryChallenge(text, "getinfo"))
        return {std::string(kPacketPrefix) + "infoResponse\n" + InfoString(server, *challenge)};
    if (const auto challenge = QueryChallenge(text, "getstatus"))
        return StatusAnswers(server, *challenge);
    return {};
}

bool AddPlayer(GameServerConfig& server)
{
    if (server.clients >= server.maxClients)
        return false;
    ++server.clients;
    if (!server.players.empty())
        server.players.push_back({0, 50, "Player" + std::to_string(server.clients)});
    return true;
}

bool RemovePlayer(GameServerConfig& server)
{
    if (server.clients == 0)
        return false;
    --server.clients;
    if (!server.players.empty())
        server.players.pop_back();
    return true;
}

}  // namespace emu
