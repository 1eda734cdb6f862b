// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// A host and a port: a master to ask, a server to join, a server of the last
// list. One rule reads the text HOST:PORT and one writes it; what a host may
// be is the reader's to say, as a join link takes less than a master does.
#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <optional>
#include <variant>

struct HostPort
{
    // A host name, a dotted IPv4 address or an IPv6 address (without
    // brackets).
    QString host;
    std::uint16_t port = 0;

    friend bool operator==(const HostPort &, const HostPort &) = default;
};

// HOST:PORT, and [ADDRESS]:PORT for an IPv6 address.
QString hostPortText(const HostPort &hostPort);

// Whether the text is an IPv6 address as inet_pton reads one, of nothing but
// hexadecimal digits, colons and dots.
bool isIpv6Address(QStringView text);

struct HostPortRules
{
    // The port of a text that gives none; without one, such a text is
    // refused.
    std::optional<std::uint16_t> defaultPort{};
    // Whether an IPv6 address is taken, in brackets or, without a port, bare.
    bool ipv6 = false;
    // Why a host outside brackets names none, or nothing when it names one.
    std::function<std::optional<QString>(QStringView host)> hostFault{};
};

// Why a text is no host and port, in a few words.
using HostPortReading = std::variant<HostPort, QString>;

// Reads HOST:PORT (or HOST alone, with a default port) by the rules given.
// The port is decimal, 1 to 65535, without a sign, a blank or a leading zero.
// Without IPv6 the host is everything before the last ':'.
HostPortReading readHostPort(QStringView text, const HostPortRules &rules);
