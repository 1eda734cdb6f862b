// SPDX-License-Identifier: LGPL-2.1-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Which answered servers fill the records when more answer than there are
// records: the servers a player is likely to join come first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lobbydir {

// What the order looks at in one answered server.
struct RankedServer {
    bool pinned = false;
    int players = 0;
    // 0 when the server gives no maximum: it is never taken for full.
    int maxPlayers = 0;
    std::uint32_t roundTripMs = 0;
};

// The groups in the order they come: pinned servers, whatever their
// players; servers with at least one player and a free slot; empty ones;
// full ones (as many players as the maximum, or more).
enum class RankGroup { Pinned, Playing, Empty, Full };

RankGroup GroupOf(const RankedServer& server);

// The indices of `servers` in the order they fill the records: by group,
// and within a group by round trip, nearest first; servers alike in both
// keep the order they are given in (the order their answers arrived).
std::vector<std::size_t> RankOrder(std::span<const RankedServer> servers);

}  // namespace lobbydir
