// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "tools/master_server.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ostream>

namespace emu {
namespace {

using lobbydir::Endpoint;
using lobbydir::kPacketPrefix;
using namespace std::chrono_literals;

// Keeps a table of game servers that have answered a challenge and serves list queries from it. A
// heartbeat creates a short-lived entry and is answered with a getinfo carrying a challenge; an
// infoResponse from the same address that echoes it in time marks the entry as listed. List
// queries filter the listed entries and pack them into datagrams. These steps share
// registrations_, searched by address, and random_, which feeds both the challenges and the list
// order. Time comes in as `now`, and entries leave the table only when the caller runs Expire.
constexpr auto kProvisionalLifetime = 2s;
constexpr auto kChallengeLifetime = 2s;
constexpr auto kListedLifetime = 15min;
constexpr std::size_t kMaxServers = 4096;
constexpr std::size_t kMaxInfoLength = 255;
constexpr std::size_t kMaxGameNameLength = 63;
constexpr std::size_t kMaxGametypeLength = 31;
// The explicit length keeps the three zero bytes; a view made from the literal alone would end
// after "\EOT", at 4 bytes instead of 7.
constexpr std::string_view kEndMark{"\\EOT\0\0\0", 7};

// Info values as the master reads them: longer than 255 counts as missing.
std::optional<std::string_view> MasterInfoValue(std::string_view info, std::string_view key)
{
    // A value of 255 characters is kept, one of 256 is dropped. What that means is up to the
    // caller: an overlong gametype falls back to "0", an overlong protocol refuses the server.
    const auto value = lobbydir::FindInfoValue(info, key);
    if (value && value->size() > kMaxInfoLength)
        return std::nullopt;
    return value;
}

// C strtol with base 0 over the whole text: "0x1A" is hex, "010" octal.
std::optional<long> WholeInteger(std::string_view text)
{
    const std::string copy(text);
    char* end = nullptr;
    const long value = std::strtol(copy.c_str(), &end, 0);
    // An empty text must be ruled out separately, because strtol then also stops at the terminator
    // and returns 0. "12x" fails because `end` points at the x. A number out of range comes back
    // as the nearest limit of long.
    if (copy.empty() || *end != '\0')
        return std::nullopt;
    return value;
}

bool IsSpace(char c)
{
    // The cast is needed because isspace is undefined for negative char values other than EOF, and
    // bytes from the network can be above 127.
    return std::isspace(static_cast<unsigned char>(c));
}

bool HasWhitespace(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), IsSpace);
}

// The word at the start of `text`, as scanf's "%63s" reads it.
std::string_view FirstWord(std::string_view text, std::size_t limit)
{
    const auto end = std::find_if(text.begin(), text.end(), IsSpace);
    return text.substr(0, std::min<std::size_t>(end - text.begin(), limit));
}

// A missing value and a text without a leading number both become 0, which callers cannot tell
// apart from a real "0".
int AtoI(std::optional<std::string_view> value)
{
    return value ? std::atoi(std::string(*value).c_str()) : 0;
}

// The words are views into `text`, so its storage must outlive them. Runs of spaces yield no empty
// words: "a  b" gives "a" and "b".
std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const std::size_t end = text.find(' ');
        if (end != 0)
            words.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return words;
}

bool IsAllDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

std::optional<std::string_view> GametypeShorthand(std::string_view word)
{
    constexpr std::pair<std::string_view, std::string_view> kShorthands[] = {
        {"ffa", "0"}, {"tourney", "1"}, {"team", "3"}, {"ctf", "4"}};
    for (const auto& [name, gametype] : kShorthands) {
        if (word == name)
            return gametype;
    }
    return std::nullopt;
}

// Seven bytes: a backslash, the address from its highest byte down, then the port, high byte
// first. Address 0x7F000001 with port 26000 (0x6590) becomes 7F 00 00 01 65 90 after the
// backslash.
std::string EncodeRecord(const Endpoint& server)
{
    std::string record = "\\";
    for (int shift = 24; shift >= 0; shift -= 8)
        record += static_cast<char>((server.address >> shift) & 0xFF);
    record += static_cast<char>(server.port >> 8);
    record += static_cast<char>(server.port & 0xFF);
    return record;
}

}  // namespace

