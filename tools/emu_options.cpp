// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "tools/emu_options.h"

#include <arpa/inet.h>

#include <charconv>
#include <functional>
#include <map>
#include <random>

namespace emu {
namespace {

using lobbydir::Endpoint;

// One row of the --demo table. AllServers passes the fields on by position, so their order here is
// free but the order in its initializer is not.
struct DemoServer {
    const char* hostname;
    const char* version;
    int clients;
    int maxClients;
};

// The mix matters to whoever uses --demo: three servers of each version, two of them empty (0/8
// and 0/16) and one full (12/12). HelpText describes this mix in words, so a change here needs one
// there.
constexpr DemoServer kDemoServers[] = {
    {"Comet Arena", "3.17.40", 3, 16},
    {"Nebula Nights", "3.17.40", 0, 8},
    {"Veltro Valley", "3.17.40", 12, 12},
    {"Old Orbit", "3.17.33", 5, 16},
    {"Rusty Rockets", "3.17.33", 0, 16},
    {"Quasar Quarry", "3.17.33", 7, 10},
};

// Settings that apply to several servers and are known only once the whole
// command line has been read.
struct Pending {
    // The --server entries in command line order. --player and --status change the last one, which
    // is why they must follow the --server they belong to.
    std::vector<GameServerConfig> named;
    bool demo = false;
    int generated = 0;
    // Goes to the --servers ones alone; named and demo servers bring their own version. The
    // protocol, game name, game type and map below are given to every server instead.
    std::string version = "3.17.40";
    int protocol = lobbydir::kProtocol;
    std::string gamename{lobbydir::kGameName};
    std::string gametype = "0";
    std::string mapname = "arena1";
    // Both counts are taken from the end of the finished list, the silent servers last and the
    // slow ones just before them, so Finish can place them only when the total is known.
    int silent = 0;
    int slow = 0;
    int slowMs = 300;
    // Lowest and highest delay, both included. Empty means that no delays are drawn at all, which
    // differs from a range of 0 to 0.
    std::optional<std::pair<int, int>> serverDelayMs;
    int listedSilent = 0;
    std::vector<Endpoint> listedExtra;
    // 0 stands for any free port, for each server that --ports does not cover.
    int basePort = 0;
    std::vector<std::uint16_t> ports;
};

// Reads a decimal number that must fill the whole text and lie from low to high, both included.
// "12x", " 12", "+12" and an empty text give nothing, and so does a number too large for long,
// which from_chars reports as an error.
std::optional<long> Number(std::string_view text, long low, long high)
{
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<std::uint32_t> IPv4Address(const std::string& text)
{
    in_addr parsed;
    if (inet_pton(AF_INET, text.c_str(), &parsed) != 1)
        return std::nullopt;
    return ntohl(parsed.s_addr);
}

// Splits at the last colon, so an IPv6 text such as ::1:80 leaves "::1" as the address, which
// IPv4Address refuses. Port 0 passes here because --listen uses it for any free port; --list
// refuses it itself.
std::optional<Endpoint> EndpointText(const std::string& text)
{
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos)
        return std::nullopt;
    const auto address = IPv4Address(text.substr(0, colon));
    const auto port = Number(std::string_view(text).substr(colon + 1), 0, 65535);
    if (!address || !port)
        return std::nullopt;
    return Endpoint{*address, static_cast<std::uint16_t>(*port)};
}

// NAME:VERSION[:CLIENTS/MAX], read from the right so a name may hold colons.
std::optional<GameServerConfig> ServerText(const std::string& text)
{
    GameServerConfig server;
    std::string rest = text;
    const std::size_t last = rest.rfind(':');
    if (last == std::string::npos)
        return std::nullopt;
    const std::string tail = rest.substr(last + 1);
    const std::size_t slash = tail.find('/');
    // A slash in the last part marks it as the counts; without one it is the version. "Old
    // Orbit:3.17.33:5/16" gives 5 and 16 here and leaves "Old Orbit:3.17.33", while "Old
    // Orbit:3.17.33" skips this and keeps the default counts.
    if (slash != std::string::npos) {
        const auto clients = Number(std::string_view(tail).substr(0, slash), 0, 255);
        const auto maxClients = Number(std::string_view(tail).substr(slash + 1), 1, 255);
        if (!clients || !maxClients || *clients > *maxClients)
            return std::nullopt;
        server.clients = static_cast<int>(*clients);
        server.maxClients = static_cast<int>(*maxClients);
        // With the counts cut off, rest ends in the version in both forms, and one search below
        // serves them both. "X:1/2" fails there: its tail is taken as counts and "X" has no colon
        // left.
        rest.resize(last);
    }
    const std::size_t versionStart = rest.rfind(':');
    if (versionStart == std::string::npos)
        return std::nullopt;
    server.hostname = rest.substr(0, versionStart);
    server.version = rest.substr(versionStart + 1);
    return server;
}

// SCORE:PING:NAME, the name last so that it may hold colons.
std::optional<Player> PlayerText(std::string_view text)
{
    const std::size_t first = text.find(':');
    // The test for npos comes first because npos + 1 wraps to 0, which would start the second
    // search at the beginning again. "-5:40:Ann:B" gives score -5, ping 40 and the name "Ann:B".
    const std::size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    const auto score = Number(text.substr(0, first), -1000000, 1000000);
    const auto ping = Number(text.substr(first + 1, second - first - 1), 0, 60000);
    if (!score || !ping)
        return std::nullopt;
    return Player{static_cast<int>(*score), static_cast<int>(*ping), std::string(text.substr(second + 1))};
}

// Matches the exact lower-case word. The same words stand in the --status error message and in
// HelpText, so a new form has to be added in all three places.
std::optional<StatusForm> StatusFormText(const std::string& text)
{
    const std::map<std::string, StatusForm> forms{{"normal", StatusForm::Normal}, {"silent", StatusForm::Silent},
        {"huge", StatusForm::Huge}, {"truncated", StatusForm::Truncated}, {"forged", StatusForm::Forged},
        {"crowd", StatusForm::Crowd}, {"hostile-names", StatusForm::HostileNames}, {"flood", StatusForm::Flood}};
    const auto form = forms.find(text);
    return form == forms.end() ? std::nullopt : std::optional(form->second);
}

std::optional<double> Probability(const std::string& text)
{
    double value = 0;
    // The fixed format stops at an exponent, so "1e-1" is not read to its end and is refused,
    // while "0.1" passes.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // The range test is written as a negated "inside" because from_chars also reads "nan": each
    // comparison with it is false, so only this form turns it away.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !(value >= 0 && value <= 1))
        return std::nullopt;
    return value;
}

// MS or LOW-HIGH, in milliseconds.
std::optional<std::pair<int, int>> DelayRange(std::string_view text)
{
    const std::size_t dash = text.find('-');
    // Without a dash, substr up to npos takes the whole text and the one number serves as both
    // ends: "50" gives 50 to 50. "200-50" is refused for its order, and "-5" because nothing
    // stands before the dash.
    const auto low = Number(text.substr(0, dash), 0, 60000);
    const auto high = dash == std::string_view::npos ? low : Number(text.substr(dash + 1), 0, 60000);
    if (!low || !high || *low > *high)
        return std::nullopt;
    return std::pair{static_cast<int>(*low), static_cast<int>(*high)};
}

// Reads one port per turn and returns at the last one, where no comma is left. An empty item is no
// number, so an empty text, "5000," and "5000,,5001" are refused as a whole. Port 0 is refused
// too.
std::optional<std::vector<std::uint16_t>> PortList(const std::string& text)
{
    std::vector<std::uint16_t> ports;
    std::string_view rest = text;
    for (;;) {
        const std::size_t comma = rest.find(',');
        const auto port = Number(rest.substr(0, comma), 1, 65535);
        if (!port)
            return std::nullopt;
        ports.push_back(static_cast<std::uint16_t>(*port));
        if (comma == std::string_view::npos)
            return ports;
        rest.remove_prefix(comma + 1);
    }
}

// Works on its own copy and overwrites just the fields shared by the whole run. The name, version,
// counts, players and status form of the server stay as they were.
GameServerConfig WithShared(GameServerConfig server, const Pending& pending)
{
    server.protocol = pending.protocol;
    server.gamename = pending.gamename;
    server.gametype = pending.gametype;
    server.mapname = pending.mapname;
    return server;
}

// Builds the list in the order HelpText promises: named, demo, generated. --silent, --slow,
// --ports and --base-port go by position in this list, so another order would give those settings
// to other servers.
std::vector<GameServerConfig> AllServers(const Pending& pending)
{
    std::vector<GameServerConfig> servers = pending.named;
    if (pending.demo) {
        for (const DemoServer& demo : kDemoServers)
            servers.push_back({demo.hostname, demo.version, demo.clients, demo.maxClients});
    }
    // Counts from 1 because the number is part of the name. Player counts are left at the defaults
    // of GameServerConfig.
    for (int i = 1; i <= pending.generated; ++i)
        servers.push_back({"Zarvo Server " + std::to_string(i), pending.version});
    for (auto& server : servers)
        server = WithShared(server, pending);
    return servers;
}

// Turns the settings gathered in pending into per-server ones and checks options against each
// other; returns an error message, or nothing on success. It runs once, after the last argument,
// so the order of options such as --seed and --server-delay does not matter. After an error
// options may be half filled, and ParseOptions then returns the message instead.
std::optional<std::string> Finish(const Pending& pending, EmulatorOptions& options)
{
    options.servers = AllServers(pending);
    const int count = static_cast<int>(options.servers.size());
    // This also guards the loops below, which start at count minus these numbers: with more silent
    // and slow servers than there are, they would begin at a negative index.
    if (pending.silent + pending.slow > count)
        return "--silent and --slow name more servers than there are";
    if (pending.serverDelayMs) {
        // Drawn from its own generator, so that a seed gives the same delays
        // whatever the loss draws later.
        std::mt19937 random(options.seed);
        std::uniform_int_distribution<int> delay(pending.serverDelayMs->first, pending.serverDelayMs->second);
        // Draws in list order for every server, the silent and slow ones included, so using --slow
        // does not shift the delays of the others.
        for (auto& server : options.servers)
            server.slowMs = delay(random);
    }
    // With 6 servers, --silent 2 and --slow 1, servers 4 and 5 (counted from 0) become silent and
    // server 3 slow.
    for (int i = count - pending.silent; i < count; ++i)
        options.servers[i].silent = true;
    // Has to come after the --server-delay draws, since it replaces the drawn delay: a --slow
    // server answers by --slow-ms even when both options are given.
    for (int i = count - pending.silent - pending.slow; i < count - pending.silent; ++i)
        options.servers[i].slowMs = pending.slowMs;
    if (pending.ports.size() > options.servers.size())
        return "--ports lists more ports than there are servers";
    for (int i = 0; i < count; ++i) {
        const bool listed = i < static_cast<int>(pending.ports.size());
        // A listed port wins; otherwise a base port of 0 stays 0 for each server, and another one
        // has the server's position in the whole list added. The sum is kept in a long so that the
        // test below sees it before it is cut to 16 bits: from 65530, six servers fit (the last
        // gets 65535) and a seventh is refused.
        const long port = listed ? pending.ports[i] : pending.basePort == 0 ? 0 : pending.basePort + i;
        if (port > 65535)
            return "--base-port leaves no room for " + std::to_string(count) + " servers";
        options.ports.push_back(static_cast<std::uint16_t>(port));
    }
    // Addresses in 127.1/16 at the discard port, where no server of ours listens.
    for (int i = 1; i <= pending.listedSilent; ++i)
        options.listing.extra.push_back({0x7F010000u + static_cast<std::uint32_t>(i), 9});
    // Appended after the silent addresses, because HelpText promises those ahead of everything
    // else in the list.
    options.listing.extra.insert(options.listing.extra.end(), pending.listedExtra.begin(), pending.listedExtra.end());
    // Tests whether the option was given, not its value: port 0 is a valid request for any free
    // port and still needs --listen.
    if (options.listenIPv6Port && !options.listen)
        return "--listen6 needs --listen, where the servers register";
    // Game servers register with a master, which can be our own or another one given by --master.
    // Without servers --master has nothing to do, so the next test asks for --listen alone.
    if (!options.servers.empty() && !options.listen && !options.master)
        return "game servers need a master: give --listen or --master";
    if (options.servers.empty() && !options.listen)
        return "nothing to run: give --listen and/or game servers";
    return std::nullopt;
}

using ValueHandler = std::function<std::optional<std::string>(const std::string&)>;

}  // namespace

// Looks each argument up in one of two tables, options with a value and plain flags, whose entries
// write straight into options or pending. Finish then works out what depends on the whole command
// line. The result is either the options or a message for the user; nothing is printed here. A
// repeated option replaces its earlier value, except for those that collect entries, such as
// --server, --player and --list.
std::variant<EmulatorOptions, std::string> ParseOptions(const std::vector<std::string>& arguments)
{
    // The handlers and flag pointers below refer to these two objects, so both are declared first
    // and outlive the tables.
    EmulatorOptions options;
    Pending pending;
    // Makes a handler for a whole number. The target is held by reference, the bounds by value,
    // because the bounds are parameters that are gone once the handler is returned. The bounds
    // given below all fit an int, the largest being 1 << 30, so the cast loses nothing.
    const auto number = [](int& target, long low, long high) {
        return [&target, low, high](const std::string& value) -> std::optional<std::string> {
            const auto parsed = Number(value, low, high);
            if (!parsed)
                return "expects a number from " + std::to_string(low) + " to " + std::to_string(high);
            target = static_cast<int>(*parsed);
            return std::nullopt;
        };
    };
    // Takes any text, the empty one included, so this handler has no error to report.
    const auto text = [](std::string& target) {
        return [&target](const std::string& value) -> std::optional<std::string> {
            target = value;
            return std::nullopt;
        };
    };
    const auto endpoint = [](std::optional<Endpoint>& target) {
        return [&target](const std::string& value) -> std::optional<std::string> {
            // A text that cannot be read empties the target even if an earlier option had set it.
            // That has no effect, since the error ends the parse.
            target = EndpointText(value);
            return target ? std::nullopt : std::optional<std::string>("expects ADDRESS:PORT (IPv4)");
        };
    };
    // Each handler returns what is wrong with the value, worded to follow the option's name, or
    // nothing once it has stored it.
    const std::map<std::string, ValueHandler> withValue = {
        {"--listen", endpoint(options.listen)},
        {"--master", endpoint(options.master)},
        {"--accept-game", [&](const std::string& value) -> std::optional<std::string> {
            options.acceptedGames.insert(value);
            return std::nullopt;
        }},
        {"--address", [&](const std::string& value) -> std::optional<std::string> {
            const auto address = IPv4Address(value);
            if (!address)
                return "expects an IPv4 address";
            options.serverAddress = *address;
            return std::nullopt;
        }},
        {"--server", [&](const std::string& value) -> std::optional<std::string> {
            const auto server = ServerText(value);
            if (!server)
                return "expects NAME:VERSION or NAME:VERSION:CLIENTS/MAX";
            pending.named.push_back(*server);
            return std::nullopt;
        }},
        {"--player", [&](const std::string& value) -> std::optional<std::string> {
            const auto player = PlayerText(value);
            if (!player)
                return "expects SCORE:PING:NAME";
            if (pending.named.empty())
                return "follows the --server it joins";
            GameServerConfig& server = pending.named.back();
            // Keeps the players within the slots given by --server, so the count set below cannot
            // exceed maxClients.
            if (static_cast<int>(server.players.size()) == server.maxClients)
                return "names more players than the server has slots";
            server.players.push_back(*player);
            // The named players replace the count from --server: "A:3.17.40:5/16" followed by one
            // --player has 1 of 16 clients, not 6.
            server.clients = static_cast<int>(server.players.size());
            return std::nullopt;
        }},
        {"--status", [&](const std::string& value) -> std::optional<std::string> {
            const auto form = StatusFormText(value);
            if (!form)
                return "expects normal, silent, huge, truncated, forged, crowd, hostile-names or flood";
            if (pending.named.empty())
                return "follows the --server it applies to";
            pending.named.back().status = *form;
            return std::nullopt;
        }},
        {"--ports", [&](const std::string& value) -> std::optional<std::string> {
            const auto ports = PortList(value);
            if (!ports)
                return "expects ports from 1 to 65535, separated by commas";
            // Replaces the list from an earlier --ports rather than adding to it. Whether it is
            // longer than the server list is checked in Finish, as servers may still follow.
            pending.ports = *ports;
            return std::nullopt;
        }},
        {"--servers", number(pending.generated, 0, 4096)},
        {"--version", text(pending.version)},
        {"--protocol", number(pending.protocol, 0, 1 << 30)},
        {"--gamename", text(pending.gamename)},
        {"--gametype", text(pending.gametype)},
        {"--map", text(pending.mapname)},
        {"--silent", number(pending.silent, 0, 4096)},
        {"--slow", number(pending.slow, 0, 4096)},
        {"--slow-ms", number(pending.slowMs, 0, 60000)},
        {"--base-port", number(pending.basePort, 0, 65535)},
        {"--loss", [&](const std::string& value) -> std::optional<std::string> {
            const auto loss = Probability(value);
            if (!loss)
                return "expects a probability from 0 to 1, such as 0.1";
            options.loss = *loss;
            return std::nullopt;
        }},
        {"--master-delay", number(options.masterDelayMs, 0, 60000)},
        {"--listen6", [&](const std::string& value) -> std::optional<std::string> {
            const auto port = Number(value, 0, 65535);
            if (!port)
                return "expects a port from 0 to 65535";
            options.listenIPv6Port = static_cast<std::uint16_t>(*port);
            return std::nullopt;
        }},
        {"--master-answers", [&](const std::string& value) -> std::optional<std::string> {
            const std::map<std::string, ListQueries> kinds{
                {"both", ListQueries::Both}, {"getservers", ListQueries::PlainOnly}, {"getserversExt", ListQueries::ExtendedOnly}};
            const auto kind = kinds.find(value);
            if (kind == kinds.end())
                return "expects both, getservers or getserversExt";
            options.listing.answers = kind->second;
            return std::nullopt;
        }},
        {"--records-per-datagram", [&](const std::string& value) -> std::optional<std::string> {
            const auto count = Number(value, 1, 196);
            if (!count)
                return "expects a number from 1 to 196";
            options.listing.recordsPerDatagram = static_cast<std::size_t>(*count);
            return std::nullopt;
        }},
        {"--list-silent", number(pending.listedSilent, 0, 65535)},
        {"--list", [&](const std::string& value) -> std::optional<std::string> {
            const auto server = EndpointText(value);
            // Port 0 means "any free port" where a socket is bound, but a list entry has to name a
            // real one.
            if (!server || server->port == 0)
                return "expects ADDRESS:PORT (IPv4, port from 1)";
            pending.listedExtra.push_back(*server);
            return std::nullopt;
        }},
        {"--server-delay", [&](const std::string& value) -> std::optional<std::string> {
            pending.serverDelayMs = DelayRange(value);
            return pending.serverDelayMs ? std::nullopt : std::optional<std::string>("expects MS or LOW-HIGH, from 0 to 60000");
        }},
        {"--seed", [&](const std::string& value) -> std::optional<std::string> {
            const auto seed = Number(value, 0, 0xFFFFFFFFL);
            if (!seed)
                return "expects a number from 0 to 4294967295";
            // The upper bound is the largest 32-bit value, so the cast keeps each accepted seed as
            // given.
            options.seed = static_cast<std::uint32_t>(*seed);
            return std::nullopt;
        }},
        {"--ready-file", text(options.readyFile)},
    };
    // Flags take no value and can be set but not cleared. Two names may share one target, as
    // --verbose and -v do.
    const std::map<std::string, bool*> flags = {
        {"--master-silent", &options.masterSilent},
        {"--commands", &options.commands},
        {"--demo", &pending.demo},
        {"--verbose", &options.verbose},
        {"-v", &options.verbose},
        {"--help", &options.help},
        {"-h", &options.help},
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> value;
        // Splits at the first equals sign, so "--map=a=b" gives the value "a=b". Short options are
        // left whole, which makes "-v=1" an unknown option.
        if (const std::size_t equals = name.find('='); name.starts_with("--") && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        // A flag given a value is not accepted here and is not in the other table either, so
        // "--demo=1" is reported as an unknown option.
        if (const auto flag = flags.find(name); flag != flags.end() && !value) {
            *flag->second = true;
            continue;
        }
        const auto handler = withValue.find(name);
        // Quotes the argument as typed, since name may have lost its "=value" part by now.
        if (handler == withValue.end())
            return "unknown option " + arguments[i];
        if (!value) {
            if (i + 1 == arguments.size())
                return name + " needs a value";
            // Moves i on, so the loop does not read the value as an option. The next argument is
            // taken whatever it looks like, which lets "--player -5:40:Ann" work, but "--map
            // --demo" names the map "--demo".
            value = arguments[++i];
        }
        // Joins name and complaint into one sentence, such as "--silent expects a number from 0 to
        // 4096".
        if (const auto error = handler->second(*value))
            return name + " " + *error;
    }
    // Comes before Finish, which would answer a lone --help with "nothing to run". Arguments are
    // still read to the end first, so an unknown option beside --help is an error.
    if (options.help)
        return options;
    if (const auto error = Finish(pending, options))
        return *error;
    return options;
}

// The defaults, ranges and option names are written out by hand here, while the program takes them
// from Pending, the option structures and the tables in ParseOptions. A change to one of those
// needs the same change in this text. The text starts right after the opening parenthesis, so no
// blank line comes first, and it ends with a line end of its own.
std::string HelpText()
{
    return R"(Usage: zarvo-master-emu [OPTIONS]

Runs a master server and/or game servers of the dpmaster protocol family on
loopback, until SIGTERM or SIGINT. SIGUSR1 makes every game server send a
heartbeat at once (they also send one at start and every 300 s).

On stdout it prints "master ADDRESS:PORT" and one "server ADDRESS:PORT VERSION
NAME" line per game server once their sockets are bound, then "ready" once
every game server has been listed by its master (at once when that master is
our own silent one).

Master:
  --listen ADDRESS:PORT     run a master on this IPv4 address (port 0: any free port)
  --listen6 PORT             the same master on [::1] too (port 0: any free
                            port); over IPv6 it answers list queries only
  --master-silent           the master reads every datagram and answers none
  --master-answers both | getservers | getserversExt
                            the list queries the master answers (default
                            both); the other kind gets no answer at all
  --records-per-datagram N  list records in each answer datagram but the
                            last (1 to 196, default 196)
  --list ADDRESS:PORT       also list this server, registered or not
                            (repeatable), ahead of the registered ones
  --list-silent N           also list N addresses where nothing answers
                            (127.1.0.1 on, port 9), ahead of everything else
  --accept-game NAME        accept only this game (repeatable); queries for
                            other games get no answer at all

Game servers, in this order: --server entries, --demo, --servers N:
  --server NAME:VERSION[:CLIENTS/MAX]
                            one game server (repeatable; default 0/16 clients)
  --player SCORE:PING:NAME  a player on the --server before it (repeatable);
                            the server's clients are then its players, which
                            getstatus names (else "Player1".."PlayerN")
  --status FORM             how the --server before it answers getstatus:
                            normal (default); silent (never, while it answers
                            getinfo); huge (as many players with long names as
                            fit in 65000 bytes); truncated (cut in half);
                            forged (another challenge); crowd (10000 players
                            announced, fewer than that in the datagram);
                            hostile-names (control, direction, zero-width and
                            line-separator characters in the names); flood
                            (1000 answers with other challenges, then the true one)
  --demo                    six demo servers, three of version 3.17.40 and
                            three of 3.17.33, some empty and some full
  --servers N               N servers named "Zarvo Server 1".."Zarvo Server N"
  --version VERSION         version of the --servers servers (default 3.17.40)
  --master ADDRESS:PORT     master they register with (default: the --listen one)
  --address ADDRESS         IPv4 address they bind (default 127.0.0.1)
  --ports P1,P2,...         their ports, in order
  --base-port P             ports for the rest: P, P+1, ... (default 0: any free port)
  --silent K                the last K servers answer only their master, never a client
  --slow K                  the K servers before those answer clients late
  --slow-ms MS              how late (default 300)
  --server-delay MS | LOW-HIGH
                            every server answers clients late, each by its own
                            delay drawn from LOW..HIGH (the --slow ones by --slow-ms)
  --protocol N              protocol number they announce (default 1)
  --gamename NAME           game name they announce (default Zarvo)
  --gametype T              game type they announce (default 0)
  --map NAME                map name they announce (default arena1)

A lossy link to the clients (the traffic between our own servers and our
own master is spared, so registration stays quick):
  --loss P                  drop each datagram to or from a client with
                            probability P (0 to 1), in both directions and roles
  --master-delay MS         the master answers clients MS late
  --seed N                  seed of the loss and delay draws (default 1)

Other:
  --commands                read commands from standard input, one a line:
                            "fill NAME" (players join the server named NAME
                            until it is full), "free NAME" (its last player
                            leaves); each is answered, once done, with
                            "players CLIENTS/MAX NAME", and the server sends
                            its master a heartbeat when its players changed
  --ready-file PATH         also write "ready" into PATH when ready
  -v, --verbose             log every datagram on stderr
  -h, --help                show this text

Options with a value also take the form --option=value.

Example (the launcher's demo):
  zarvo-master-emu --listen 127.0.0.1:28910 --demo
)";
}

}  // namespace emu
