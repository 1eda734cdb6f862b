// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "tools/emu_commands.h"

namespace emu {

// The prefix includes the space and the rest is kept as it stands, so "fill Old Orbit" names "Old
// Orbit", while a bare "fill" is no command.
std::optional<Command> ReadCommand(std::string_view line)
{
    constexpr std::string_view kFill = "fill ";
    constexpr std::string_view kFree = "free ";
    if (line.starts_with(kFill))
        return Command{Command::Kind::Fill, std::string(line.substr(kFill.size()))};
    if (line.starts_with(kFree))
        return Command{Command::Kind::Free, std::string(line.substr(kFree.size()))};
    return std::nullopt;
}

bool ApplyCommand(const Command& command, GameServerConfig& server)
{
    if (command.kind == Command::Kind::Free)
        return RemovePlayer(server);
    bool changed = false;
    // AddPlayer tells when the server is full by returning false, which ends the loop. On a server
    // already full the first call does so, and changed stays false.
    while (AddPlayer(server))
        changed = true;
    return changed;
}

std::string PlayersReport(const GameServerConfig& server)
{
    return "players " + std::to_string(server.clients) + "/" + std::to_string(server.maxClients) + " "
        + server.hostname;
}

}  // namespace emu