std::vector<std::string> ListResponseDatagrams(std::string_view header, const std::vector<Endpoint>& servers,
    std::size_t perDatagram)
{
    std::vector<std::string> datagrams;
    std::size_t next = 0;
    for (;;) {
        std::string datagram(header);
        const std::size_t count = std::min(servers.size() - next, perDatagram);
        for (std::size_t i = 0; i < count; ++i)
            datagram += EncodeRecord(servers[next + i]);
        next += count;
        // Only a datagram with room left may carry the end mark. With 196 per datagram, 392
        // servers fill two datagrams and a third holds just the header and the mark; an empty list
        // gives that one alone. `perDatagram` must be at least 1, or no count is ever below it and
        // the loop does not end.
        const bool last = count < perDatagram;
        if (last)
            datagram += kEndMark;
        datagrams.push_back(std::move(datagram));
        if (last)
            return datagrams;
    }
}

// The same seed and the same sequence of calls give the same challenges and list rotations. `log`
// is kept as a plain pointer, so the stream must outlive this object.
MasterServer::MasterServer(std::set<std::string> acceptedGames, std::uint32_t seed, std::ostream* log,
    ListingOptions listing)
    : acceptedGames_(std::move(acceptedGames)), random_(seed), log_(log), listing_(std::move(listing))
{
}

void MasterServer::Log(const Endpoint& from, std::string_view what) const
{
    if (log_)
        *log_ << "master: " << lobbydir::EndpointAddressText(from) << ':' << from.port << ' ' << what << std::endl;
}

std::vector<Datagram> MasterServer::Handle(const Endpoint& from, lobbydir::Bytes datagram, Clock::time_point now)
{
    std::string_view text(reinterpret_cast<const char*>(datagram.data()), datagram.size());
    if (from.port == 0 || text.size() < 5 || !text.starts_with(kPacketPrefix))
        return {};
    text.remove_prefix(kPacketPrefix.size());
    if (text.starts_with("heartbeat "))
        return HandleHeartbeat(from, text.substr(10), now);
    // An infoResponse gets no reply; its only effects are on the registration and the log.
    if (text.starts_with("infoResponse\n")) {
        HandleInfoResponse(from, text.substr(13), now);
        return {};
    }
    std::vector<Datagram> answers;
    if (auto list = ListQueryAnswer(datagram)) {
        for (std::string& bytes : *list)
            answers.push_back({from, std::move(bytes)});
    }
    return answers;
}

// Heartbeats and info responses are not dispatched here, so this path cannot change a
// registration. The prefix must be checked first, because ListQueryAnswer removes it without
// looking.
std::vector<std::string> MasterServer::HandleListQueryOnly(lobbydir::Bytes datagram)
{
    std::string_view text(reinterpret_cast<const char*>(datagram.data()), datagram.size());
    if (text.size() < 5 || !text.starts_with(kPacketPrefix))
        return {};
    return ListQueryAnswer(datagram).value_or(std::vector<std::string>{});
}

// The answer to a getservers or getserversExt datagram that this master
// answers, or nothing for any other datagram.
std::optional<std::vector<std::string>> MasterServer::ListQueryAnswer(lobbydir::Bytes datagram)
{
    std::string_view text(reinterpret_cast<const char*>(datagram.data()), datagram.size());
    text.remove_prefix(kPacketPrefix.size());
    // The space in each command keeps "getservers " from matching an extended query, so the two
    // tests do not depend on their order.
    if (text.starts_with("getserversExt ")) {
        if (listing_.answers == ListQueries::PlainOnly)
            return std::nullopt;
        return HandleListQuery(text.substr(14), "getserversExtResponse");
    }
    if (text.starts_with("getservers ")) {
        if (listing_.answers == ListQueries::ExtendedOnly)
            return std::nullopt;
        return HandleListQuery(text.substr(11), "getserversResponse");
    }
    return std::nullopt;
}

