// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "common/programoptions.h"

#include "common/buildconfig.h"
#include "common/visibletext.h"
#include "lobbydir/lobbydir.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

struct OptionsText
{
    Q_DECLARE_TR_FUNCTIONS(ProgramOptions)
};

// The options by name; their descriptions, in the player's language, are
// given as the parser is made.
const QCommandLineOption HelpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
const QCommandLineOption VersionOption(QStringList{QStringLiteral("v"), QStringLiteral("version")});
const QCommandLineOption MasterOption(QStringLiteral("master"), QString(), QStringLiteral("host[:port]"));
const QCommandLineOption ConnectOption(QStringLiteral("connect"), QString(), QStringLiteral("host:port"));

QString commandLineSource()
{
    return OptionsText::tr("The option '--master'");
}

QString environmentSource()
{
    return OptionsText::tr("The environment variable ZARVO_MASTER_HOST");
}

QString builtInSource()
{
    return OptionsText::tr("The built-in master list (the CMake cache variable ZARVO_MASTER_HOST)");
}

// The longest host name the name system carries, in bytes.
constexpr qsizetype LongestHostName = 253;

QCommandLineOption described(QCommandLineOption option, const QString &description)
{
    option.setDescription(description);
    return option;
}

void describeOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        OptionsText::tr("Zarvo Netgame Launcher: browse the netgames a master server lists, then start\n"
                        "the game to join one of them or to host a game of your own.\n"
                        "Exit status: 0, or 2 when the command line is refused."));
    // "-master host" then reads as "--master host", never as a run of
    // one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(described(HelpOption, OptionsText::tr("Show this help and exit.")));
    parser.addOption(described(VersionOption, OptionsText::tr("Show the program's version and exit.")));
    parser.addOption(described(
        MasterOption,
        OptionsText::tr("Ask the master server on <host> (a name, an IPv4 address, or an IPv6 address "
                        "in brackets: [2001:db8::1]:28910) for its netgames, on UDP port 28910 unless "
                        ":port follows the host. Give the option once for each master, or name several "
                        "masters separated by commas. Without this option the environment variable "
                        "ZARVO_MASTER_HOST names the masters in the same form, and without that the "
                        "launcher asks the built-in %1.")
            .arg(QStringLiteral(ZARVO_DEFAULT_MASTER_HOST))));
    parser.addOption(described(
        ConnectOption,
        OptionsText::tr("Open the window to join the server at <host:port>, with the version it "
                        "runs chosen. The game starts only when Play Zarvo is pressed. A join link "
                        "zarvo://<host:port> in place of this option does the same; a launcher "
                        "that is already open takes either and comes to the front.")));
    parser.addPositionalArgument(QStringLiteral("link"), OptionsText::tr("A join link, zarvo://<host:port>."),
                                 QStringLiteral("[zarvo://host:port]"));
}

// How the toolkit takes one of its options out of the arguments: alone; with
// the argument after it, if there is one, else alone; or with the argument
// after it only when there is one, else not at all.
enum class ToolkitValue { None, TakenIfAny, TakenWhenGiven };

struct ToolkitOption
{
    // Held without dashes, because toolkitOption strips them before it compares.
    QLatin1StringView name;
    ToolkitValue value;
};

// As QGuiApplication, QApplication and the xcb platform read them; the
// platform's own options (-display to -visual) go only where that platform
// runs, and are passed over on any.
constexpr ToolkitOption ToolkitOptions[] = {
    {QLatin1StringView("platform"), ToolkitValue::TakenIfAny},
    {QLatin1StringView("platformpluginpath"), ToolkitValue::TakenIfAny},
    {QLatin1StringView("platformtheme"), ToolkitValue::TakenIfAny},
    {QLatin1StringView("plugin"), ToolkitValue::TakenIfAny},
    {QLatin1StringView("qwindowgeometry"), ToolkitValue::TakenIfAny},
    {QLatin1StringView("qwindowicon"), ToolkitValue::TakenIfAny},
    {QLatin1StringView("qwindowtitle"), ToolkitValue::TakenIfAny},
    {QLatin1StringView("geometry"), ToolkitValue::TakenIfAny},
    {QLatin1StringView("title"), ToolkitValue::TakenIfAny},
    {QLatin1StringView("icon"), ToolkitValue::TakenIfAny},
    {QLatin1StringView("session"), ToolkitValue::TakenWhenGiven},
    {QLatin1StringView("qmljsdebugger"), ToolkitValue::TakenWhenGiven},
    {QLatin1StringView("style"), ToolkitValue::TakenWhenGiven},
    {QLatin1StringView("stylesheet"), ToolkitValue::TakenWhenGiven},
    {QLatin1StringView("display"), ToolkitValue::TakenWhenGiven},
    {QLatin1StringView("name"), ToolkitValue::TakenWhenGiven},
    {QLatin1StringView("visual"), ToolkitValue::TakenWhenGiven},
    {QLatin1StringView("reverse"), ToolkitValue::None},
    {QLatin1StringView("testability"), ToolkitValue::None},
    {QLatin1StringView("widgetcount"), ToolkitValue::None},
    {QLatin1StringView("qdevel"), ToolkitValue::None},
    {QLatin1StringView("qdebug"), ToolkitValue::None},
    {QLatin1StringView("nograb"), ToolkitValue::None},
    {QLatin1StringView("dograb"), ToolkitValue::None},
};

