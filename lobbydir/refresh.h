// SPDX-License-Identifier: LGPL-2.1-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// One refresh over resolved masters and servers to ask directly: the
// socket and deadline side behind both exports. Every wait is bounded by
// an absolute deadline, and the whole refresh by the caller's.
#pragma once

#include "lobbydir/protocol.h"
#include "lobbydir/ranking.h"
#include "lobbydir/resolver.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace lobbydir {

using Clock = std::chrono::steady_clock;

// What a ranked refresh learnt of a chosen server beyond its getinfo answer.
struct ChosenDetail {
    std::optional<std::size_t> askedAs;  // its place in the plan's servers
    RankGroup group = RankGroup::Empty;
    std::optional<ServerStatus> status;  // for the first kStatusAsked chosen, when it answered
};

// What a refresh does with each answer it takes: in the order they arrive,
// or, in a ranked refresh, in the order of the choice once it is made.
class AnswerSink {
public:
    virtual void Write(const Endpoint& server, const ServerInfo& info, std::uint32_t roundTripMs) = 0;
    // A ranked refresh calls this after each Write.
    virtual void Describe(const ChosenDetail&) {}

protected:
    ~AnswerSink() = default;
};

// How the answers fill the capacity: the first to answer, in the order they
// arrive; or by rank (ranking.h) among the answers the refresh waits for,
// and the first kStatusAsked chosen are asked getstatus.
enum class Choice { FirstToAnswer, Ranked };

// The chosen servers a ranked refresh asks getstatus.
inline constexpr std::size_t kStatusAsked = LOBBYDIR_RECORD_COUNT;

struct RefreshPlan {
    // Per master, the addresses it resolved to; nothing when it did not resolve.
    std::vector<std::optional<std::vector<SocketAddressAny>>> masters;
    std::vector<Endpoint> servers;  // asked at once, listed or not
    std::size_t pinnedCount = 0;    // the first of `servers` that are pinned
    std::size_t capacity = 0;       // answers wanted
    Choice choice = Choice::FirstToAnswer;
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
    std::size_t answered = 0;  // servers that answered getinfo, also beyond the capacity
    std::size_t written = 0;
    std::size_t wakes = 0;    // turns of the wait loop
};

// Asks every address of every master at once and the plan's servers at
// once, merges the lists, asks each new server once as its list completes,
// and hands the answers to `sink` until `capacity` are in, everything is
// done, or the deadline has passed. A ranked refresh reads answers beyond
// the capacity until the choice can no longer change (every server that
// could still come before the last one chosen has had the time to answer),
// or for a settling time after the capacity-th answer, meanwhile asking
// getstatus of each server its answer puts among the best so far; it then
// waits a short while for the chosen servers' status answers still out and
// hands them on in the order chosen.
RefreshOutcome Refresh(const RefreshPlan& plan, AnswerSink& sink);

// The indexes of `count` items spread evenly over `size` (count < size),
// one in each of `count` equal stretches, at the place `offset` picks.
std::vector<std::size_t> SpreadIndexes(std::size_t size, std::size_t count, std::uint64_t offset);

}  // namespace lobbydir
