// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "browser/jointarget.h"

#include "browser/fieldtext.h"
#include "browser/lastlist.h"

// Joins a record's Address and Port texts with a colon, and uses that one text both to read a
// server from a record and to find a record again.
QString joinTargetOf(const ServerEntry &record)
{
    return fieldText(record.Address) + u':' + fieldText(record.Port);
}

std::optional<HostPort> serverOfRecord(const ServerEntry &record)
{
    return readServerAddress(joinTargetOf(record));
}

std::optional<int> recordOfJoinTarget(std::span<const ServerEntry> records, const QString &target)
{
    // Each join target holds at least its colon, so an empty target could match nothing; this
    // spares the scan.
    if (target.isEmpty())
        return std::nullopt;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (joinTargetOf(records[i]) == target)
            return static_cast<int>(i);
    }
    return std::nullopt;
}
