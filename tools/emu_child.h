// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Runs zarvo-master-emu as a child process on loopback for the tests and
// the benchmark: starts it, waits for "ready", and stops it with SIGTERM.
#pragma once

#include "lobbydir/protocol.h"

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace emu {

class EmulatorProcess {
public:
    // Starts the emulator with `arguments` and waits up to `timeout` for it
    // to report ready. Sets `error` and returns nothing when it does not.
    static std::optional<EmulatorProcess> Start(const std::vector<std::string>& arguments,
        std::chrono::milliseconds timeout, std::string& error);

    EmulatorProcess(EmulatorProcess&& other) noexcept;
    EmulatorProcess& operator=(EmulatorProcess&&) = delete;
    ~EmulatorProcess();

    // SIGTERM, then the exit status as waitpid reports it; -1 when the
    // child had to be killed.
    int Stop();
    bool Signal(int signal) const;

    const std::optional<lobbydir::Endpoint>& Master() const { return master_; }
    // The master's port on [::1], when it listens there too.
    const std::optional<std::uint16_t>& MasterIPv6Port() const { return masterIPv6Port_; }
    const std::vector<lobbydir::Endpoint>& Servers() const { return servers_; }
    std::string MasterPortText() const;

private:
    EmulatorProcess(pid_t pid, int output) : pid_(pid), output_(output) {}
    bool ReadUntilReady(std::chrono::milliseconds timeout, std::string& error);
    bool TakeLine(std::string_view line);

    pid_t pid_ = -1;
    int output_ = -1;
    std::optional<lobbydir::Endpoint> master_;
    std::optional<std::uint16_t> masterIPv6Port_;
    std::vector<lobbydir::Endpoint> servers_;
};

// The emulator beside this program, or in $ZARVO_TEST_BIN_DIR when set.
std::string EmulatorPath();

// A UDP port on 127.0.0.1 that nothing listens on at the moment of asking.
std::uint16_t UnusedLoopbackPort();

}  // namespace emu
