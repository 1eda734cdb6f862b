// SPDX-License-Identifier: LGPL-2.1-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Resolves masters' host and port texts within a deadline, so that a slow
// name server cannot stall the caller; several names are looked up at once.
#pragma once

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <optional>
#include <span>
#include <vector>

namespace lobbydir {

struct HostPortText {
    const char* host;
    const char* port;
};

// One address of a master, IPv4 or IPv6.
struct SocketAddressAny {
    sockaddr_storage storage{};
    socklen_t length = 0;
    int Family() const { return storage.ss_family; }
    const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&storage); }
    friend bool operator==(const SocketAddressAny& a, const SocketAddressAny& b);
};

SocketAddressAny AnyOf(const sockaddr_in& address);
SocketAddressAny AnyOf(const sockaddr_in6& address);

// For each text, the addresses it resolves to in the resolver's order, at
// most `limit` and each once; nothing when it cannot be resolved in time.
// `family` is AF_INET or AF_UNSPEC.
std::vector<std::optional<std::vector<SocketAddressAny>>> ResolveAll(std::span<const HostPortText> texts,
    int family, std::size_t limit, std::chrono::steady_clock::time_point deadline);

// One text to resolve, with the family and the number of addresses it takes.
struct LookupQuestion {
    HostPortText text;
    int family = AF_UNSPEC;
    std::size_t limit = 1;
};

// As ResolveAll, for texts that differ in family and limit, all looked up at once.
std::vector<std::optional<std::vector<SocketAddressAny>>> ResolveEach(std::span<const LookupQuestion> questions,
    std::chrono::steady_clock::time_point deadline);

// Port text as plain decimal from 1 to 65535.
bool IsPortText(const char* text);

// A host text that is a dotted IPv4 address, or with AF_UNSPEC an IPv6
// one, as an address with the port text, which must be IsPortText; nothing
// for any other text, which only a lookup can resolve.
std::optional<SocketAddressAny> NumericAddress(const char* host, const char* port, int family);

// The IPv4 and IPv6 addresses with a port in a lookup's answer, in its
// order, each once and at most `limit`.
std::vector<SocketAddressAny> AddressesOf(const addrinfo* list, std::size_t limit);

std::optional<sockaddr_in> ResolveIPv4(const char* host, const char* port,
    std::chrono::steady_clock::time_point deadline);

}  // namespace lobbydir
