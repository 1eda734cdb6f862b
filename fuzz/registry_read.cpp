// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Any bytes as versions.csv: reading ends, and reading what the writer makes
// of the entries gives the same entries back.
#include "fuzz/check.h"

#include "versions/registry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<VersionEntry> entries = readVersionEntries(file);
    FUZZ_CHECK(readVersionEntries(writeVersionEntries(entries)) == entries);
    return 0;
}
