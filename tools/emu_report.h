// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The emulator's ready report, read line by line by whoever starts it as a
// child process. While it starts, the emulator prints "master ADDRESS:PORT"
// once its master socket is bound, "server ADDRESS:PORT VERSION NAME" for
// each game server (the name is the rest of the line, blanks included), and
// "ready" once every server is listed with the master. With --commands it
// answers each command with "players CLIENTS/MAX NAME" (emu_commands.h).
#pragma once

#include "lobbydir/protocol.h"

#include <optional>
#include <string>
#include <string_view>

namespace emu {

struct ReportLine {
    enum class Kind { Master, Server, Ready, Players, Other };
    Kind kind = Kind::Other;
    // Missing when the line names no address and port that can be read.
    std::optional<lobbydir::Endpoint> endpoint;
    // The port of a master line that names [::1]:PORT.
    std::optional<std::uint16_t> ipv6LoopbackPort;
    std::string version;
    std::string name;
    // "CLIENTS/MAX" of a players line.
    std::string players;
};

// A line of the report without its line end. Any other text is Kind::Other.
ReportLine ReadReportLine(std::string_view line);

}  // namespace emu
