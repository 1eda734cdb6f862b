// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Any bytes as the last good server list: a list is read only from bytes
// the writer makes, byte for byte, so what is taken is within the limit,
// names no server twice and no port 0; and each line read as a server text
// is taken only when it is the text of the address it gives.
#include "fuzz/check.h"

#include "browser/lastlist.h"

#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const std::optional<LastList> list = readLastList(bytes)) {
        FUZZ_CHECK(writeLastList(*list) == bytes);
        FUZZ_CHECK(list->servers.size() <= LastListServerLimit);
        QSet<QString> seen;
        for (const HostPort &server : list->servers) {
            FUZZ_CHECK(server.port != 0);
            FUZZ_CHECK(!seen.contains(hostPortText(server)));
            seen.insert(hostPortText(server));
        }
    }
    for (const QByteArray &line : bytes.split('\n')) {
        const QString text = QString::fromUtf8(line);
        if (const std::optional<HostPort> server = readServerAddress(text))
            FUZZ_CHECK(hostPortText(*server) == text);
    }
    return 0;
}
