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
    // Positions in the tables of launch/gameoptions.h, from 0; -1 when the
    // list has no selection.
    int veltroCharacter = 0;  // in Characters
    int classicCharacter = 0; // in the first ClassicCharacterCount of Characters
    QString name;
    int colourIndex = 0; // in Colours
};

struct JoinSettings
{
    QString server;
    QString team; // a name of Teams; the first one asks for none
    bool noDownload = false;
    bool noFiles = false;
};

struct HostSettings
{
    QString gameType; // as typed; gameTypeNumber reads it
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

// The number of the game type of that name, matched exactly; the start-up
// type's number for any other text.
int gameTypeNumber(const QString &gameType);

// The text between double quotes, escaped so that splitCommandLine gives it
// back as exactly one argument.
QString quotedArgument(const QString &text);

QStringList splitCommandLine(const QString &text);

} // namespace launch
