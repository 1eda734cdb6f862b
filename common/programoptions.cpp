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

const QCommandLineOption ConnectOption(
    QStringLiteral("connect"),
    QStringLiteral("Open the window to join the server at <host:port>, with the version it "
                   "runs chosen. The game starts only when Play Zarvo is pressed. A join link "
                   "zarvo://<host:port> in place of this option does the same; a launcher "
                   "that is already open takes either and comes to the front."),
    QStringLiteral("host:port"));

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
    parser.addOption(ConnectOption);
    parser.addPositionalArgument(QStringLiteral("link"), QStringLiteral("A join link, zarvo://<host:port>."),
                                 QStringLiteral("[zarvo://host:port]"));
}

// The server to join that the command line names, none, or why it cannot
// be followed.
std::variant<std::optional<JoinRequest>, CommandLineRefusal> joinRequest(const QCommandLineParser &parser)
{
    QList<JoinRequest> requests;
    for (const QString &address : parser.values(ConnectOption))
        requests.append({.form = JoinRequest::Form::Address, .text = address});
    for (const QString &argument : parser.positionalArguments()) {
        if (!isJoinLink(argument))
            return CommandLineRefusal{QStringLiteral("Unexpected argument '%1'.").arg(argument)};
        requests.append({.form = JoinRequest::Form::Link, .text = argument});
    }
    if (requests.size() > 1)
        return CommandLineRefusal{QStringLiteral("Give only one server to join.")};
    if (requests.isEmpty())
        return std::nullopt;
    return requests.first();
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
    const auto join = joinRequest(parser);
    if (const auto *refusal = std::get_if<CommandLineRefusal>(&join))
        return *refusal;
    const QString master = parser.value(MasterOption);
    if (parser.isSet(MasterOption) && master.isEmpty())
        return CommandLineRefusal{QStringLiteral("The option '--master' needs a host.")};
    return ProgramOptions{.masterHost = master, .join = std::get<std::optional<JoinRequest>>(join)};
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
