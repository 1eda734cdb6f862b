// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The program's command line, and the choice of the master servers it asks.
#pragma once

#include "common/hostport.h"
#include "common/joinlink.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <variant>

constexpr std::uint16_t DefaultMasterServerPort = 28910;

// The master as the command line takes it: `host` when the port is the
// default one, else its host-and-port text.
QString masterServerText(const HostPort &master);
QStringList masterServerTexts(const QList<HostPort> &masters);

struct ProgramOptions
{
    enum class Request { Run, Help, Version };
    Request request = Request::Run;
    // The masters --master names, in order, each once; empty when the option
    // is not given.
    QList<HostPort> masterServers{};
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

// Reads the arguments, the program's name first, before the toolkit has
// seen them: the toolkit's own options (-platform, -style, -display and the
// others QApplication takes, each with its value) are passed over, as the
// toolkit takes them out itself. An unknown option, or one without its
// value, refuses the command line whatever stands beside it; else --help and
// --version win over everything else. More masters than the library asks
// (LOBBYDIR_MAX_MASTERS, each counted once) refuse too. One argument that
// starts with "zarvo:" is a join link; a second server to join, by a link
// or --connect, refuses the command line. A text from the command line is
// named in the refusal visible and cut to a line.
CommandLine readProgramOptions(const QStringList &arguments);

// What --help prints: the usage line names the program as QCoreApplication
// knows it, so create one first.
QString programHelpText();

// What --version prints.
QString programVersionText();

struct MasterServerSources
{
    QList<HostPort> commandLine{};
    // Each a list of masters separated by commas, as --master takes them.
    QString environment{};
    QString builtIn{};
};

using MasterServerChoice = std::variant<QList<HostPort>, CommandLineRefusal>;

// The masters of the first source that names any, in the order they are
// listed: an empty text names none, so it counts as not given. A source
// that is not read is not checked; one that is read and holds anything but
// masters, or more of them than are asked, refuses, naming where it came
// from.
MasterServerChoice chooseMasterServers(const MasterServerSources &sources);

// The same, with the environment variable ZARVO_MASTER_HOST and the masters
// built in from the CMake cache variable of that name.
MasterServerChoice configuredMasterServers(const QList<HostPort> &commandLine = {});
