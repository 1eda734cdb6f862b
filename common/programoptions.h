// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The program's command line, and the choice of the master server it asks.
#pragma once

#include "common/joinlink.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

struct ProgramOptions
{
    enum class Request { Run, Help, Version };
    Request request = Request::Run;
    // The host --master names; empty when the option is not given.
    QString masterHost{};
    // The server a join link or --connect names, as given: it is read (and
    // may be refused) once the window is open.
    std::optional<JoinRequest> join{};
};

// Why the command line cannot be followed, in one sentence.
struct CommandLineRefusal
{
    QString message;
};

using CommandLine = std::variant<ProgramOptions, CommandLineRefusal>;

// Reads the arguments, the program's name first. --help and --version win
// over everything else, so they answer even beside options that only the
// toolkit takes; anything else unknown refuses the command line, so read
// the arguments again once the toolkit has taken its own. One argument that
// starts with "zarvo:" is a join link; a second server to join, by a link
// or --connect, refuses the command line.
CommandLine readProgramOptions(const QStringList &arguments);

// What --help prints: the usage line names the program as QCoreApplication
// knows it, so create one first.
QString programHelpText();

// What --version prints.
QString programVersionText();

struct MasterServerHostSources
{
    QString commandLine{};
    QString environment{};
    QString builtIn{};
};

// The first of the sources that is not empty, in the order they are listed:
// an empty host names no master, so it counts as not given.
QString masterServerHost(const MasterServerHostSources &sources);