std::vector<Datagram> MasterServer::HandleHeartbeat(const Endpoint& from, std::string_view arguments, Clock::time_point now)
{
    const std::string_view tag = FirstWord(arguments, kMaxGameNameLength);
    if (tag != "DarkPlaces") {
        Log(from, "heartbeat \"" + std::string(tag) + "\" is unknown");
        return {};
    }
    // The lookup comes before the size limit, so a full table still serves the addresses it knows
    // and turns away only new ones.
    Registration* entry = Find(from);
    if (!entry) {
        if (registrations_.size() >= kMaxServers)
            return {};
        entry = &registrations_.emplace_back();
        entry->address = from;
        // Set only on creation: further heartbeats do not prolong a provisional entry, only an
        // accepted infoResponse does.
        entry->expires = now + kProvisionalLifetime;
    }
    // A heartbeat repeated within 2 s gets the same challenge again, so a reply to the earlier
    // getinfo stays valid. The challenge's time is not renewed either, so its window still counts
    // from the first sending.
    if (entry->challenge.empty() || now - entry->challengeTime > kChallengeLifetime) {
        entry->challenge = NewChallenge();
        entry->challengeTime = now;
    }
    return {{from, std::string(kPacketPrefix) + "getinfo " + entry->challenge}};
}

// All checks come before the first write to the entry. A refused response therefore leaves a
// listed server as it was, with its old expiry.
void MasterServer::HandleInfoResponse(const Endpoint& from, std::string_view info, Clock::time_point now)
{
    Registration* entry = Find(from);
    if (!entry || entry->challenge.empty()) {
        Log(from, "infoResponse from unknown server");
        return;
    }
    if (now - entry->challengeTime > kChallengeLifetime) {
        Log(from, "obsolete challenge");
        return;
    }
    // A missing or overlong challenge is an empty optional, which never equals a filled one, so it
    // is refused here as well.
    if (MasterInfoValue(info, "challenge") != std::optional<std::string_view>(entry->challenge)) {
        Log(from, "invalid challenge");
        return;
    }
    const auto protocolText = MasterInfoValue(info, "protocol");
    const auto protocol = protocolText ? WholeInteger(*protocolText) : std::nullopt;
    if (!protocol) {
        Log(from, protocolText ? "invalid protocol value: " + std::string(*protocolText) : "no protocol value");
        return;
    }
    const std::string_view gametype = MasterInfoValue(info, "gametype").value_or("0");
    if (HasWhitespace(gametype)) {
        Log(from, "game type contains whitespaces");
        return;
    }
    // Missing, non-numeric and zero values all end up as 0 and are refused alike.
    const int maxClients = AtoI(MasterInfoValue(info, "sv_maxclients"));
    if (maxClients == 0) {
        Log(from, "sv_maxclients = 0");
        return;
    }
    const auto clientsText = MasterInfoValue(info, "clients");
    if (!clientsText) {
        Log(from, "no \"clients\" value");
        return;
    }
    const auto game = MasterInfoValue(info, "gamename");
    if (!game || game->empty() || HasWhitespace(*game)) {
        Log(from, !game ? "no game name" : game->empty() ? "game name is void" : "game name contains whitespaces");
        return;
    }
    // The name is cut to 63 characters before the check, so the accepted set is compared with the
    // same text that is stored and later matched against queries.
    const std::string gameName(game->substr(0, kMaxGameNameLength));
    if (!Accepts(gameName)) {
        Log(from, "game \"" + gameName + "\" is not accepted");
        return;
    }
    const int clients = AtoI(clientsText);
    entry->listed = true;
    entry->expires = now + kListedLifetime;
    entry->game = gameName;
    entry->protocol = *protocol;
    entry->gametype = std::string(gametype.substr(0, kMaxGametypeLength));
    // With 16 slots, 0 clients is Empty, 5 is Occupied and 16 is Full. List queries leave out
    // Empty and Full servers unless asked for them.
    entry->occupancy = clients == 0 ? Occupancy::Empty : clients == maxClients ? Occupancy::Full : Occupancy::Occupied;
}

