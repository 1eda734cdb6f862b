// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Any bytes from a peer of the channel between launchers: a request read
// from them has a token that fits, and said again it reads back the same,
// within the limit a peer may send.
#include "fuzz/check.h"

#include "instance/instancechannel.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<Handoff> handoff = readHandoffMessage(bytes);
    if (!handoff)
        return 0;
    FUZZ_CHECK(bytes.size() <= HandoffLimit);
    FUZZ_CHECK(handoff->activationToken.size() <= ActivationTokenLimit);
    FUZZ_CHECK(!handoff->activationToken.contains('\n') && !handoff->activationToken.contains(' '));
    const QByteArray again = handoffMessage(*handoff);
    FUZZ_CHECK(again.size() <= HandoffLimit);
    // Text that was not UTF-8 comes back with its bad bytes replaced, once.
    const std::optional<Handoff> reread = readHandoffMessage(again);
    FUZZ_CHECK(reread && handoffMessage(*reread) == again);
    return 0;
}
