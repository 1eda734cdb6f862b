// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "tools/emu_report.h"

#include <arpa/inet.h>

#include <charconv>

namespace emu {
namespace {

// Only a plain decimal number that fills the whole text counts. from_chars stops at the first
// non-digit, so "5000x" fails the end check, and 65536 fails as out of range for 16 bits. Port 0
// is accepted.
std::optional<std::uint16_t> ReadPort(std::string_view text)
{
    std::uint16_t port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return port;
}

std::optional<lobbydir::Endpoint> ReadEndpoint(std::string_view text)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    in_addr address;
    if (inet_pton(AF_INET, std::string(text.substr(0, colon)).c_str(), &address) != 1)
        return std::nullopt;
    const auto port = ReadPort(text.substr(colon + 1));
    if (!port)
        return std::nullopt;
    return lobbydir::Endpoint{ntohl(address.s_addr), *port};
}

// The text before the first blank, and the rest after it.
std::pair<std::string_view, std::string_view> FirstWord(std::string_view text)
{
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos)
        return {text, {}};
    // Just one blank is dropped, so any further blanks stay at the front of the rest.
    return {text.substr(0, space), text.substr(space + 1)};
}

}  // namespace

ReportLine ReadReportLine(std::string_view line)
{
    ReportLine report;
    const auto [word, rest] = FirstWord(line);
    // A "ready" followed by more text stays Kind::Other.
    if (word == "ready" && rest.empty()) {
        report.kind = ReportLine::Kind::Ready;
    } else if (word == "master") {
        report.kind = ReportLine::Kind::Master;
        const std::string_view address = FirstWord(rest).first;
        constexpr std::string_view kIPv6Loopback = "[::1]:";
        if (address.starts_with(kIPv6Loopback))
            report.ipv6LoopbackPort = ReadPort(address.substr(kIPv6Loopback.size()));
        else
            report.endpoint = ReadEndpoint(address);
    } else if (word == "server") {
        report.kind = ReportLine::Kind::Server;
        const auto [endpoint, afterEndpoint] = FirstWord(rest);
        const auto [version, name] = FirstWord(afterEndpoint);
        report.endpoint = ReadEndpoint(endpoint);
        report.version = version;
        report.name = name;
    } else if (word == "players") {
        report.kind = ReportLine::Kind::Players;
        const auto [players, name] = FirstWord(rest);
        report.players = players;
        report.name = name;
    }
    return report;
}

}  // namespace emu
