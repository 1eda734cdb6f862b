// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "browser/keptservers.h"

#include <QDir>
#include <QSet>

namespace {

// Turns the kept servers into lines of text and back, and makes the changed lists that a join or a
// pin leads to. Reading parses each line, then writes the result again and compares the bytes, so
// the writer alone settles which form is accepted. withJoined and withPin work on their own copy
// and return it, so nothing changes until the caller keeps the result.
constexpr char Header[] = "zarvo-launcher servers 1";
constexpr char PinPrefix[] = "pin ";
constexpr char RecentPrefix[] = "recent ";

// Parsing is not enough: the server must come back equal, since readServer makes the same call and
// a changed server would fail the byte comparison in readKeptServers.
bool readsBackAsItself(const HostPort &server)
{
    const JoinReading reading = readJoinRequest({.form = JoinRequest::Form::Address, .text = hostPortText(server)});
    const HostPort *read = std::get_if<HostPort>(&reading);
    return read && *read == server;
}

void writeKind(QByteArray &bytes, const char *prefix, const QList<HostPort> &servers, int limit)
{
    QSet<QString> written;
    for (const HostPort &server : servers) {
        // Only written servers count towards the limit: nine recent servers with one repeated
        // still give eight lines.
        if (written.size() == limit)
            break;
        const QString text = hostPortText(server);
        if (written.contains(text) || !readsBackAsItself(server))
            continue;
        written.insert(text);
        bytes += prefix + text.toUtf8() + '\n';
    }
}

std::optional<HostPort> readServer(const QByteArray &text)
{
    const JoinReading reading =
        readJoinRequest({.form = JoinRequest::Form::Address, .text = QString::fromUtf8(text)});
    const HostPort *server = std::get_if<HostPort>(&reading);
    return server ? std::optional(*server) : std::nullopt;
}

} // namespace

QByteArray writeKeptServers(const KeptServers &servers)
{
    QByteArray bytes = QByteArray(Header) + '\n';
    writeKind(bytes, PinPrefix, servers.pinned, PinnedServerLimit);
    writeKind(bytes, RecentPrefix, servers.recent, RecentServerLimit);
    return bytes;
}

std::optional<KeptServers> readKeptServers(const QByteArray &bytes)
{
    if (bytes.size() > KeptServersFileSizeLimit || !bytes.endsWith('\n'))
        return std::nullopt;
    // Without chopped(1) the last LF would give an empty last line, which has neither prefix.
    // split gives at least one element, so lines[0] exists.
    const QList<QByteArray> lines = bytes.chopped(1).split('\n');
    if (lines[0] != Header)
        return std::nullopt;
    KeptServers servers;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        const bool pin = line.startsWith(PinPrefix);
        if (!pin && !line.startsWith(RecentPrefix))
            return std::nullopt;
        // sizeof counts the closing NUL, hence the 1 taken off: "pin " has size 5, and its server
        // starts at index 4.
        const std::optional<HostPort> server =
            readServer(line.sliced(pin ? sizeof PinPrefix - 1 : sizeof RecentPrefix - 1));
        if (!server)
            return std::nullopt;
        (pin ? servers.pinned : servers.recent).append(*server);
    }
    // Order, duplicates, limits and the exact form of each server: whatever
    // the writer would not make again differs from its bytes.
    if (writeKeptServers(servers) != bytes)
        return std::nullopt;
    return servers;
}

KeptServers withJoined(KeptServers servers, const HostPort &server)
{
    // Removing first makes a repeated join a move: A, B, C joined with C becomes C, A, B.
    servers.recent.removeAll(server);
    servers.recent.prepend(server);
    if (servers.recent.size() > RecentServerLimit)
        servers.recent.resize(RecentServerLimit);
    return servers;
}

KeptServers withPin(KeptServers servers, const HostPort &server, bool pinned)
{
    if (!pinned)
        servers.pinned.removeAll(server);
    else if (!servers.pinned.contains(server) && servers.pinned.size() < PinnedServerLimit)
        servers.pinned.append(server);
    return servers;
}

std::optional<QString> keptServersPath(const QString &configFolder)
{
    if (configFolder.isEmpty())
        return std::nullopt;
    return QDir(configFolder).filePath(QStringLiteral("zarvo-launcher/servers"));
}
