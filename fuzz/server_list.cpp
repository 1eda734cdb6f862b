// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Any datagrams as a master's list answer. The input is a run of datagrams,
// each after a two-byte little-endian length (cut short by the end of the
// input), each in an allocation of its own size so that a read beyond it is
// caught. Both kinds of collector read them: the one for getservers answers
// alone, and the one that takes getserversExt answers too, with a small
// limit. A rejected datagram changes nothing; every server kept is one whose
// record stands in the datagram that brought it, is unique and can answer,
// and no more are kept than the limit.
#include "fuzz/check.h"

#include "lobbydir/protocol.h"

#include <algorithm>
#include <span>
#include <unordered_set>
#include <vector>

namespace {

using lobbydir::Endpoint;

std::vector<std::vector<std::uint8_t>> datagramsFrom(std::span<const std::uint8_t> input)
{
    std::vector<std::vector<std::uint8_t>> datagrams;
    while (input.size() >= 2) {
        const std::size_t length = std::min<std::size_t>(input[0] | input[1] << 8, input.size() - 2);
        datagrams.emplace_back(input.begin() + 2, input.begin() + 2 + std::ptrdiff_t(length));
        input = input.subspan(2 + length);
    }
    return datagrams;
}

// The record of a server as the list carries it: a backslash, the address
// and the port, both in network byte order.
std::vector<std::uint8_t> listRecordOf(const Endpoint &server)
{
    return {'\\',
            std::uint8_t(server.address >> 24),
            std::uint8_t(server.address >> 16),
            std::uint8_t(server.address >> 8),
            std::uint8_t(server.address),
            std::uint8_t(server.port >> 8),
            std::uint8_t(server.port)};
}

bool carries(const std::vector<std::uint8_t> &datagram, const Endpoint &server)
{
    const std::vector<std::uint8_t> record = listRecordOf(server);
    return std::search(datagram.begin(), datagram.end(), record.begin(), record.end()) != datagram.end();
}

void checkServers(const std::vector<Endpoint> &servers, std::size_t limit)
{
    FUZZ_CHECK(servers.size() <= limit);
    std::unordered_set<std::uint64_t> seen;
    for (const Endpoint &server : servers) {
        FUZZ_CHECK(server.port != 0);
        FUZZ_CHECK(lobbydir::CanAnswer(server));
        FUZZ_CHECK(seen.insert(lobbydir::EndpointKey(server)).second);
    }
}

void checkCollector(lobbydir::ServerListCollector collector, std::size_t limit,
    const std::vector<std::vector<std::uint8_t>> &datagrams)
{
    for (const std::vector<std::uint8_t> &datagram : datagrams) {
        const std::vector<Endpoint> before = collector.Servers();
        const bool wasComplete = collector.Complete();
        const std::size_t wasDropped = collector.Dropped();
        if (collector.Add(datagram) == lobbydir::ServerListCollector::Outcome::Rejected) {
            FUZZ_CHECK(collector.Servers() == before);
            FUZZ_CHECK(collector.Complete() == wasComplete);
            FUZZ_CHECK(collector.Dropped() == wasDropped);
            continue;
        }
        const std::vector<Endpoint> &after = collector.Servers();
        FUZZ_CHECK(after.size() >= before.size() && std::equal(before.begin(), before.end(), after.begin()));
        for (std::size_t i = before.size(); i < after.size(); ++i)
            FUZZ_CHECK(carries(datagram, after[i]));
        FUZZ_CHECK(collector.Dropped() == wasDropped || after.size() == limit);
        checkServers(after, limit);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto datagrams = datagramsFrom({data, size});
    checkCollector(lobbydir::ServerListCollector(), lobbydir::kMaxListedServers, datagrams);
    constexpr std::size_t kSmallLimit = 8;
    checkCollector(lobbydir::ServerListCollector(lobbydir::ServerListCollector::Answers::PlainAndExtended, kSmallLimit),
        kSmallLimit, datagrams);
    return 0;
}
