// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// What a server row's tool tip tells when the server also answered the
// question for its status: who plays there, beside the details of its row.
#pragma once

#include "browser/serverdetails.h"

#include <QList>
#include <QString>

// Players named in a tool tip; the rest are counted.
inline constexpr int ShownStatusPlayers = 16;

struct PlayerScore
{
    QString name;
    int score = 0;
};

// Texts as they came from the server; the rule makes them visible.
struct ServerStatusDetails
{
    QString name;
    // HOST:PORT
    QString address;
    // The players the status named, in its order.
    QList<PlayerScore> players;
    // Every player of the status, also those not kept in players.
    int playerCount = 0;
};

// The name of the Host box's game type whose number the text is, as the
// game-type list shows it; any other text as itself, made visible.
QString gameTypeName(const QString &gameType);

// The server's name and address on the first line, then the lines of
// serverDetailsText with the game type by its name, then one line for each
// of the first ShownStatusPlayers players with their score, and "and N
// more" for the rest.
QString serverStatusText(const ServerDetails &details, const ServerStatusDetails &status);
