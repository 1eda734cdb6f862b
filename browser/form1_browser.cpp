// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The server list: the refresh through the server-directory library, the
// registry lookup of a server's version, and taking a server as join target.
#include "app/form1.h"

#include "app/playermessage.h"
#include "browser/fieldtext.h"
#include "browser/jointarget.h"
#include "browser/keptservers.h"
#include "browser/keptserversfile.h"
#include "browser/refreshoutcome.h"
#include "browser/refreshreport.h"
#include "browser/serverdetails.h"
#include "browser/serverdirectory.h"
#include "browser/serverstatus.h"
#include "browser/windowwait.h"
#include "versions/registry.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTreeWidget>

#include <algorithm>
#include <span>

namespace {

// Who plays there when the server told; else what its details say.
void setRowDetails(QTreeWidgetItem &row, const ServerDetails &details, const std::optional<ServerStatusDetails> &status)
{
    const QString text = status ? serverStatusText(details, *status) : serverDetailsText(details);
    for (const int column : {ServerColumns.name.index, ServerColumns.version.index}) {
        row.setToolTip(column, text);
        row.setData(column, Qt::AccessibleDescriptionRole, text);
    }
}

} // namespace

void Form1::CmdRefresh_Click()
{
    if (directoryWait)
        return;
    // Disabling the button moves the focus on to the next control; it
    // comes back once the refresh is over.
    focusBeforeRefresh = focusWidget();
    ui.ListView1->clear();
    ui.StatusBar1->showMessage(tr("Please wait..."));
    ui.StatusBar1->setToolTip({});
    ui.StatusBar1->setAccessibleDescription({});
    ui.CmdRefresh->setEnabled(false);
    beginDirectoryWait(DirectoryState::Refreshing);
    lobbydir->refresh(refreshRequest(), settings.lastListFile, ServerList);
}

DirectoryRequest Form1::refreshRequest()
{
    DirectoryRequest request{.masters = settings.masterServers, .servers = keptServers->pinned, .pinnedCount = 0};
    // The link's server counts as pinned for this one refresh, so that its
    // answer is among the records however many servers answer.
    if (linkServer && !linkAskedAs) {
        if (!request.servers.contains(*linkServer))
            request.servers.append(*linkServer);
        linkAskedAs = static_cast<int>(request.servers.indexOf(*linkServer));
    }
    request.pinnedCount = static_cast<int>(request.servers.size());
    for (const HostPort &recent : keptServers->recent) {
        if (!request.servers.contains(recent))
            request.servers.append(recent);
    }
    return request;
}

void Form1::showServerList(const ServerListAnswer &got)
{
    endDirectoryWait();
    ServerList = got.answer.records;
    const RefreshOutcome outcome = refreshOutcome(got.answer.result, got.facts.everyMasterFailed);
    fullRows.fill(false);

    // The registry is read off ListView2 once for all the rows.
    const QList<VersionEntry> registry = versionEntries();
    for (int i = 0; i < outcome.rowCount; ++i) {
        const ServerEntry &server = ServerList[i];
        const QString version = fieldText(server.Version);
        const QString displayName = FindVersionName(registry, version);
        auto *row = new QTreeWidgetItem(ui.ListView1);
        row->setText(ServerColumns.name.index, fieldText(server.Name));
        row->setText(ServerColumns.version.index, displayName.isEmpty() ? version : displayName);
        if (i < got.answer.details.size()) {
            const ServerDetails &details = got.answer.details[i];
            setRowDetails(*row, details, i < got.answer.resultDetails.size() ? got.answer.resultDetails[i].status : std::nullopt);
            fullRows[i] = details.maxPlayers > 0 && details.players >= details.maxPlayers;
        }
    }
    showChosenServer(outcome.rowCount);
    ui.StatusBar1->showMessage(outcome.statusText);
    // The status text stays what it is; the masters asked, why they could
    // not be reached, and where the rows came from then, go beside it.
    const QString report = refreshReportText(got.facts);
    ui.StatusBar1->setToolTip(report);
    ui.StatusBar1->setAccessibleDescription(report);
    if (outcome.failed || got.facts.lastList)
        qWarning().noquote() << outcome.statusText + u'\n' + report;
    ui.CmdRefresh->setEnabled(true);
    if (focusBeforeRefresh)
        focusBeforeRefresh->setFocus(Qt::OtherFocusReason);
    if (linkAskedAs)
        showLinkVersion(got);
    takeWhatArrived();
}

