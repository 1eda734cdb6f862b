// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Turns a registered executable and the game's switch text into the process
// to start, and starts it. Finding the program and starting it are separate
// steps so that every reason the game cannot start is known before anything
// runs.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace launch {

// Where a bare file name is looked for: the launcher's directory, then the
// absolute entries of PATH in order. The current directory is where the game
// starts and where a relative path leads, and is never searched.
struct SearchPlaces
{
    QString programDirectory;
    QString currentDirectory;
    QStringList pathDirectories;

    // The launcher's own directory, its current directory and PATH.
    static SearchPlaces ofThisProgram();
};

struct LaunchCommand
{
    QString program;
    QStringList arguments;
    QString workingDirectory;
};

struct LaunchError
{
    QString message;
};

using GameCommand = std::variant<LaunchCommand, LaunchError>;

// A Windows program (a file that starts with "MZ") is run through the wine
// found on PATH, with the same arguments after the executable.
GameCommand gameCommand(const QString &executable, const QString &switchText, const SearchPlaces &places);

// Starts the game in a session of its own, with no signal blocked or ignored
// and no descriptor of the launcher's beyond standard input, output and error,
// and returns at once. When the game ends it is reaped, so it never lingers as
// a zombie: through the event loop of the calling thread when that is the
// application's, else by a thread of its own. A game still running when the
// launcher exits simply goes on.
std::optional<LaunchError> startGame(const LaunchCommand &command);

} // namespace launch
