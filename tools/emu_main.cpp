// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "tools/emu_options.h"
#include "tools/emulator.h"

#include <iostream>

// Turns the command line into options and runs the emulator with them, returning its status; help
// goes to stdout with status 0, a parse error to stderr with status 2.
int main(int argc, char** argv)
{
    const auto parsed = emu::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::cerr << "zarvo-master-emu: " << *error << "\nTry zarvo-master-emu --help.\n";
        return 2;
    }
    const auto& options = std::get<emu::EmulatorOptions>(parsed);
    if (options.help) {
        std::cout << emu::HelpText();
        return 0;
    }
    return emu::RunEmulator(options);
}
