// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// What a server row tells beyond its two columns, from the details the
// library's richer results carry, and how such a result fills a record of
// the window's server list.
#pragma once

#include "lobbydir/lobbydir.h"

#include <QString>

#include <cstdint>

struct ServerDetails
{
    int players = 0;
    // 0 when the server gives no maximum.
    int maxPlayers = 0;
    QString map{};
    QString gameType{};
    std::uint32_t roundTripMs = 0;
};

ServerDetails serverDetailsOf(const LobbydirServer &server);

// One line each: the players against the maximum (and that the server is
// full when they reach it), the map and the game type when the server names
// them, and the round trip.
QString serverDetailsText(const ServerDetails &details);

// Writes into record what GetServerList would write for the same answer:
// each text field's text up to and with its NUL, and all of Extra. Every
// other byte of record keeps what it held.
void writeRecordFrom(const ServerEntry &answer, ServerEntry &record);
