// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "browser/serverdetails.h"

#include "browser/fieldtext.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(ServerDetails)
};

// Stops after the first NUL, so "abc" writes four bytes and leaves the rest of the target alone. A
// field with no NUL is copied whole. Both arrays share one Width, which keeps the copy within the
// target.
template <std::size_t Width>
void copyText(const char (&from)[Width], char (&to)[Width])
{
    const char *end = std::find(std::begin(from), std::end(from), '\0');
    std::copy(std::begin(from), end == std::end(from) ? end : end + 1, std::begin(to));
}

QString playersText(const ServerDetails &details)
{
    // Without a maximum there is nothing to compare with: 3 players against 0 would otherwise read
    // as full.
    if (details.maxPlayers <= 0)
        return Text::tr("Players: %1").arg(details.players);
    // tr() gets a variable here, so the macro marks both literals for the translation tools. Its
    // context has to match the one Text declares, or the lookup finds no translation.
    const char *const form = details.players >= details.maxPlayers ? QT_TRANSLATE_NOOP("ServerDetails", "Players: %1/%2 (full)")
                                                                   : QT_TRANSLATE_NOOP("ServerDetails", "Players: %1/%2");
    return Text::tr(form).arg(details.players).arg(details.maxPlayers);
}

} // namespace

ServerDetails serverDetailsOf(const LobbydirServer &server)
{
    return {.players = server.players,
            .maxPlayers = server.max_players,
            .map = fieldText(server.map),
            .gameType = fieldText(server.game_type),
            .roundTripMs = server.round_trip_ms};
}

QString serverDetailsText(const ServerDetails &details)
{
    QStringList lines{playersText(details)};
    if (!details.map.isEmpty())
        lines << Text::tr("Map: %1").arg(details.map);
    if (!details.gameType.isEmpty())
        lines << Text::tr("Game type: %1").arg(details.gameType);
    lines << Text::tr("Round trip: %1 ms").arg(details.roundTripMs);
    return lines.join(u'\n');
}

void writeRecordFrom(const ServerEntry &answer, ServerEntry &record)
{
    copyText(answer.Address, record.Address);
    copyText(answer.Port, record.Port);
    copyText(answer.Name, record.Name);
    copyText(answer.Version, record.Version);
    // Extra is copied by size, since a zero byte in it does not end it as it ends the text fields.
    std::memcpy(record.Extra, answer.Extra, sizeof record.Extra);
}
