// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "common/programoptions.h"

#include "common/buildconfig.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

const QCommandLineOption HelpOption({QStringLiteral("h"), QStringLiteral("help")},
                                    QStringLiteral("Show this help and exit."));
const QCommandLineOption VersionOption({QStringLiteral("v"), QStringLiteral("version")},
                                       QStringLiteral("Show the program's version and exit."));
const QCommandLineOption MasterOption(
    QStringLiteral("master"),
    QStringLiteral("Ask the master server on <host> (a name or an IPv4 address, UDP port 28910) "
                   "for its netgames. Without this option the environment variable "
                   "ZARVO_MASTER_HOST names the host, and without that the launcher asks "
                   "the built-in " ZARVO_DEFAULT_MASTER_HOST "."),
    QStringLiteral("host"));

void describeOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "Zarvo Netgame Launcher: browse the netgames a master server lists, then start\n"
        "the game to join one of them or to host a game of your own.\n"
        "Exit status: 0, or 2 when the command line is refused."));
    // "-master host" then reads as "--master host", never as a run of
    // one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(HelpOption);
    parser.addOption(VersionOption);
    parser.addOption(MasterOption);
}

} // namespace

CommandLine readProgramOptions(const QStringList &arguments)
{
    QCommandLineParser parser;
    describeOptions(parser);
    const bool parsed = parser.parse(arguments);
    if (parser.isSet(HelpOption))
        return ProgramOptions{.request = ProgramOptions::Request::Help};
    if (parser.isSet(VersionOption))
        return ProgramOptions{.request = ProgramOptions::Request::Version};
    if (!parsed)
        return CommandLineRefusal{parser.errorText()};
    if (!parser.positionalArguments().isEmpty())
        return CommandLineRefusal{QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first())};
    const QString master = parser.value(MasterOption);
    if (parser.isSet(MasterOption) && master.isEmpty())
        return CommandLineRefusal{QStringLiteral("The option '--master' needs a host.")};
    return ProgramOptions{.masterHost = master};
}

QString programHelpText()
{
    QCommandLineParser parser;
    describeOptions(parser);
    return parser.helpText();
}

QString programVersionText()
{
    return QCoreApplication::applicationName() + u' ' + QStringLiteral(ZARVO_VERSION) + u'\n';
}

QString masterServerHost(const MasterServerHostSources &sources)
{
    for (const QString *host : {&sources.commandLine, &sources.environment, &sources.builtIn})
        if (!host->isEmpty())
            return *host;
    return {};
}
