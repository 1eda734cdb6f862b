// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The servers a player keeps: those pinned, and the last ones joined. The
// bytes are plain UTF-8 text:
//
//   zarvo-launcher servers 1
//   pin 192.0.2.7:28000
//   pin arena.example:28000
//   recent 192.0.2.8:28001
//
// each line ended by LF: the header, the pinned servers in the player's
// order, then the recent ones, the last joined first. A server is HOST:PORT
// as a --connect address reads it (common/joinlink.h), in the form that
// reading gives back; no server twice in one kind. A reader takes only what
// the writer makes.
#pragma once

#include "common/joinlink.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

inline constexpr int PinnedServerLimit = 64;
inline constexpr int RecentServerLimit = 8;
// A file of the most servers with the longest host names fits.
inline constexpr qint64 KeptServersFileSizeLimit = 32 * 1024;

struct KeptServers
{
    QList<HostPort> pinned;
    // The last joined first.
    QList<HostPort> recent;

    bool operator==(const KeptServers &) const = default;
};

// The file's bytes. Servers that would not read back as themselves, the
// second mention of a server in one kind, and servers beyond the limits are
// left out, so what is written reads back.
QByteArray writeKeptServers(const KeptServers &servers);

// The servers of bytes that writeKeptServers could have made; nothing for
// any other bytes.
std::optional<KeptServers> readKeptServers(const QByteArray &bytes);

// The servers after the player joined `server`: it is the most recent, named
// once, and the oldest beyond RecentServerLimit is dropped.
KeptServers withJoined(KeptServers servers, const HostPort &server);

// The servers with `server` pinned, after those pinned before, or unpinned.
// Pinning a pinned server, or unpinning one that is not, changes nothing; a
// pin beyond PinnedServerLimit is not taken.
KeptServers withPin(KeptServers servers, const HostPort &server, bool pinned);

// zarvo-launcher/servers in the per-user configuration folder, as the
// registry's (versions/registryfile.h); nothing when that folder is unknown.
std::optional<QString> keptServersPath(const QString &configFolder);
