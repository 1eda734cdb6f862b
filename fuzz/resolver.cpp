// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Any master host and port texts, and any answer a lookup may give. The
// input is a flags byte (bit 0: IPv4 only), a limit byte, the host text and
// the port text each ended by a NUL (or by the end of the input), then the
// answer's entries: a family byte (4: AF_INET, 6: AF_INET6, else as it
// is), a length byte and that many bytes of socket address, each in an
// allocation of its own size so that a read beyond it is caught.
// The texts go to the resolver only where no lookup is needed (a text it
// refuses, or a numeric address), so that nothing asks a name server.
#include "fuzz/check.h"

#include "lobbydir/resolver.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

struct Input {
    int family = AF_UNSPEC;
    std::size_t limit = 0;
    std::string host;
    std::string port;
    std::span<const std::uint8_t> answer;
};

std::string TextUpToNul(std::span<const std::uint8_t>& input)
{
    const auto end = std::find(input.begin(), input.end(), std::uint8_t(0));
    std::string text(input.begin(), end);
    input = input.subspan(std::min<std::size_t>(text.size() + 1, input.size()));
    return text;
}

Input InputFrom(std::span<const std::uint8_t> bytes)
{
    Input input;
    if (bytes.size() < 2)
        return input;
    input.family = bytes[0] & 1 ? AF_INET : AF_UNSPEC;
    input.limit = bytes[1] % 16;
    bytes = bytes.subspan(2);
    input.host = TextUpToNul(bytes);
    input.port = TextUpToNul(bytes);
    input.answer = bytes;
    return input;
}

// The rule the port text follows, written out digit by digit: decimal
// digits only (leading zeros too) of a value from 1 to 65535.
bool PlainPort(const std::string& text)
{
    if (text.empty())
        return false;
    unsigned long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = std::min(value * 10 + unsigned(c - '0'), 65536ul);
    }
    return value >= 1 && value <= 65535;
}

std::uint16_t PortOf(const lobbydir::SocketAddressAny& address)
{
    if (address.Family() == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in*>(address.Get())->sin_port);
    return ntohs(reinterpret_cast<const sockaddr_in6*>(address.Get())->sin6_port);
}

void CheckTexts(const Input& input)
{
    const bool portTaken = lobbydir::IsPortText(input.port.c_str());
    FUZZ_CHECK(portTaken == PlainPort(input.port));
    if (!portTaken)
        return;
    const auto numeric = lobbydir::NumericAddress(input.host.c_str(), input.port.c_str(), input.family);
    in_addr v4;
    in6_addr v6;
    const bool isV4 = inet_pton(AF_INET, input.host.c_str(), &v4) == 1;
    const bool isV6 = input.family == AF_UNSPEC && inet_pton(AF_INET6, input.host.c_str(), &v6) == 1;
    FUZZ_CHECK(numeric.has_value() == (isV4 || isV6));
    if (numeric) {
        FUZZ_CHECK(numeric->Family() == (isV4 ? AF_INET : AF_INET6));
        FUZZ_CHECK(numeric->length == (isV4 ? sizeof(sockaddr_in) : sizeof(sockaddr_in6)));
        FUZZ_CHECK(PortOf(*numeric) == std::stoul(input.port));
    }
}

// Through ResolveAll, where that asks no name server.
void CheckResolveAll(const Input& input)
{
    const bool refused = input.host.empty() || !lobbydir::IsPortText(input.port.c_str()) || input.limit == 0;
    const auto numeric = refused ? std::nullopt : lobbydir::NumericAddress(input.host.c_str(), input.port.c_str(), input.family);
    if (!refused && !numeric)
        return;
    const lobbydir::HostPortText text{input.host.c_str(), input.port.c_str()};
    const auto resolved = lobbydir::ResolveAll({&text, 1}, input.family, input.limit, std::chrono::steady_clock::now());
    FUZZ_CHECK(resolved.size() == 1);
    FUZZ_CHECK(resolved[0].has_value() == !refused);
    if (resolved[0])
        FUZZ_CHECK(*resolved[0] == std::vector{*numeric});
}

// The entries of a lookup's answer, each address in its own allocation.
struct Answer {
    std::vector<std::unique_ptr<std::uint8_t[]>> addresses;
    std::vector<addrinfo> entries;
};

Answer AnswerFrom(std::span<const std::uint8_t> bytes)
{
    Answer answer;
    while (bytes.size() >= 2) {
        const int family = bytes[0] == 4 ? AF_INET : bytes[0] == 6 ? AF_INET6 : bytes[0];
        const std::size_t length = std::min<std::size_t>(bytes[1], bytes.size() - 2);
        auto address = std::make_unique<std::uint8_t[]>(std::max<std::size_t>(length, 1));
        std::memcpy(address.get(), bytes.data() + 2, length);
        if (length >= sizeof(sa_family_t))
            std::memcpy(address.get(), &family, std::min(sizeof(sa_family_t), sizeof family));
        addrinfo entry{};
        entry.ai_family = family;
        entry.ai_addrlen = static_cast<socklen_t>(length);
        entry.ai_addr = reinterpret_cast<sockaddr*>(address.get());
        answer.addresses.push_back(std::move(address));
        answer.entries.push_back(entry);
        bytes = bytes.subspan(2 + length);
    }
    for (std::size_t i = 0; i + 1 < answer.entries.size(); ++i)
        answer.entries[i].ai_next = &answer.entries[i + 1];
    return answer;
}

bool InAnswer(const Answer& answer, const lobbydir::SocketAddressAny& address)
{
    return std::any_of(answer.entries.begin(), answer.entries.end(), [&](const addrinfo& entry) {
        return entry.ai_family == address.Family() && entry.ai_addrlen >= address.length
            && std::memcmp(entry.ai_addr, address.Get(), address.length) == 0;
    });
}

void CheckAnswer(const Input& input)
{
    const Answer answer = AnswerFrom(input.answer);
    const auto addresses = lobbydir::AddressesOf(answer.entries.empty() ? nullptr : answer.entries.data(), input.limit);
    FUZZ_CHECK(addresses.size() <= input.limit);
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        const auto& address = addresses[i];
        FUZZ_CHECK(address.Family() == AF_INET || address.Family() == AF_INET6);
        FUZZ_CHECK(address.length == (address.Family() == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6)));
        FUZZ_CHECK(PortOf(address) != 0);
        FUZZ_CHECK(InAnswer(answer, address));
        FUZZ_CHECK(std::find(addresses.begin(), addresses.begin() + std::ptrdiff_t(i), address) == addresses.begin() + std::ptrdiff_t(i));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Input input = InputFrom({data, size});
    CheckTexts(input);
    CheckResolveAll(input);
    CheckAnswer(input);
    return 0;
}
