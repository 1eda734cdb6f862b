// SPDX-License-Identifier: LGPL-2.1-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Datagram building and parsing for the master-server protocol: pure
// functions over bytes, shared by the library and the emulator.
#pragma once

#include "lobbydir/lobbydir.h"

#include <netinet/in.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace lobbydir {

using Bytes = std::span<const std::uint8_t>;

inline constexpr std::string_view kPacketPrefix = "\xFF\xFF\xFF\xFF";
inline constexpr std::string_view kGameName = "Zarvo";
inline constexpr int kProtocol = 1;
inline constexpr std::string_view kListResponseHeader = "\xFF\xFF\xFF\xFFgetserversResponse";
inline constexpr std::string_view kExtendedListResponseHeader = "\xFF\xFF\xFF\xFFgetserversExtResponse";
inline constexpr std::string_view kInfoResponseHeader = "\xFF\xFF\xFF\xFFinfoResponse\n";
inline constexpr std::string_view kStatusResponseHeader = "\xFF\xFF\xFF\xFFstatusResponse\n";
inline constexpr std::size_t kListRecordSize = 7;
inline constexpr std::size_t kIPv6ListRecordSize = 19;
// More servers than a master holds in all (dpmaster's default limit);
// bounds what a hostile master can make us store and query.
inline constexpr std::size_t kMaxListedServers = 4096;
// Servers asked in one call, however many the masters list.
inline constexpr std::size_t kMaxAskedServers = 4096;
inline constexpr std::size_t kMinChallengeLength = 8;
inline constexpr std::size_t kMaxChallengeLength = 11;

// An IPv4 server address, both parts in host byte order.
struct Endpoint {
    std::uint32_t address = 0;
    std::uint16_t port = 0;
    friend bool operator==(const Endpoint&, const Endpoint&) = default;
};

std::uint64_t EndpointKey(const Endpoint& endpoint);
// False for addresses that no game server can answer from: "this network"
// (0.0.0.0/8), multicast (224.0.0.0/4), and the reserved 240.0.0.0/4, which
// holds the broadcast address. Loopback and private addresses can answer.
bool CanAnswer(const Endpoint& endpoint);
std::string EndpointAddressText(const Endpoint& endpoint);
sockaddr_in SocketAddress(const Endpoint& endpoint);
Endpoint EndpointOf(const sockaddr_in& address);

std::string BuildListQuery();
// getserversExt for the IPv4 servers alone.
std::string BuildExtendedListQuery();
std::string BuildInfoQuery(std::string_view challenge);
std::string BuildStatusQuery(std::string_view challenge);

bool IsChallengeCharacter(char c);
// Maps random bytes to a challenge of 8 to 11 allowed characters; the first
// byte picks the length, the following ones the characters.
std::string MakeChallenge(std::span<const std::uint8_t, kMaxChallengeLength + 1> random);

// Collects the servers of one list answer, which may span several datagrams.
class ServerListCollector {
public:
    enum class Outcome { Rejected, Accepted };
    // Which answers count: getserversResponse alone, or getserversExtResponse
    // as well, whose IPv6 records are stepped over.
    enum class Answers { Plain, PlainAndExtended };

    ServerListCollector() = default;
    // Keeps up to `limit` servers; the records beyond it are only counted.
    ServerListCollector(Answers answers, std::size_t limit) : answers_(answers), limit_(limit) {}

    // A datagram that is not a list answer of the kinds taken is rejected
    // and changes nothing. Otherwise its records are read at fixed offsets
    // up to the end mark, the end of the datagram, or the first malformed
    // record; port 0, addresses that cannot answer and duplicates are left out.
    Outcome Add(Bytes datagram);
    bool Complete() const { return complete_; }
    const std::vector<Endpoint>& Servers() const { return servers_; }
    // Records of new servers that came after `limit` servers were kept.
    std::size_t Dropped() const { return dropped_; }

private:
    void AddServer(const Endpoint& server);

    Answers answers_ = Answers::Plain;
    std::size_t limit_ = kMaxListedServers;
    std::vector<Endpoint> servers_;
    std::unordered_set<std::uint64_t> seen_;
    std::size_t dropped_ = 0;
    bool complete_ = false;
};

// The value of the first `key` in an info string "\key\value\key\value...",
// or nothing when the key is absent or the string does not start with '\'.
std::optional<std::string_view> FindInfoValue(std::string_view info, std::string_view key);

// The info string of an infoResponse datagram, or nothing for any other datagram.
std::optional<std::string_view> InfoResponseText(Bytes datagram);

struct ServerInfo {
    std::string name;
    std::string version;
    std::uint8_t clients = 0;
    std::uint8_t maxClients = 0;
    std::string map = {};
    std::string gametype = {};
};

// The details of an infoResponse that echoes `challenge`, or nothing.
std::optional<ServerInfo> ParseInfoResponse(Bytes datagram, std::string_view challenge);

// Players of one status answer that are kept; the rest are only counted,
// so that a datagram of ten thousand short lines costs no more memory than
// a full server's.
inline constexpr std::size_t kMaxStatusPlayers = 64;
// Bytes kept of the server's name, its game type and each player's name.
inline constexpr std::size_t kMaxStatusTextBytes = 63;

struct StatusPlayer {
    int score = 0;
    int ping = 0;
    std::string name;
    friend bool operator==(const StatusPlayer&, const StatusPlayer&) = default;
};

struct ServerStatus {
    std::string name;
    std::string gametype;
    // Every player line, also those beyond the kept ones.
    std::size_t playerCount = 0;
    std::uint8_t maxClients = 0;
    // The first kMaxStatusPlayers players, in the order the server gave them.
    std::vector<StatusPlayer> players;
};

// The status of a statusResponse that echoes `challenge`, or nothing. The
// datagram is the header, an info string ended by a line feed, and one line
// per player, `SCORE PING "NAME"` ended by a line feed, as many lines as the
// info string's `clients` says: a datagram cut short anywhere, or one whose
// lines do not add up to its count or do not have that form, is refused as
// a whole. Texts are cut at a UTF-8 boundary to kMaxStatusTextBytes.
std::optional<ServerStatus> ParseStatusResponse(Bytes datagram, std::string_view challenge);

// The length of the longest prefix of `text` that fits in `limit` bytes
// without splitting a UTF-8 character. Bytes that do not form a valid
// sequence (overlong forms, surrogates, beyond U+10FFFF, cut sequences)
// count as characters of their own.
std::size_t Utf8PrefixLength(std::string_view text, std::size_t limit);

// Writes `text` up to its first NUL into `field`, cut to fit with a
// terminating NUL at a UTF-8 character boundary.
void WriteFieldText(std::span<char> field, std::string_view text);

template <std::size_t Width>
void WriteFieldText(char (&field)[Width], std::string_view text)
{
    WriteFieldText(std::span<char>(field, Width), text);
}

// Writes one answered server into a record: each text up to its first NUL,
// cut to fit, with its terminating NUL, and the four Extra bytes; every
// other byte is kept.
void FillRecord(ServerEntry& record, const Endpoint& server, const ServerInfo& info,
    std::uint32_t roundTripMs);

}  // namespace lobbydir
