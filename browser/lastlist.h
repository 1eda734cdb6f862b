// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The last good server list: the addresses of the servers a refresh listed,
// kept so that a refresh whose masters all fail can ask those servers
// directly. Only the addresses are kept; every detail comes from the
// servers' answers. The bytes are plain text:
//
//   zarvo-launcher last list 1
//   taken 2026-12-19T00:40:00Z
//   server 192.0.2.7:28000
//   server 192.0.2.8:28001
//
// each line ended by LF. A reader takes only what the writer makes: the
// header, the time in UTC to the second, then up to LastListServerLimit
// servers, each a dotted IPv4 address (the only servers the library lists
// and asks) in the one form inet_ntop gives it, and a port from 1 to 65535
// without leading zeros, no server twice.
#pragma once

#include "common/hostport.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The writer keeps the first this many servers; a file with more is not read.
inline constexpr int LastListServerLimit = 64;
// A file of that many of the longest lines fits with room to spare.
inline constexpr qint64 LastListFileSizeLimit = 8 * 1024;

struct LastList
{
    QDateTime taken;
    // Each with a dotted IPv4 address as its host.
    QList<HostPort> servers;

    friend bool operator==(const LastList &, const LastList &) = default;
};

// The server of a text in the form hostPortText gives ("192.0.2.7:28000"),
// with the host a dotted IPv4 address as inet_ntop writes it; nothing for
// anything else.
std::optional<HostPort> readServerAddress(const QString &text);

// The file's bytes. The time is kept to the second, in UTC. Servers that are
// not numeric addresses with a port, and the second mention of a server, are
// left out, and the list stops at the limit, so what is written reads back.
QByteArray writeLastList(const LastList &list);

// The list in bytes that writeLastList could have made; nothing for any
// other bytes.
std::optional<LastList> readLastList(const QByteArray &bytes);

struct CacheEnvironment
{
    // The values of XDG_CACHE_HOME and HOME, empty when unset.
    QString cacheHome{};
    QString home{};
};

// $XDG_CACHE_HOME/zarvo-launcher/last-list, when that variable holds an
// absolute path; else ~/.cache/zarvo-launcher/last-list when HOME holds
// one; else nothing, and no list is kept.
std::optional<QString> lastListPath(const CacheEnvironment &environment);
