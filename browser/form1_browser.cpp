// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The server list: the refresh through the server-directory library, the
// registry lookup of a server's version, and taking a server as join target.
#include "app/form1.h"

#include "browser/fieldtext.h"
#include "browser/jointarget.h"
#include "browser/lastlistfile.h"
#include "browser/refreshoutcome.h"
#include "browser/refreshreport.h"
#include "browser/serverdetails.h"
#include "browser/serverdirectory.h"
#include "browser/waitcursor.h"
#include "versions/registry.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <span>

namespace {

// The servers the records give, in row order, for the last good list.
QList<ServerAddress> serverAddressesOf(std::span<const ServerEntry> records)
{
    QList<ServerAddress> servers;
    for (const ServerEntry &record : records) {
        if (const std::optional<ServerAddress> server = readServerAddress(joinTargetOf(record)))
            servers.append(*server);
    }
    return servers;
}

void keepLastList(const std::optional<QString> &file, std::span<const ServerEntry> records)
{
    if (!file)
        return;
    const LastList list{.taken = QDateTime::currentDateTimeUtc(), .servers = serverAddressesOf(records)};
    if (const std::optional<QString> failure = saveLastListFile(*file, list))
        qWarning().noquote() << QStringLiteral("The last server list could not be kept in %1: %2").arg(*file, *failure);
}

struct ServerListAnswer
{
    DirectoryAnswer answer;
    RefreshFacts facts;
};

// Asks the masters; when they give a list, it becomes the last good list,
// and when every one of them fails, the servers of the last good list are
// asked directly. Nothing when the window gave up waiting.
std::optional<ServerListAnswer> askForServers(ServerDirectory &lobbydir, const QList<MasterServer> &masters,
                                              const std::optional<QString> &lastListFile, ServerRecords &records)
{
    std::optional<DirectoryAnswer> answer = lobbydir.askDirectory(masters, {}, records);
    if (!answer)
        return std::nullopt;
    RefreshFacts facts{.masters = answer->masters, .unasked = answer->unasked};
    if (answer->result > 0) {
        keepLastList(lastListFile, std::span(records).first(std::min<int>(answer->result, ServerRecordCount)));
        return ServerListAnswer{.answer = *answer, .facts = facts};
    }
    const std::optional<LastList> last = answer->result < 0 && answer->asksServers && lastListFile
                                             ? loadLastListFile(*lastListFile)
                                             : std::nullopt;
    if (!last || last->servers.isEmpty())
        return ServerListAnswer{.answer = *answer, .facts = facts};
    const std::optional<DirectoryAnswer> direct = lobbydir.askDirectory({}, last->servers, records);
    if (!direct)
        return std::nullopt;
    facts.lastList = LastListRefresh{.taken = last->taken,
                                     .asked = static_cast<int>(last->servers.size()),
                                     .answered = std::clamp<int>(direct->result, 0, ServerRecordCount)};
    if (direct->result > 0) {
        answer->result = direct->result;
        answer->details = direct->details;
    }
    return ServerListAnswer{.answer = *answer, .facts = facts};
}

void setRowDetails(QTreeWidgetItem &row, const ServerDetails &details)
{
    const QString text = serverDetailsText(details);
    for (const int column : {ServerColumns.name.index, ServerColumns.version.index}) {
        row.setToolTip(column, text);
        row.setData(column, Qt::AccessibleDescriptionRole, text);
    }
}

} // namespace

void Form1::CmdRefresh_Click()
{
    // Disabling the button moves the focus on to the next control; it
    // comes back once the refresh is over.
    const QPointer<QWidget> focused = focusWidget();
    ui.ListView1->clear();
    ui.StatusBar1->showMessage(QStringLiteral("Please wait..."));
    ui.StatusBar1->setToolTip({});
    ui.StatusBar1->setAccessibleDescription({});
    ui.CmdRefresh->setEnabled(false);

    const WaitCursor waitCursor(*this);
    // Painted before the call starts, so the wait text shows however soon
    // the answer comes; the window goes on repainting while the call waits.
    repaint();
    const std::optional<ServerListAnswer> asked =
        askForServers(*lobbydir, settings.masterServers, settings.lastListFile, ServerList);
    if (!asked) {
        // The window closed during the call: nobody waits for its answer.
        ui.CmdRefresh->setEnabled(true);
        return;
    }
    const ServerListAnswer &got = *asked;
    const RefreshOutcome outcome = refreshOutcome(got.answer.result);

    // The registry is read off ListView2 once for all the rows.
    const QList<VersionEntry> registry = versionEntries();
    for (int i = 0; i < outcome.rowCount; ++i) {
        const ServerEntry &server = ServerList[i];
        const QString version = fieldText(server.Version);
        const QString displayName = FindVersionName(registry, version);
        auto *row = new QTreeWidgetItem(ui.ListView1);
        row->setText(ServerColumns.name.index, fieldText(server.Name));
        row->setText(ServerColumns.version.index, displayName.isEmpty() ? version : displayName);
        if (i < got.answer.details.size())
            setRowDetails(*row, got.answer.details[i]);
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
    if (focused)
        focused->setFocus(Qt::OtherFocusReason);
    listRefreshed = true;
    if (pendingJoin)
        QTimer::singleShot(0, this, &Form1::joinPendingServer);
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
