// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Any datagram as a server's info answer, and the record it fills. The first
// byte gives the length of the challenge that follows (up to 15 bytes), the
// next six the server's address and port; the rest is the datagram, in an
// allocation of its own size so that a read beyond it is caught. Every text
// found lies inside the bytes it was found in, and the record is filled
// inside its 74 bytes, each text ended by a NUL within its field.
#include "fuzz/check.h"

#include "lobbydir/protocol.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using lobbydir::Bytes;

constexpr std::size_t EndpointBytes = 6;
constexpr std::array<std::string_view, 6> Keys{"challenge", "hostname", "version", "clients", "sv_maxclients", ""};

bool inside(std::string_view part, std::string_view whole)
{
    return part.empty()
           || (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

// A record between two guards, every byte set, so that a write outside the
// record or a field left without its NUL shows.
struct GuardedRecord
{
    std::array<unsigned char, 16> before;
    ServerEntry record;
    std::array<unsigned char, 16> after;
};
constexpr unsigned char Fill = 0xA5;

template<std::size_t Width>
std::string_view fieldText(const char (&field)[Width])
{
    const void *end = std::memchr(field, '\0', Width);
    FUZZ_CHECK(end != nullptr);
    return {field, std::size_t(static_cast<const char *>(end) - field)};
}

void checkFill(const lobbydir::Endpoint &server, const lobbydir::ServerInfo &info)
{
    GuardedRecord guarded;
    std::memset(&guarded, Fill, sizeof guarded);
    lobbydir::FillRecord(guarded.record, server, info, 0x12345);

    for (unsigned char byte : guarded.before)
        FUZZ_CHECK(byte == Fill);
    for (unsigned char byte : guarded.after)
        FUZZ_CHECK(byte == Fill);
    FUZZ_CHECK(fieldText(guarded.record.Address) == lobbydir::EndpointAddressText(server));
    FUZZ_CHECK(fieldText(guarded.record.Port) == std::to_string(server.port));
    FUZZ_CHECK(std::string_view(info.name).starts_with(fieldText(guarded.record.Name)));
    FUZZ_CHECK(std::string_view(info.version).starts_with(fieldText(guarded.record.Version)));
    FUZZ_CHECK(guarded.record.Extra[0] == info.clients && guarded.record.Extra[1] == info.maxClients);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::size_t challengeLength = std::min<std::size_t>(data[0] % 16, size - 1);
    const std::string challenge(reinterpret_cast<const char *>(data + 1), challengeLength);
    std::size_t used = 1 + challengeLength;
    if (size - used < EndpointBytes)
        return 0;
    const lobbydir::Endpoint server{
        .address = std::uint32_t(data[used]) << 24 | data[used + 1] << 16 | data[used + 2] << 8 | data[used + 3],
        .port = std::uint16_t(data[used + 4] << 8 | data[used + 5])};
    used += EndpointBytes;
    const std::vector<std::uint8_t> datagram(data + used, data + size);
    const std::string_view bytes(reinterpret_cast<const char *>(datagram.data()), datagram.size());

    if (const auto info = lobbydir::InfoResponseText(Bytes(datagram))) {
        FUZZ_CHECK(inside(*info, bytes));
        for (std::string_view key : Keys) {
            if (const auto value = lobbydir::FindInfoValue(*info, key))
                FUZZ_CHECK(inside(*value, *info));
        }
    }
    if (const auto parsed = lobbydir::ParseInfoResponse(Bytes(datagram), challenge)) {
        checkFill(server, *parsed);
        // The challenge's length serves as a limit to cut the name at.
        FUZZ_CHECK(lobbydir::Utf8PrefixLength(parsed->name, challengeLength)
                   <= std::min(challengeLength, parsed->name.size()));
    }
    return 0;
}