// The options the toolkit also takes as -name=value, in one argument.
constexpr QLatin1StringView ToolkitOptionsWithEquals[] = {
    QLatin1StringView("style="), QLatin1StringView("stylesheet="), QLatin1StringView("qmljsdebugger="),
};

// The toolkit reads "--name" as "-name".
std::optional<ToolkitValue> toolkitOption(QStringView argument)
{
    // Only one dash goes, so "---style" still has one too many and matches nothing. A bare "--"
    // ends up with an empty name and is left for the parser.
    if (argument.startsWith(u"--"))
        argument = argument.sliced(1);
    if (!argument.startsWith(u'-'))
        return std::nullopt;
    const QStringView name = argument.sliced(1);
    // With "-style=x" the value sits in the same argument, so None is the answer even though
    // "-style" alone takes the next one. Without this the argument after it would be lost.
    for (const QLatin1StringView prefix : ToolkitOptionsWithEquals)
        if (name.startsWith(prefix))
            return ToolkitValue::None;
    for (const ToolkitOption &option : ToolkitOptions)
        if (name == option.name)
            return option.value;
    return std::nullopt;
}

// The arguments as the toolkit leaves them. Like the toolkit, this takes
// its options wherever they stand, even after "--" or as the value of an
// option of the program's.
QStringList withoutToolkitOptions(const QStringList &arguments)
{
    // The program's name is kept unexamined, since the parser expects it first. An empty list
    // stays empty here.
    QStringList kept = arguments.mid(0, 1);
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const std::optional<ToolkitValue> toolkit = toolkitOption(arguments[i]);
        const bool valueFollows = i + 1 < arguments.size();
        // A final "-style" with nothing after it is kept and reaches the parser, which does not
        // know it; a final "-platform" is dropped all the same.
        if (!toolkit || (*toolkit == ToolkitValue::TakenWhenGiven && !valueFollows))
            kept << arguments[i];
        else if (*toolkit != ToolkitValue::None)
            ++i;
    }
    return kept;
}

bool isControlOrBlank(QChar c)
{
    return c.isSpace() || c.category() == QChar::Other_Control;
}

// Why `host` names no host, or nothing when it does.
std::optional<QString> hostFault(QStringView host)
{
    if (host.isEmpty())
        return OptionsText::tr("the host is missing");
    if (std::any_of(host.begin(), host.end(), isControlOrBlank))
        return OptionsText::tr("a host holds no blanks or control characters");
    if (host.startsWith(u'-'))
        return OptionsText::tr("a host cannot start with '-'");
    if (host.toUtf8().size() > LongestHostName)
        return OptionsText::tr("a host name is at most %1 characters long").arg(LongestHostName);
    return std::nullopt;
}

// One master: host, host:port, [IPv6 address]:port, or an IPv6 address alone.
HostPortReading readMasterServer(QStringView entry)
{
    return readHostPort(entry, {.defaultPort = DefaultMasterServerPort, .ipv6 = true, .hostFault = hostFault});
}

// Host names are the same whatever their case.
bool sameMaster(const HostPort &a, const HostPort &b)
{
    return a.port == b.port && a.host.compare(b.host, Qt::CaseInsensitive) == 0;
}

