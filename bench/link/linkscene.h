// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The scene both join-link benchmarks run on: one zarvo-master-emu on
// loopback with its master and sixteen game servers, and a join link to the
// first of them.
#pragma once

#include "tools/emu_child.h"

#include <optional>
#include <string>

namespace linkscene {

// Starts the emulator; on failure says why on standard error, naming the
// benchmark, and returns nothing.
std::optional<emu::EmulatorProcess> start(const char *benchmark);

// "127.0.0.1:PORT" of the master, and the link "zarvo://127.0.0.1:PORT" of
// the first game server.
std::string masterText(const emu::EmulatorProcess &emulator);
std::string linkText(const emu::EmulatorProcess &emulator);
// The version the linked server announces, one the registry does not
// name, so that ComboVer shows it as it is.
inline constexpr const char *LinkedVersion = "4.2.7";

} // namespace linkscene
