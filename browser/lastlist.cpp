// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "browser/lastlist.h"

#include <QDir>
#include <QSet>

#include <arpa/inet.h>
#include <netinet/in.h>

namespace {

// Writes a list of servers and the time it was taken as lines of text, and reads that form back.
// isCanonicalHost is the gate for both directions: the writer skips a server whose host fails it,
// while the reader, through readServerAddress, refuses the whole file. readLastList checks the
// lines piece by piece and does not write them again to compare, so a change to the form in
// writeLastList needs its match there.
constexpr char Header[] = "zarvo-launcher last list 1";
constexpr char TakenPrefix[] = "taken ";
constexpr char ServerPrefix[] = "server ";
const QString CacheFileName = QStringLiteral("zarvo-launcher/last-list");

// The host as inet_ntop writes it, when it is a dotted IPv4 address.
bool isCanonicalHost(const QString &host)
{
    // toLatin1 loses characters outside Latin-1, so the text is turned back and compared.
    // INET_ADDRSTRLEN (16) includes the closing NUL, which leaves 15 characters, as in
    // 255.255.255.255.
    const QByteArray bytes = host.toLatin1();
    if (host.isEmpty() || bytes.size() >= INET_ADDRSTRLEN || QString::fromLatin1(bytes) != host)
        return false;
    in_addr address;
    char written[INET_ADDRSTRLEN];
    return ::inet_pton(AF_INET, bytes.constData(), &address) == 1
           && ::inet_ntop(AF_INET, &address, written, sizeof written) && bytes == written;
}

bool isWritable(const HostPort &server)
{
    return server.port != 0 && isCanonicalHost(server.host);
}

QDateTime toTheSecondInUtc(const QDateTime &time)
{
    // Passing through whole seconds drops both the fraction and the zone: 02:40:00.750+02:00
    // becomes 00:40:00Z.
    return QDateTime::fromSecsSinceEpoch(time.toSecsSinceEpoch(), Qt::UTC);
}

std::optional<QDateTime> readTaken(const QByteArray &text)
{
    const QDateTime taken = QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
    // A time without Z reads as local time and fails the UTC test. Writing it again catches other
    // spellings: 00:40:00.5Z parses, but comes back without its fraction.
    if (!taken.isValid() || taken.timeSpec() != Qt::UTC || taken.toString(Qt::ISODate).toLatin1() != text)
        return std::nullopt;
    return taken;
}

} // namespace

std::optional<HostPort> readServerAddress(const QString &text)
{
    // For hostFault a returned text, even an empty one, is a fault and nullopt is acceptance. The
    // words are left empty because the caller below drops them.
    const auto notCanonical = [](QStringView host) -> std::optional<QString> {
        if (isCanonicalHost(host.toString()))
            return std::nullopt;
        return QString();
    };
    const HostPortReading read = readHostPort(text, {.hostFault = notCanonical});
    if (const auto *server = std::get_if<HostPort>(&read))
        return *server;
    return std::nullopt;
}

QByteArray writeLastList(const LastList &list)
{
    QByteArray bytes = QByteArray(Header) + '\n';
    bytes += TakenPrefix + toTheSecondInUtc(list.taken).toString(Qt::ISODate).toLatin1() + '\n';
    QSet<QString> written;
    for (const HostPort &server : list.servers) {
        if (written.size() == LastListServerLimit)
            break;
        const QString text = hostPortText(server);
        if (!isWritable(server) || written.contains(text))
            continue;
        written.insert(text);
        bytes += ServerPrefix + text.toLatin1() + '\n';
    }
    return bytes;
}

std::optional<LastList> readLastList(const QByteArray &bytes)
{
    if (bytes.size() > LastListFileSizeLimit || !bytes.endsWith('\n'))
        return std::nullopt;
    const QList<QByteArray> lines = bytes.chopped(1).split('\n');
    // The count is tested first, so lines[1] exists when it is looked at. Header and time take two
    // lines: 66 lines hold 64 servers, 67 are refused, and 2 make a valid empty list.
    if (lines.size() < 2 || lines.size() - 2 > LastListServerLimit || lines[0] != Header
        || !lines[1].startsWith(TakenPrefix))
        return std::nullopt;
    const std::optional<QDateTime> taken = readTaken(lines[1].sliced(sizeof TakenPrefix - 1));
    if (!taken)
        return std::nullopt;
    LastList list{.taken = *taken, .servers = {}};
    QSet<QByteArray> seen;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        // A repeated line refuses the file, although the writer merely skips a repeated server: it
        // could not have written this.
        if (!line.startsWith(ServerPrefix) || seen.contains(line))
            return std::nullopt;
        seen.insert(line);
        const std::optional<HostPort> server =
            readServerAddress(QString::fromLatin1(line.sliced(sizeof ServerPrefix - 1)));
        if (!server)
            return std::nullopt;
        list.servers.append(*server);
    }
    return list;
}

std::optional<QString> lastListPath(const CacheEnvironment &environment)
{
    // A relative or empty value is passed over: "cache" with the home "/home/u" gives
    // /home/u/.cache/zarvo-launcher/last-list.
    if (QDir::isAbsolutePath(environment.cacheHome))
        return QDir(environment.cacheHome).filePath(CacheFileName);
    if (QDir::isAbsolutePath(environment.home))
        return QDir(environment.home).filePath(QStringLiteral(".cache/") + CacheFileName);
    return std::nullopt;
}
