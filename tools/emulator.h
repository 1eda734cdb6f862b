// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The emulator's event loop: sockets, timers and signals around the
// master and game-server logic.
#pragma once

#include "tools/emu_options.h"

namespace emu {

// Runs until SIGTERM or SIGINT; returns the process exit code.
int RunEmulator(const EmulatorOptions& options);

}  // namespace emu
