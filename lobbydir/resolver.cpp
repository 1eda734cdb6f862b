// SPDX-License-Identifier: LGPL-2.1-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "lobbydir/resolver.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <signal.h>

#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace lobbydir {
namespace {

using Clock = std::chrono::steady_clock;

addrinfo IPv4DatagramHints(int flags)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_flags = flags | AI_NUMERICSERV;
    return hints;
}

std::optional<sockaddr_in> FirstAddress(const addrinfo* list)
{
    for (const addrinfo* entry = list; entry; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET || entry->ai_addrlen < sizeof(sockaddr_in))
            continue;
        sockaddr_in address;
        std::memcpy(&address, entry->ai_addr, sizeof address);
        if (address.sin_port != 0)
            return address;
    }
    return std::nullopt;
}

// A dotted IPv4 address needs no lookup: the address and the port text,
// which IsPortText has checked, make the socket address directly.
std::optional<sockaddr_in> ResolveNumeric(const in_addr& host, std::string_view port)
{
    std::uint16_t number = 0;
    std::from_chars(port.data(), port.data() + port.size(), number);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr = host;
    address.sin_port = htons(number);
    return address;
}

// An asynchronous lookup outlives the call that gave up waiting for it: the
// caller and the completion notice each hold one share, and the last one
// to let go frees it.
struct Lookup {
    std::string host;
    std::string port;
    addrinfo hints = IPv4DatagramHints(0);
    gaicb request{};
    std::atomic<int> shares{2};
};

void Release(Lookup* lookup)
{
    if (lookup->shares.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    if (lookup->request.ar_result)
        freeaddrinfo(lookup->request.ar_result);
    delete lookup;
}

void OnLookupDone(sigval value)
{
    Release(static_cast<Lookup*>(value.sival_ptr));
}

timespec TimeLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now());
    const long long nanoseconds = left.count() > 0 ? left.count() : 0;
    return {static_cast<time_t>(nanoseconds / 1000000000), static_cast<long>(nanoseconds % 1000000000)};
}

std::optional<sockaddr_in> ResolveByName(const char* host, const char* port, Clock::time_point deadline)
{
    auto* lookup = new Lookup{host, port};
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
        return std::nullopt;
    }
    while (gai_error(&lookup->request) == EAI_INPROGRESS && Clock::now() < deadline) {
        const timespec left = TimeLeft(deadline);
        gai_suspend(requests, 1, &left);
    }
    std::optional<sockaddr_in> address;
    if (gai_error(&lookup->request) == 0)
        address = FirstAddress(lookup->request.ar_result);
    Release(lookup);
    return address;
}

// Port text as plain decimal from 1 to 65535; getaddrinfo alone would take
// "99999" and quietly wrap it to another port.
bool IsPortText(std::string_view text)
{
    std::uint16_t port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() && port != 0;
}

}  // namespace

std::optional<sockaddr_in> ResolveIPv4(const char* host, const char* port, Clock::time_point deadline)
{
    if (!host || !port || !*host || !IsPortText(port))
        return std::nullopt;
    in_addr numeric;
    if (inet_pton(AF_INET, host, &numeric) == 1)
        return ResolveNumeric(numeric, port);
    return ResolveByName(host, port, deadline);
}

}  // namespace lobbydir