// The first word is the game, the second the protocol, the rest are options in any order. An empty
// result means that no datagram is sent, which differs from a list without servers.
std::vector<std::string> MasterServer::HandleListQuery(std::string_view arguments, std::string_view header)
{
    const auto words = Words(arguments);
    if (words.size() < 2)
        return {};
    const std::string responseHeader = std::string(kPacketPrefix) + std::string(header);
    if (IsAllDigits(words[0])) {
        // The short form of the built-in games carries no game name; no
        // game of ours can match it.
        Log({}, "unknown game, " + std::string(words[0]));
        // An empty server list always makes exactly one datagram, so front() exists and holds the
        // header and the end mark.
        return {ListResponseDatagrams(responseHeader, {}).front()};
    }
    ListFilter filter;
    filter.game = std::string(words[0]);
    const auto protocol = WholeInteger(words[1]);
    if (!protocol || !Accepts(filter.game))
        return {};
    filter.protocol = *protocol;
    bool ipv4Asked = false;
    bool ipv6Asked = false;
    // Unknown options are ignored, and if several name a game type, the last one wins.
    for (std::size_t i = 2; i < words.size(); ++i) {
        const std::string_view word = words[i];
        if (word == "empty")
            filter.empty = true;
        else if (word == "full")
            filter.full = true;
        else if (word == "ipv4")
            ipv4Asked = true;
        else if (word == "ipv6")
            ipv6Asked = true;
        else if (word.starts_with("gametype="))
            filter.gametype = std::string(word.substr(9));
        else if (const auto gametype = GametypeShorthand(word))
            filter.gametype = std::string(*gametype);
    }
    // A plain query always means IPv4. An extended one does unless it names only "ipv6"; then the
    // answer has no servers, not even the extra ones, just the end mark.
    filter.ipv4 = header == "getserversResponse" || ipv4Asked || !ipv6Asked;
    std::vector<Endpoint> servers = filter.ipv4 ? listing_.extra : std::vector<Endpoint>{};
    const std::vector<Endpoint> registered = MatchingServers(filter);
    // The extra servers go in front after the registered ones have been rotated, so they keep
    // their configured order.
    servers.insert(servers.end(), registered.begin(), registered.end());
    return ListResponseDatagrams(responseHeader, servers, listing_.recordsPerDatagram);
}

// The listed servers that pass the filter, starting at a random slot as
// dpmaster does, so that no client may rely on the order.
std::vector<Endpoint> MasterServer::MatchingServers(const ListFilter& filter)
{
    std::vector<Endpoint> servers;
    if (!filter.ipv4)
        return servers;
    for (const Registration& entry : registrations_) {
        const bool shown = entry.listed && entry.game == filter.game && entry.protocol == filter.protocol
            && (entry.occupancy != Occupancy::Empty || filter.empty)
            && (entry.occupancy != Occupancy::Full || filter.full)
            && (!filter.gametype || *filter.gametype == entry.gametype);
        if (shown)
            servers.push_back(entry.address);
    }
    // The check avoids a remainder by zero. Rotation changes only the starting point: for A, B, C
    // and a draw of 4, 4 % 3 is 1 and the result is B, C, A.
    if (!servers.empty())
        std::rotate(servers.begin(), servers.begin() + random_() % servers.size(), servers.end());
    return servers;
}

// An entry goes at the very moment it expires. IsListed and the list queries do not look at the
// time, so an overdue entry counts until this has run.
void MasterServer::Expire(Clock::time_point now)
{
    std::erase_if(registrations_, [now](const Registration& entry) { return entry.expires <= now; });
}

bool MasterServer::IsListed(const Endpoint& server) const
{
    return std::any_of(registrations_.begin(), registrations_.end(),
        [&server](const Registration& entry) { return entry.listed && entry.address == server; });
}

bool MasterServer::Accepts(const std::string& game) const
{
    return acceptedGames_.empty() || acceptedGames_.contains(game);
}

// The pointer is good only until registrations_ grows or shrinks, as both can move the entries.
// Null means the address is unknown.
MasterServer::Registration* MasterServer::Find(const Endpoint& address)
{
    const auto found = std::find_if(registrations_.begin(), registrations_.end(),
        [&address](const Registration& entry) { return entry.address == address; });
    return found == registrations_.end() ? nullptr : &*found;
}

// Each byte takes the low 8 bits of one draw. The draws come from the engine that also rotates the
// lists, so with a fixed seed the list queries answered before affect the next challenge.
std::string MasterServer::NewChallenge()
{
    std::array<std::uint8_t, lobbydir::kMaxChallengeLength + 1> bytes;
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(random_());
    return lobbydir::MakeChallenge(bytes);
}

}  // namespace emu