// Adds each master of the list `text` (separated by commas) that `masters`
// does not hold yet, or tells why `source` cannot be followed.
std::optional<CommandLineRefusal> addMasterServers(QList<HostPort> &masters, QStringView text,
                                                   const QString &source)
{
    for (const QStringView entry : text.split(u',')) {
        if (entry.isEmpty())
            return CommandLineRefusal{
                OptionsText::tr("%1 has an empty entry in '%2'.").arg(source, shownInMessage(text))};
        const HostPortReading read = readMasterServer(entry);
        if (const auto *fault = std::get_if<QString>(&read))
            return CommandLineRefusal{OptionsText::tr("%1 names '%2', which is not a master server: %3.")
                                          .arg(source, shownInMessage(entry), *fault)};
        const auto &master = std::get<HostPort>(read);
        if (std::any_of(masters.cbegin(), masters.cend(), [&](const HostPort &m) { return sameMaster(m, master); }))
            continue;
        if (masters.size() == LOBBYDIR_MAX_MASTERS)
            return CommandLineRefusal{OptionsText::tr("%1 names more than %2 master servers, the most that are asked.")
                                          .arg(source, QString::number(LOBBYDIR_MAX_MASTERS))};
        masters << master;
    }
    return std::nullopt;
}

QString parseFailure(const QCommandLineParser &parser)
{
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        return OptionsText::tr("Unknown option '%1'.").arg(shownInMessage(unknown.first()));
    return parser.errorText();
}

// The server to join that the command line names, none, or why it cannot
// be followed. The only argument that is not an option is a join link.
std::variant<std::optional<JoinRequest>, CommandLineRefusal> joinRequest(const QCommandLineParser &parser)
{
    QList<JoinRequest> requests;
    for (const QString &address : parser.values(ConnectOption))
        requests.append({.form = JoinRequest::Form::Address, .text = address});
    for (const QString &argument : parser.positionalArguments()) {
        if (!isJoinLink(argument))
            return CommandLineRefusal{OptionsText::tr("Unexpected argument '%1'.").arg(shownInMessage(argument))};
        requests.append({.form = JoinRequest::Form::Link, .text = argument});
    }
    if (requests.size() > 1)
        return CommandLineRefusal{OptionsText::tr("Give only one server to join.")};
    if (requests.isEmpty())
        return std::nullopt;
    return requests.first();
}

} // namespace

QString masterServerText(const HostPort &master)
{
    if (master.port == DefaultMasterServerPort && !master.host.contains(u':'))
        return master.host;
    return hostPortText(master);
}

QStringList masterServerTexts(const QList<HostPort> &masters)
{
    QStringList texts;
    for (const HostPort &master : masters)
        texts << masterServerText(master);
    return texts;
}

CommandLine readProgramOptions(const QStringList &arguments)
{
    QCommandLineParser parser;
    describeOptions(parser);
    // An option that cannot be read refuses the command line even beside
    // --help or --version: what was meant is unclear.
    if (!parser.parse(withoutToolkitOptions(arguments)))
        return CommandLineRefusal{parseFailure(parser)};
    if (parser.isSet(HelpOption))
        return ProgramOptions{.request = ProgramOptions::Request::Help};
    if (parser.isSet(VersionOption))
        return ProgramOptions{.request = ProgramOptions::Request::Version};
    const auto join = joinRequest(parser);
    if (const auto *refusal = std::get_if<CommandLineRefusal>(&join))
        return *refusal;
    ProgramOptions options{.join = std::get<std::optional<JoinRequest>>(join)};
    for (const QString &value : parser.values(MasterOption)) {
        if (value.isEmpty())
            return CommandLineRefusal{OptionsText::tr("The option '--master' needs a host.")};
        if (auto refusal = addMasterServers(options.masterServers, value, commandLineSource()))
            return *refusal;
    }
    return options;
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

MasterServerChoice chooseMasterServers(const MasterServerSources &sources)
{
    if (!sources.commandLine.isEmpty())
        return sources.commandLine;
    const std::pair<const QString *, QString> listed[] = {{&sources.environment, environmentSource()},
                                                          {&sources.builtIn, builtInSource()}};
    for (const auto &[text, source] : listed) {
        if (text->isEmpty())
            continue;
        QList<HostPort> masters;
        if (auto refusal = addMasterServers(masters, *text, source))
            return *refusal;
        return masters;
    }
    return QList<HostPort>{};
}

MasterServerChoice configuredMasterServers(const QList<HostPort> &commandLine)
{
    return chooseMasterServers({.commandLine = commandLine,
                                .environment = qEnvironmentVariable("ZARVO_MASTER_HOST"),
                                .builtIn = QStringLiteral(ZARVO_DEFAULT_MASTER_HOST)});
}
