// SPDX-License-Identifier: LGPL-2.1-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "lobbydir/resolver.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace lobbydir {
namespace {

using Clock = std::chrono::steady_clock;
using Addresses = std::vector<SocketAddressAny>;

// Relies on `IsPortText` having passed the text. When nothing parses, `number` keeps its 0.
std::uint16_t PortNumber(std::string_view port)
{
    std::uint16_t number = 0;
    std::from_chars(port.data(), port.data() + port.size(), number);
    return number;
}

// Anything that isn't AF_INET is read as IPv6, so callers must pass one of those two families, as
// `AddressesOf` does.
bool HasPort(const SocketAddressAny& address)
{
    if (address.Family() == AF_INET)
        return reinterpret_cast<const sockaddr_in*>(&address.storage)->sin_port != 0;
    return reinterpret_cast<const sockaddr_in6*>(&address.storage)->sin6_port != 0;
}

// The lookups of one call report to this board. Every lookup holds a share
// of it, so a notice that comes after the call has stopped waiting still
// finds it; the call itself waits here, never in gai_suspend, which leaves
// a pointer to its own stack frame with a request that finished while it
// was returning.
struct DoneBoard {
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t done = 0;
};

// An asynchronous lookup outlives the call that gave up waiting for it: the
// caller and the completion notice each hold one share, and the last one
// to let go frees it.
struct Lookup {
    std::string host;
    std::string port;
    std::shared_ptr<DoneBoard> board;
    addrinfo hints{};
    gaicb request{};
    bool done = false;  // under board->mutex
    std::atomic<int> shares{2};
};

void Release(Lookup* lookup)
{
    // `fetch_sub` returns the count before the subtraction, so 1 means this was the last share.
    // The acquire-release order makes the other holder's work on the lookup visible before it is
    // freed.
    if (lookup->shares.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    if (lookup->request.ar_result)
        freeaddrinfo(lookup->request.ar_result);
    delete lookup;
}

void OnLookupDone(sigval value)
{
    auto* lookup = static_cast<Lookup*>(value.sival_ptr);
    {
        const std::lock_guard lock(lookup->board->mutex);
        lookup->done = true;
        ++lookup->board->done;
    }
    lookup->board->changed.notify_all();
    Release(lookup);
}

Lookup* StartLookup(const char* host, const char* port, int family, const std::shared_ptr<DoneBoard>& board)
{
    auto* lookup = new Lookup{host, port, board};
    lookup->hints.ai_family = family;
    lookup->hints.ai_socktype = SOCK_DGRAM;
    lookup->hints.ai_flags = AI_NUMERICSERV;
    lookup->request.ar_name = lookup->host.c_str();
    lookup->request.ar_service = lookup->port.c_str();
    lookup->request.ar_request = &lookup->hints;
    gaicb* requests[] = {&lookup->request};
    sigevent notice{};
    notice.sigev_notify = SIGEV_THREAD;
    notice.sigev_notify_function = OnLookupDone;
    notice.sigev_value.sival_ptr = lookup;
    if (getaddrinfo_a(GAI_NOWAIT, requests, 1, &notice) != 0) {
        delete lookup;
        return nullptr;
    }
    return lookup;
}

// Waits until every lookup has been noticed done or the deadline has
// passed; then takes the result of each one that is done. Those still under
// way are left to free themselves when their notice comes.
void CollectLookups(const std::vector<Lookup*>& lookups, DoneBoard& board, std::span<const LookupQuestion> questions,
    Clock::time_point deadline, std::vector<std::optional<Addresses>>& resolved)
{
    const auto started = static_cast<std::size_t>(std::count_if(lookups.begin(), lookups.end(),
        [](const Lookup* lookup) { return lookup != nullptr; }));
    std::unique_lock lock(board.mutex);
    board.changed.wait_until(lock, deadline, [&] { return board.done == started; });
    for (std::size_t i = 0; i < lookups.size(); ++i) {
        Lookup* lookup = lookups[i];
        if (!lookup || !lookup->done)
            continue;
        if (gai_error(&lookup->request) == 0) {
            Addresses addresses = AddressesOf(lookup->request.ar_result, questions[i].limit);
            if (!addresses.empty())
                resolved[i] = std::move(addresses);
        }
    }
}

}  // namespace

// The address and the port text, which IsPortText has checked, make the
// socket address directly.
std::optional<SocketAddressAny> NumericAddress(const char* host, const char* port, int family)
{
    sockaddr_in v4{};
    if (inet_pton(AF_INET, host, &v4.sin_addr) == 1) {
        v4.sin_family = AF_INET;
        v4.sin_port = htons(PortNumber(port));
        return AnyOf(v4);
    }
    sockaddr_in6 v6{};
    if (family == AF_UNSPEC && inet_pton(AF_INET6, host, &v6.sin6_addr) == 1) {
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(PortNumber(port));
        return AnyOf(v6);
    }
    return std::nullopt;
}

// Copies the usable entries out of the resolver's list, so the result outlives `freeaddrinfo`. The
// resolver's order is kept, and `limit` counts kept addresses, not entries looked at: with a limit
// of 2, the list A, A, B gives A, B.
Addresses AddressesOf(const addrinfo* list, std::size_t limit)
{
    Addresses addresses;
    for (const addrinfo* entry = list; entry && addresses.size() < limit; entry = entry->ai_next) {
        const bool v4 = entry->ai_family == AF_INET && entry->ai_addrlen >= sizeof(sockaddr_in);
        const bool v6 = entry->ai_family == AF_INET6 && entry->ai_addrlen >= sizeof(sockaddr_in6);
        if (!v4 && !v6)
            continue;
        SocketAddressAny address;
        address.length = v4 ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
        std::memcpy(&address.storage, entry->ai_addr, address.length);
        if (HasPort(address) && std::find(addresses.begin(), addresses.end(), address) == addresses.end())
            addresses.push_back(address);
    }
    return addresses;
}

// Comparing lengths first keeps IPv4 and IPv6 addresses apart and bounds the bytes compared. The
// port is among those bytes, so one host on two ports is two addresses.
bool operator==(const SocketAddressAny& a, const SocketAddressAny& b)
{
    return a.length == b.length && std::memcmp(&a.storage, &b.storage, a.length) == 0;
}

SocketAddressAny AnyOf(const sockaddr_in& address)
{
    SocketAddressAny any;
    std::memcpy(&any.storage, &address, sizeof address);
    any.length = sizeof address;
    return any;
}

SocketAddressAny AnyOf(const sockaddr_in6& address)
{
    SocketAddressAny any;
    std::memcpy(&any.storage, &address, sizeof address);
    any.length = sizeof address;
    return any;
}

// getaddrinfo alone would take "99999" and quietly wrap it to another port.
bool IsPortText(const char* text)
{
    if (!text)
        return false;
    const std::string_view port(text);
    std::uint16_t number = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    // Each test rejects something different: "99999" sets the range error, "80x" stops before the
    // end, and "0" parses but is no usable port.
    return !port.empty() && error == std::errc() && end == port.data() + port.size() && number != 0;
}

std::vector<std::optional<Addresses>> ResolveEach(std::span<const LookupQuestion> questions, Clock::time_point deadline)
{
    std::vector<std::optional<Addresses>> resolved(questions.size());
    std::vector<Lookup*> lookups(questions.size(), nullptr);
    const auto board = std::make_shared<DoneBoard>();
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const auto& [text, family, limit] = questions[i];
        if (!text.host || !*text.host || !IsPortText(text.port) || limit == 0)
            continue;
        if (const auto numeric = NumericAddress(text.host, text.port, family))
            resolved[i] = Addresses{*numeric};
        else
            lookups[i] = StartLookup(text.host, text.port, family, board);
    }
    CollectLookups(lookups, *board, questions, deadline, resolved);
    for (Lookup* lookup : lookups) {
        if (lookup)
            Release(lookup);
    }
    return resolved;
}

std::vector<std::optional<Addresses>> ResolveAll(std::span<const HostPortText> texts, int family, std::size_t limit,
    Clock::time_point deadline)
{
    std::vector<LookupQuestion> questions;
    questions.reserve(texts.size());
    for (const HostPortText& text : texts)
        questions.push_back({text, family, limit});
    return ResolveEach(questions, deadline);
}

std::optional<sockaddr_in> ResolveIPv4(const char* host, const char* port, Clock::time_point deadline)
{
    const HostPortText text{host, port};
    // AF_INET with a limit of 1 means a filled slot holds exactly one IPv4 address, which makes
    // `front()` and the fixed-size copy below valid.
    const auto resolved = ResolveAll({&text, 1}, AF_INET, 1, deadline);
    if (!resolved[0])
        return std::nullopt;
    sockaddr_in address;
    std::memcpy(&address, &resolved[0]->front().storage, sizeof address);
    return address;
}

}  // namespace lobbydir
