// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The emulated master: registration by heartbeat and challenge round trip,
// and list answers split over datagrams as dpmaster does. Pure logic over
// datagrams and a clock, so the event loop only moves bytes.
#pragma once

#include "lobbydir/protocol.h"

#include <chrono>
#include <iosfwd>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace emu {

using Clock = std::chrono::steady_clock;

struct Datagram {
    lobbydir::Endpoint to;
    std::string bytes;
};

// The list queries a master answers; the others get no answer at all.
enum class ListQueries { Both, PlainOnly, ExtendedOnly };

// How a master lists, beyond what its registrations say.
struct ListingOptions {
    ListQueries answers = ListQueries::Both;
    std::size_t recordsPerDatagram = 196;
    // Listed ahead of the registered servers, in this order, whatever the
    // query's filters: servers of other masters, or addresses where nothing
    // answers.
    std::vector<lobbydir::Endpoint> extra;
};

class MasterServer {
public:
    // An empty `acceptedGames` accepts every game. Refused messages are
    // explained on `log` unless it is null.
    MasterServer(std::set<std::string> acceptedGames, std::uint32_t seed, std::ostream* log,
        ListingOptions listing = {});

    std::vector<Datagram> Handle(const lobbydir::Endpoint& from, lobbydir::Bytes datagram, Clock::time_point now);
    // The answer to a list query that came from a client over IPv6, which
    // can only ask for the list; nothing for any other datagram.
    std::vector<std::string> HandleListQueryOnly(lobbydir::Bytes datagram);
    void Expire(Clock::time_point now);
    bool IsListed(const lobbydir::Endpoint& server) const;

private:
    enum class Occupancy { Empty, Occupied, Full };
    struct Registration {
        lobbydir::Endpoint address;
        bool listed = false;
        Clock::time_point expires;
        std::string challenge;
        Clock::time_point challengeTime;
        std::string game;
        long protocol = 0;
        std::string gametype;
        Occupancy occupancy = Occupancy::Empty;
    };
    struct ListFilter {
        std::string game;
        long protocol = 0;
        bool empty = false;
        bool full = false;
        bool ipv4 = true;
        std::optional<std::string> gametype;
    };

    std::vector<Datagram> HandleHeartbeat(const lobbydir::Endpoint& from, std::string_view arguments, Clock::time_point now);
    void HandleInfoResponse(const lobbydir::Endpoint& from, std::string_view info, Clock::time_point now);
    std::vector<std::string> HandleListQuery(std::string_view arguments, std::string_view header);
    std::optional<std::vector<std::string>> ListQueryAnswer(lobbydir::Bytes datagram);
    std::vector<lobbydir::Endpoint> MatchingServers(const ListFilter& filter);
    bool Accepts(const std::string& game) const;
    Registration* Find(const lobbydir::Endpoint& address);
    std::string NewChallenge();
    void Log(const lobbydir::Endpoint& from, std::string_view what) const;

    std::set<std::string> acceptedGames_;
    std::vector<Registration> registrations_;
    std::mt19937 random_;
    std::ostream* log_;
    ListingOptions listing_;
};

// The list answer datagrams for `servers`: at most `perDatagram` records in
// each but the last, at most one fewer and the end mark in the last one.
std::vector<std::string> ListResponseDatagrams(std::string_view header, const std::vector<lobbydir::Endpoint>& servers,
    std::size_t perDatagram = 196);

}  // namespace emu
