// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The game's switch text, built from plain values read off the window, and
// the rules by which the game reads that text back as arguments. The game
// reads its command line the way a Windows program's C runtime does, so the
// quoting here and the splitting in splitCommandLine follow those rules.
#pragma once

#include <QString>
#include <QStringList>

#include <variant>

namespace launch {

struct PlayerSettings
{
    bool veltroEdition = false;
    int veltroCharacter = 0;  // position in the 12-entry list, from 0; -1 when none is selected
    int classicCharacter = 0; // position in the 3-entry list, from 0; -1 when none is selected
    QString name;
    int colourIndex = 0; // position of the selected colour, from 0; -1 when none is selected
};

struct JoinSettings
{
    QString server;
    QString team;
    bool noDownload = false;
    bool noFiles = false;
};

struct HostSettings
{
    QString gameType;
    QString timeLimit;
    QString initialMap;
    QString maxPlayers;
    bool dedicated = false;
    bool advertise = false;
};

// " -skin SKIN -name "NAME" -color COLOUR"
QString playerArgs(const PlayerSettings &settings);

// Why the switch text cannot be built, in words for the player.
struct Refusal
{
    QString message;
};

using JoinArgs = std::variant<QString, Refusal>;

// " -connect SERVER[ -ctfteam TEAM][ -nodownload][ -nofiles]", or the refusal
// of a server text that cannot stand as one argument.
JoinArgs joinArgs(const JoinSettings &settings);

// " -server 1 -timer TIME -warp MAP -maxplayers PLAYERS -gametype  TYPE[ -dedicated][ -noadvertise]"
QString hostArgs(const HostSettings &settings);

int gameTypeNumber(const QString &gameType);

// The text between double quotes, escaped so that splitCommandLine gives it
// back as exactly one argument.
QString quotedArgument(const QString &text);

QStringList splitCommandLine(const QString &text);

} // namespace launch
