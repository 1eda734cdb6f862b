// SPDX-License-Identifier: LGPL-2.1-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "lobbydir/ranking.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace lobbydir {

RankGroup GroupOf(const RankedServer& server)
{
    if (server.pinned)
        return RankGroup::Pinned;
    // Without the first test, a server with 0 players and no maximum would be Full instead of
    // Empty.
    if (server.maxPlayers > 0 && server.players >= server.maxPlayers)
        return RankGroup::Full;
    return server.players > 0 ? RankGroup::Playing : RankGroup::Empty;
}

std::vector<std::size_t> RankOrder(std::span<const RankedServer> servers)
{
    std::vector<std::size_t> order(servers.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Groups compare by their declaration order in RankGroup, so Playing at 90 ms precedes Empty
    // at 10 ms.
    const auto key = [&](std::size_t index) {
        return std::tuple(GroupOf(servers[index]), servers[index].roundTripMs);
    };
    // Stability over the ascending indices matches BestKey in refresh.cpp, which breaks ties by
    // answer index.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
    return order;
}

}  // namespace lobbydir
