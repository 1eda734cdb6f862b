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
        // A record that yields no server is skipped, so the list can be shorter than the records.
        if (const std::optional<HostPort> server = serverOfRecord(record))
            servers.append(*server);
    }
    return servers;
}

// Stamps the list with the current UTC time. A failed save is only logged, so the refresh that led
// here still reports its answer.
void keepLastList(const QString &file, std::span<const ServerEntry> records)
{
    const LastList list{.taken = QDateTime::currentDateTimeUtc(), .servers = serverAddressesOf(records)};
    if (const std::optional<QString> failure = saveLastListFile(file, list))
        qWarning().noquote() << ServerDirectory::tr("The last server list could not be kept in %1: %2").arg(file, *failure);
}

// A failure of every master asked; a library that could not be used fails
// them all too. A master whose list the call did not wait for, as it had
// its answers already, did not fail.
bool everyMasterFailed(const QList<MasterOutcome> &masters)
{
    // all_of is true for an empty list, so the first test keeps a request without masters from
    // counting as a failure.
    return !masters.isEmpty() && std::all_of(masters.begin(), masters.end(), [](const MasterOutcome &master) {
        return master.failure.has_value() && !master.notWaitedFor;
    });
}

// Rows are the result held between 0 and ServerRecordCount, so a negative result shows none. The
// choice is set only when the library gave both counts.
ServerListAnswer listAnswerOf(const DirectoryAnswer &answer)
{
    ServerListAnswer got{.answer = answer,
                         .facts = {.masters = answer.masters,
                                   .unasked = answer.unasked,
                                   .everyMasterFailed = everyMasterFailed(answer.masters),
                                   .rows = std::clamp<int>(answer.result, 0, ServerRecordCount)}};
    if (answer.listed && answer.answered)
        got.facts.choice = RefreshChoice{.listed = *answer.listed, .answered = *answer.answered};
    return got;
}

} // namespace

ServerDirectory::ServerDirectory(QObject *parent)
    : QObject(parent)
{
    connect(&job, &DirectoryJob::listAnswered, this, &ServerDirectory::takeListAnswer);
    connect(&job, &DirectoryJob::serverAnswered, this, &ServerDirectory::takeServerAnswer);
}

void ServerDirectory::refresh(const DirectoryRequest &request, const std::optional<QString> &lastList,
                              const ServerRecords &records)
{
    // The file and the request are kept because takeMastersAnswer may need them for a second
    // question. Clearing mastersFailed makes the next list answer count as the masters' own.
    lastListFile = lastList;
    asked = request;
    mastersFailed.reset();
    job.askDirectory(request, records);
}

void ServerDirectory::askServer(const HostPort &server)
{
    // Both questions go through the same job call and come back through one signal; this flag
    // alone tells takeServerAnswer which signal to emit.
    slotQuestion = false;
    job.askServer(server);
}

void ServerDirectory::askSlot(const HostPort &server)
{
    slotQuestion = true;
    job.askServer(server);
}

void ServerDirectory::takeServerAnswer(const ServerAnswer &answer)
{
    if (slotQuestion)
        Q_EMIT slotAnswered(answer);
    else
        Q_EMIT serverAnswered(answer);
}

void ServerDirectory::cancel()
{
    // Clearing mastersFailed as well ends a refresh that was on its second question, so no later
    // list answer is merged into it.
    job.cancel();
    mastersFailed.reset();
}

// A refresh can take two calls of the job, both answered here. mastersFailed is set only between
// them, so it tells which call an answer belongs to.
void ServerDirectory::takeListAnswer(const DirectoryAnswer &answer)
{
    if (mastersFailed)
        takeLastListAnswer(answer);
    else
        takeMastersAnswer(answer);
}

void ServerDirectory::takeMastersAnswer(const DirectoryAnswer &answer)
{
    ServerListAnswer got = listAnswerOf(answer);
    if (!got.facts.everyMasterFailed) {
        // An empty result does not overwrite the kept list. The span is cut to the filled records,
        // and to the array's size should the result exceed it.
        if (answer.result > 0 && lastListFile)
            keepLastList(*lastListFile, std::span(answer.records).first(std::min<int>(answer.result, ServerRecordCount)));
        Q_EMIT refreshed(got);
        return;
    }
    // The list is loaded only when the library can ask servers directly; otherwise it could not be
    // used.
    const std::optional<LastList> last =
        answer.asksServers && lastListFile ? loadLastListFile(*lastListFile) : std::nullopt;
    // The request's own servers keep their places, so that a record still
    // tells which of them it answers for.
    DirectoryRequest direct{.masters = {}, .servers = asked.servers, .pinnedCount = asked.pinnedCount};
    // Servers of the last list go behind the request's own, without duplicates: A, B with a last
    // list of B, C gives A, B, C. The pinned ones stay in front, so pinnedCount still holds.
    for (const HostPort &server : last ? last->servers : QList<HostPort>{}) {
        if (!direct.servers.contains(server))
            direct.servers.append(server);
    }
    // Nothing was added, because there is no last list or it holds no new server, so a second call
    // would only repeat the question. Past this point `last` must hold a value, which makes the
    // dereference below valid.
    if (direct.servers.size() == asked.servers.size()) {
        Q_EMIT refreshed(got);
        return;
    }
    got.facts.lastList = LastListRefresh{.taken = last->taken, .asked = static_cast<int>(direct.servers.size())};
    // Holds the masters' answer until the direct one arrives, and sends that answer to
    // takeLastListAnswer.
    mastersFailed = got;
    job.askDirectory(direct, answer.records);
}

void ServerDirectory::takeLastListAnswer(const DirectoryAnswer &direct)
{
    // Needs mastersFailed to be set. It is emptied before the signal goes out, so a receiver that
    // starts another refresh at once does not meet the old state.
    ServerListAnswer got = *std::exchange(mastersFailed, std::nullopt);
    got.facts.lastList->answered = std::clamp<int>(direct.result, 0, ServerRecordCount);
    got.answer.records = direct.records;
    // On a negative result the masters' result, details and rows stand. Otherwise the direct
    // answer replaces them, while the outcome of each master and the unasked count stay from the
    // first call.
    if (direct.result >= 0) {
        const ServerListAnswer fromList = listAnswerOf(direct);
        got.answer.result = direct.result;
        got.answer.details = direct.details;
        got.answer.resultDetails = direct.resultDetails;
        // The library's own count is preferred because it includes servers beyond the records;
        // without it the clamped result stays.
        got.facts.lastList->answered = direct.answered.value_or(got.facts.lastList->answered);
        got.facts.choice = fromList.facts.choice;
        got.facts.rows = fromList.facts.rows;
    }
    Q_EMIT refreshed(got);
}
