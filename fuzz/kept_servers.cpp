// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Any bytes as the kept servers' file: servers are read only from bytes the
// writer makes, byte for byte, so what is taken is within the limits, names
// no server twice in one kind, and each server has a host the game cannot
// take for a switch and a port in range.
#include "fuzz/check.h"

#include "browser/keptservers.h"

#include <QSet>

namespace {

void checkServers(const QList<HostPort> &servers, int limit)
{
    FUZZ_CHECK(servers.size() <= limit);
    QSet<QString> seen;
    for (const HostPort &server : servers) {
        FUZZ_CHECK(server.port != 0);
        FUZZ_CHECK(!server.host.isEmpty() && !server.host.startsWith(u'-'));
        FUZZ_CHECK(!seen.contains(hostPortText(server)));
        seen.insert(hostPortText(server));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const std::optional<KeptServers> servers = readKeptServers(bytes)) {
        FUZZ_CHECK(writeKeptServers(*servers) == bytes);
        checkServers(servers->pinned, PinnedServerLimit);
        checkServers(servers->recent, RecentServerLimit);
    }
    return 0;
}
