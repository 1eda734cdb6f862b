// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The emulator's command line.
#pragma once

#include "tools/game_server.h"
#include "tools/master_server.h"

#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace emu {

struct EmulatorOptions {
    std::optional<lobbydir::Endpoint> listen;  // run a master here
    std::optional<lobbydir::Endpoint> master;  // where the game servers register
    // The same master on [::1] too, at this port (0: any free port).
    std::optional<std::uint16_t> listenIPv6Port;
    bool masterSilent = false;
    ListingOptions listing;
    std::set<std::string> acceptedGames;
    std::uint32_t serverAddress = 0x7F000001;
    std::vector<GameServerConfig> servers;
    std::vector<std::uint16_t> ports;  // one per server; 0 lets the system choose
    // An impaired link to the clients, in both roles: each datagram to or
    // from a client is lost with probability `loss`, and the master's
    // answers leave `masterDelayMs` late (the servers' delays are in their
    // configs). Registration between our own servers and master is spared.
    double loss = 0;
    int masterDelayMs = 0;
    std::uint32_t seed = 1;
    std::string readyFile;
    // Read the commands of emu_commands.h from standard input.
    bool commands = false;
    bool verbose = false;
    bool help = false;
};

std::variant<EmulatorOptions, std::string> ParseOptions(const std::vector<std::string>& arguments);
std::string HelpText();

}  // namespace emu