// The link's server was asked in the refresh: its record, if it answered,
// gives the version; a library that cannot ask servers directly is asked
// again the way it can.
void Form1::showLinkVersion(const ServerListAnswer &got)
{
    const int asked = *std::exchange(linkAskedAs, std::nullopt);
    const HostPort target = *std::exchange(linkServer, std::nullopt);
    const int rows = ui.ListView1->topLevelItemCount();
    const QList<ResultDetail> &details = got.answer.resultDetails;
    const auto shownDetails = details.begin() + std::min<qsizetype>(details.size(), rows);
    const auto detail = std::find_if(details.begin(), shownDetails,
                                     [asked](const ResultDetail &shown) { return shown.askedAs == asked; });
    // A library that tells no details is followed by the records' addresses.
    std::optional<int> record;
    if (detail != shownDetails)
        record = static_cast<int>(detail - details.begin());
    else if (details.isEmpty())
        record = recordOfJoinTarget(std::span(ServerList).first(rows), hostPortText(target));
    // With every record filled by other servers the link's answer may have
    // been left out, so its server is asked once more, alone.
    if (!got.answer.asksServers || (!record && rows == ServerRecordCount)) {
        arrived.push_front(VersionQuestion{target});
        return;
    }
    ServerAnswer answer{.server = target,
                        .version = std::nullopt,
                        .reason = tr("the server did not answer"),
                        .report = tr("Server: %1").arg(hostPortText(target))};
    if (record)
        answer.version = fieldText(ServerList[*record].Version);
    else
        answer.report += u'\n' + tr("The server did not answer in time.");
    showVersionOf(answer, refreshReportText(got.facts));
}

void Form1::loadKeptServers()
{
    if (!settings.keptServersFile) {
        keptServers = std::make_unique<KeptServers>();
        return;
    }
    KeptServersLoad load = loadKeptServersFile(*settings.keptServersFile);
    keptServers = std::make_unique<KeptServers>(std::move(load.servers));
    unreadKeptServers = load.refusal;
}

// Told as the unread registry is: on standard error and in a message box,
// once the first refresh is over.
void Form1::tellUnreadKeptServers()
{
    if (!unreadKeptServers || unloaded)
        return;
    qWarning().noquote() << *unreadKeptServers;
    tellPlayer(this, QMessageBox::Warning, *unreadKeptServers);
}

void Form1::keepServers(const KeptServers &servers)
{
    *keptServers = servers;
    if (!settings.keptServersFile)
        return;
    const KeptServersSave saved = saveKeptServersFile(
        *settings.keptServersFile, servers, unreadKeptServers ? KeptServersLoaded::Refused : KeptServersLoaded::Taken);
    if (saved.setAside)
        qWarning().noquote() << *saved.setAside;
    if (saved.failure) {
        qWarning().noquote() << *saved.failure;
        tellPlayer(this, QMessageBox::Warning, *saved.failure);
        return;
    }
    // What was there is set aside now; the file holds the servers kept.
    unreadKeptServers.reset();
}

// The server of TextServer, when it is one a join link could name, becomes
// the most recent one joined.
void Form1::keepJoinedServer()
{
    const JoinReading read = readJoinRequest({.form = JoinRequest::Form::Address, .text = ui.TextServer->text()});
    if (const auto *server = std::get_if<HostPort>(&read))
        keepServers(withJoined(*keptServers, *server));
}

// The display name registered for a server's version, or nothing.
QString Form1::FindVersionName(const QList<VersionEntry> &registry, const QString &version)
{
    return entryWithVersion(registry, version).value_or(VersionEntry{}).displayName;
}

void Form1::ListView1_ItemClick(QTreeWidgetItem *item)
{
    // The row at position p shows record p; an item that is not a row of
    // the list belongs to no record.
    const int index = item ? ui.ListView1->indexOfTopLevelItem(item) : -1;
    if (index < 0 || index >= ServerRecordCount)
        return;
    const ServerEntry &server = ServerList[index];
    ui.TextAnnoyingIntermediate->setText(fieldText(server.Port));
    ui.TextServer->setText(fieldText(server.Address) + QLatin1Char(':') + ui.TextAnnoyingIntermediate->text());
    ui.ComboVer->setEditText(item->text(ServerColumns.version.index));
    ComboVer_Change();
}

void Form1::ListView1_Click()
{
    if (!ui.TextServer->text().isEmpty())
        return;
    ListView1_ItemClick(selectedServerRow());
}

// Plays the server, as a click on its row and then on Play would.
void Form1::ListView1_DblClick(QTreeWidgetItem *item)
{
    ListView1_ItemClick(item);
    ListView1_Click();
    Command1_Click();
}

bool Form1::IsServerSelected() const
{
    return selectedServerRow() != nullptr;
}

// The keyboard moves the highlight without a click; the row it lands on is
// taken as a click would take it, so the highlighted row and the join
// target never disagree.
void Form1::takeSelectedServer()
{
    ListView1_ItemClick(selectedServerRow());
}

// The row of the server in TextServer is shown as the one chosen. Taking it
// again would change nothing the player chose, so the click is not run.
void Form1::showChosenServer(int rowCount)
{
    const std::optional<int> record =
        recordOfJoinTarget(std::span(ServerList).first(rowCount), ui.TextServer->text());
    if (!record)
        return;
    QTreeWidgetItem *row = ui.ListView1->topLevelItem(*record);
    const QSignalBlocker quiet(ui.ListView1);
    ui.ListView1->setCurrentItem(row);
    ui.ListView1->scrollToItem(row);
}

QTreeWidgetItem *Form1::selectedServerRow() const
{
    const QList<QTreeWidgetItem *> selected = ui.ListView1->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

QString Form1::selectedServerVersion() const
{
    const QTreeWidgetItem *row = selectedServerRow();
    return row ? row->text(ServerColumns.version.index) : QString();
}
