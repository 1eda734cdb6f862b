// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Commands that change a running game server, read line by line from
// standard input with --commands, so that a test can fill a server and free
// a slot on it when it chooses:
//
//   fill NAME    players join the server named NAME until it is full
//   free NAME    the last player to join it leaves
//
// Each command is answered on standard output, once done, with
// "players CLIENTS/MAX NAME" (emu_report.h).
#pragma once

#include "tools/game_server.h"

#include <optional>
#include <string>
#include <string_view>

namespace emu {

struct Command {
    enum class Kind { Fill, Free };
    Kind kind = Kind::Fill;
    std::string server;
};

// A command line without its line end; nothing for any other text.
std::optional<Command> ReadCommand(std::string_view line);

// Changes the server as the command says; true when its players changed.
bool ApplyCommand(const Command& command, GameServerConfig& server);

std::string PlayersReport(const GameServerConfig& server);

}  // namespace emu
