// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The server list: the refresh through the server-directory library, the
// registry lookup of a server's version, and taking a server as join target.
#include "app/form1.h"

#include "browser/fieldtext.h"
#include "browser/jointarget.h"
#include "browser/refreshoutcome.h"
#include "browser/refreshreport.h"
#include "browser/serverdetails.h"
#include "browser/serverdirectory.h"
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

#include <span>

namespace {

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
    if (directoryWait)
        return;
    // Disabling the button moves the focus on to the next control; it
    // comes back once the refresh is over.
    focusBeforeRefresh = focusWidget();
    ui.ListView1->clear();
    ui.StatusBar1->showMessage(QStringLiteral("Please wait..."));
    ui.StatusBar1->setToolTip({});
    ui.StatusBar1->setAccessibleDescription({});
    ui.CmdRefresh->setEnabled(false);
    beginDirectoryWait(DirectoryState::Refreshing);
    lobbydir->refresh(settings.masterServers, settings.lastListFile, ServerList);
}

void Form1::showServerList(const ServerListAnswer &got)
{
    endDirectoryWait();
    ServerList = got.answer.records;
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
    if (focusBeforeRefresh)
        focusBeforeRefresh->setFocus(Qt::OtherFocusReason);
    takeWhatArrived();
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
