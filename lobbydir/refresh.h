// SPDX-License-Identifier: LGPL-2.1-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// One refresh over resolved masters and servers to ask directly: the
// socket and deadline side behind both exports. Every wait is bounded by
// an absolute deadline, and the whole refresh by the caller's.
#pragma once

#include "lobbydir/protocol.h"
#include "lobbydir/resolver.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace lobbydir {

using Clock = std::chrono::steady_clock;

// What a refresh does with each answer, in the order they arrive.
class AnswerSink {
public:
    virtual void Write(const Endpoint& server, const ServerInfo& info, std::uint32_t roundTripMs) = 0;

protected:
    ~AnswerSink() = default;
};

struct RefreshPlan {
    // Per master, the addresses it resolved to; nothing when it did not resolve.
    std::vector<std::optional<std::vector<SocketAddressAny>>> masters;
    std::vector<Endpoint> servers;  // asked at once, listed or not
    std::size_t capacity = 0;       // answers wanted
    Clock::time_point deadline;     // of the whole refresh
};

struct AddressOutcome {
    SocketAddressAny address;
    std::int32_t status = LOBBYDIR_ERROR_TIMEOUT;  // 0 when it gave its list
    std::size_t servers = 0;                       // distinct servers it listed
};

struct MasterOutcome {
    std::int32_t status = LOBBYDIR_ERROR_RESOLVE;
    std::size_t servers = 0;  // distinct over its addresses
    std::vector<AddressOutcome> addresses;
};

struct RefreshOutcome {
    // LOBBYDIR_ERROR_NETWORK when there were servers to ask and no socket
    // to ask them from; 0 otherwise.
    std::int32_t failure = 0;
    std::vector<MasterOutcome> masters;
    std::size_t listed = 0;   // distinct over the lists and the plan's servers
    std::size_t asked = 0;
    std::size_t unasked = 0;  // listed, or beyond a list's kept records, and not asked
    std::size_t written = 0;
    std::size_t wakes = 0;    // turns of the wait loop
};

// Asks every address of every master at once and the plan's servers at
// once, merges the lists, asks each new server once as its list completes,
// and hands the answers to `sink` until `capacity` are in, everything is
// done, or the deadline has passed.
RefreshOutcome Refresh(const RefreshPlan& plan, AnswerSink& sink);

// The indexes of `count` items spread evenly over `size` (count < size),
// one in each of `count` equal stretches, at the place `offset` picks.
std::vector<std::size_t> SpreadIndexes(std::size_t size, std::size_t count, std::uint64_t offset);

}  // namespace lobbydir
