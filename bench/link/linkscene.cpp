// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "bench/link/linkscene.h"

#include <chrono>
#include <cstdio>

namespace linkscene {

// Launches the emulator and turns the ports it reports into the address and link texts the
// benchmarks pass on. Call start() first and check its result: it refuses an emulator without a
// master or a server, which the two text functions rely on.
std::optional<emu::EmulatorProcess> start(const char *benchmark)
{
    std::string error;
    auto emulator = emu::EmulatorProcess::Start(
        {"--listen", "127.0.0.1:0", "--servers", "16", "--version", LinkedVersion}, std::chrono::seconds(10), error);
    if (!emulator)
        std::fprintf(stderr, "%s: zarvo-master-emu: %s\n", benchmark, error.c_str());
    else if (emulator->Servers().empty() || !emulator->Master()) {
        std::fprintf(stderr, "%s: zarvo-master-emu reported no master or no server\n", benchmark);
        return std::nullopt;
    }
    // Still empty here when the launch failed.
    return emulator;
}

std::string masterText(const emu::EmulatorProcess &emulator)
{
    // Dereferenced unchecked, as start() has ruled out a missing master.
    return "127.0.0.1:" + std::to_string(emulator.Master()->port);
}

std::string linkText(const emu::EmulatorProcess &emulator)
{
    return "zarvo://127.0.0.1:" + std::to_string(emulator.Servers().front().port);
}

} // namespace linkscene
