// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The resolver's asynchronous lookups. The host texts are loopback in the
// shorthand forms that inet_pton refuses and getaddrinfo reads as numbers
// itself, so every one goes through getaddrinfo_a's worker threads and its
// completion notices without asking any name server.
#include "lobbydir/resolver.h"

#include <QtTest>

#include <arpa/inet.h>

#include <vector>

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

const std::vector<lobbydir::HostPortText> kShorthandLoopbacks = {
    {"127.1", "28910"},
    {"2130706433", "28911"},
    {"0x7f000001", "28912"},
    {"127.0.1", "28913"},
    {"017700000001", "28914"},
};

std::uint16_t PortOf(const lobbydir::SocketAddressAny& address)
{
    return ntohs(reinterpret_cast<const sockaddr_in*>(address.Get())->sin_port);
}

std::uint32_t IPv4Of(const lobbydir::SocketAddressAny& address)
{
    return ntohl(reinterpret_cast<const sockaddr_in*>(address.Get())->sin_addr.s_addr);
}

}  // namespace

class TestResolver : public QObject {
    Q_OBJECT
private slots:
    void severalNamesAtOnceManyTimes();
    void lookupsAbandonedAtTheDeadline();
};

// Each call looks up every name at once and waits for all of them; the
// notices of one call must be done with its memory before the next call
// reuses it. AddressSanitizer sees any notice that writes where a call
// that has returned used to be.
void TestResolver::severalNamesAtOnceManyTimes()
{
    for (int round = 0; round < 200; ++round) {
        const auto resolved = lobbydir::ResolveAll(kShorthandLoopbacks, AF_UNSPEC, 8, Clock::now() + 10s);
        QCOMPARE(resolved.size(), kShorthandLoopbacks.size());
        for (std::size_t i = 0; i < resolved.size(); ++i) {
            QVERIFY2(resolved[i].has_value(), kShorthandLoopbacks[i].host);
            QCOMPARE(resolved[i]->size(), 1u);
            QCOMPARE(resolved[i]->front().Family(), AF_INET);
            QCOMPARE(IPv4Of(resolved[i]->front()), 0x7F000001u);
            QCOMPARE(PortOf(resolved[i]->front()), std::uint16_t(28910 + i));
        }
    }
}

// A call whose time is up returns at once, leaving its lookups running;
// their notices come after it has returned and must find what they touch.
void TestResolver::lookupsAbandonedAtTheDeadline()
{
    for (int round = 0; round < 200; ++round) {
        const auto resolved = lobbydir::ResolveAll(kShorthandLoopbacks, AF_UNSPEC, 8, Clock::now());
        QCOMPARE(resolved.size(), kShorthandLoopbacks.size());
    }
    const auto resolved = lobbydir::ResolveAll(kShorthandLoopbacks, AF_INET, 8, Clock::now() + 10s);
    for (const auto& addresses : resolved)
        QVERIFY(addresses.has_value());
}

QTEST_GUILESS_MAIN(TestResolver)
#include "tst_resolver.moc"
