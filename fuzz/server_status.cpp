// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Any datagram as a server's status answer. The first byte gives the length
// of the challenge that follows (up to 15 bytes); the rest is the datagram,
// in an allocation of its own size so that a read beyond it is caught. What
// is accepted stays within the bounds (players kept, texts cut at a
// character, without NUL or line feed), and the same datagram cut by its
// last byte is refused, as every datagram cut short is.
#include "fuzz/check.h"

#include "lobbydir/protocol.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

using lobbydir::Bytes;

void checkText(std::string_view text)
{
    FUZZ_CHECK(text.size() <= lobbydir::kMaxStatusTextBytes);
    FUZZ_CHECK(text.find('\0') == std::string_view::npos);
    FUZZ_CHECK(text.find('\n') == std::string_view::npos);
    FUZZ_CHECK(lobbydir::Utf8PrefixLength(text, text.size()) == text.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::size_t challengeLength = std::min<std::size_t>(data[0] % 16, size - 1);
    const std::string challenge(reinterpret_cast<const char *>(data + 1), challengeLength);
    const std::vector<std::uint8_t> datagram(data + 1 + challengeLength, data + size);

    const auto status = lobbydir::ParseStatusResponse(Bytes(datagram), challenge);
    if (!status)
        return 0;
    FUZZ_CHECK(status->players.size() == std::min(status->playerCount, lobbydir::kMaxStatusPlayers));
    checkText(status->name);
    checkText(status->gametype);
    for (const lobbydir::StatusPlayer &player : status->players) {
        checkText(player.name);
        FUZZ_CHECK(player.ping >= 0);
    }
    const std::vector<std::uint8_t> cut(datagram.begin(), datagram.end() - 1);
    FUZZ_CHECK(!lobbydir::ParseStatusResponse(Bytes(cut), challenge));
    return 0;
}
