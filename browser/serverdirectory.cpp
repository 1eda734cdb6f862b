// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "browser/serverdirectory.h"

#include "browser/jointarget.h"
#include "browser/lastlistfile.h"

#include <QDebug>

#include <algorithm>
#include <span>

namespace {

// The servers the records give, in row order, for the last good list.
QList<HostPort> serverAddressesOf(std::span<const ServerEntry> records)
{
    QList<HostPort> servers;
    for (const ServerEntry &record : records) {
        if (const std::optional<HostPort> server = readServerAddress(joinTargetOf(record)))
            servers.append(*server);
    }
    return servers;
}

void keepLastList(const QString &file, std::span<const ServerEntry> records)
{
    const LastList list{.taken = QDateTime::currentDateTimeUtc(), .servers = serverAddressesOf(records)};
    if (const std::optional<QString> failure = saveLastListFile(file, list))
        qWarning().noquote() << QStringLiteral("The last server list could not be kept in %1: %2").arg(file, *failure);
}

} // namespace

ServerDirectory::ServerDirectory(QObject *parent)
    : QObject(parent)
{
    connect(&job, &DirectoryJob::listAnswered, this, &ServerDirectory::takeListAnswer);
    connect(&job, &DirectoryJob::serverAnswered, this, &ServerDirectory::serverAnswered);
}

void ServerDirectory::refresh(const QList<HostPort> &masters, const std::optional<QString> &lastList,
                              const ServerRecords &records)
{
    lastListFile = lastList;
    mastersFailed.reset();
    job.askDirectory({.masters = masters}, records);
}

void ServerDirectory::askServer(const HostPort &server)
{
    job.askServer(server);
}

void ServerDirectory::cancel()
{
    job.cancel();
    mastersFailed.reset();
}

void ServerDirectory::takeListAnswer(const DirectoryAnswer &answer)
{
    if (mastersFailed)
        takeLastListAnswer(answer);
    else
        takeMastersAnswer(answer);
}

void ServerDirectory::takeMastersAnswer(const DirectoryAnswer &answer)
{
    ServerListAnswer got{.answer = answer, .facts = {.masters = answer.masters, .unasked = answer.unasked}};
    if (answer.result > 0) {
        if (lastListFile)
            keepLastList(*lastListFile, std::span(answer.records).first(std::min<int>(answer.result, ServerRecordCount)));
        Q_EMIT refreshed(got);
        return;
    }
    const std::optional<LastList> last =
        answer.result < 0 && answer.asksServers && lastListFile ? loadLastListFile(*lastListFile) : std::nullopt;
    if (!last || last->servers.isEmpty()) {
        Q_EMIT refreshed(got);
        return;
    }
    got.facts.lastList = LastListRefresh{.taken = last->taken, .asked = static_cast<int>(last->servers.size())};
    mastersFailed = got;
    job.askDirectory({.servers = last->servers}, answer.records);
}

void ServerDirectory::takeLastListAnswer(const DirectoryAnswer &direct)
{
    ServerListAnswer got = *std::exchange(mastersFailed, std::nullopt);
    got.facts.lastList->answered = std::clamp<int>(direct.result, 0, ServerRecordCount);
    got.answer.records = direct.records;
    if (direct.result > 0) {
        got.answer.result = direct.result;
        got.answer.details = direct.details;
    }
    Q_EMIT refreshed(got);
}
