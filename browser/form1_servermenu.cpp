// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The menu of a server row: join it, copy its address or join link, pin or
// unpin it, and wait for a slot on a full one, which asks the server on a
// timer and plays once a slot is free.
#include "app/form1.h"

#include "browser/fieldtext.h"
#include "browser/jointarget.h"
#include "browser/keptservers.h"
#include "browser/serverdirectory.h"
#include "browser/slotwait.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QStatusBar>
#include <QTreeWidget>

// The menu is still open when this returns, so its actions keep the record's number and not the
// row, which a refresh would delete meanwhile. Nothing opens while the window waits for the
// directory.
void Form1::ListView1_ContextMenu(QTreeWidgetItem *row, const QPoint &globalPos)
{
    const int record = row ? ui.ListView1->indexOfTopLevelItem(row) : -1;
    // A null row or an item that is not top-level gives -1; the bounds keep the index within
    // ServerList.
    if (record < 0 || record >= ServerRecordCount || directoryWait)
        return;
    const std::optional<HostPort> server = serverOfRecord(ServerList[record]);
    const bool pinned = server && keptServers->pinned.contains(*server);
    const bool waitingHere = slotWait && server && slotWait->server == *server;

    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("ServerMenu"));
    menu->setAccessibleName(tr("Server %1").arg(row->text(ServerColumns.name.index)));
    // popup() does not wait for a choice, so the menu has to delete itself once closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("&Join"), this, [this, record] {
        if (QTreeWidgetItem *shown = ui.ListView1->topLevelItem(record))
            ListView1_DblClick(shown);
    });
    menu->addSeparator();
    menu->addAction(tr("Copy &Address"), this, [this, record] { copyServerText(record, false); });
    menu->addAction(tr("Copy Join &Link"), this, [this, record] { copyServerText(record, true); });
    menu->addSeparator();
    QAction *pin = menu->addAction(pinned ? tr("&Unpin") : tr("&Pin"), this,
                                   [this, record, pinned] { pinServer(record, !pinned); });
    pin->setEnabled(server.has_value());
    // The server being waited for keeps this entry whatever fullRows says, so that its wait can be
    // ended here.
    if (fullRows[record] || waitingHere) {
        QAction *wait = menu->addAction(tr("Join When a &Slot Frees"), this, [this, record, waitingHere] {
            // Tested again because the wait may have ended while the menu was open. The message is
            // built before the call, while slotWait still exists.
            if (waitingHere && slotWait)
                stopSlotWait(tr("No longer waiting for a slot on %1 (%2).").arg(slotWait->name, hostPortText(slotWait->server)));
            else
                startSlotWait(record);
        });
        wait->setCheckable(true);
        wait->setChecked(waitingHere);
        wait->setEnabled(server.has_value());
    }
    menu->popup(globalPos);
}

// Opened below the row under the keyboard's cursor, where a screen reader
// finds it beside the row.
void Form1::openRowMenuFromKeyboard()
{
    QTreeWidgetItem *row = ui.ListView1->currentItem();
    if (!row)
        return;
    // The rectangle is in the viewport's coordinates, so the viewport, not the tree widget, maps
    // it to the screen.
    const QRect place = ui.ListView1->visualItemRect(row);
    ListView1_ContextMenu(row, ui.ListView1->viewport()->mapToGlobal(place.bottomLeft()));
}

void Form1::copyServerText(int record, bool asLink)
{
    const QString address = joinTargetOf(ServerList[record]);
    QGuiApplication::clipboard()->setText(asLink ? QStringLiteral("zarvo://") + address : address);
}

// Sets the pin to the state asked for and does not toggle it; a record that gives no server
// changes nothing.
void Form1::pinServer(int record, bool pinned)
{
    if (const std::optional<HostPort> server = serverOfRecord(ServerList[record]))
        keepServers(withPin(*keptServers, *server, pinned));
}

// Replaces any wait under way, then asks at once and again on the timer's ticks, until
// takeSlotAnswer or a new directory question ends the wait.
void Form1::startSlotWait(int record)
{
    const std::optional<HostPort> server = serverOfRecord(ServerList[record]);
    if (!server)
        return;
    stopSlotWait();
    slotWait = std::make_unique<SlotWait>();
    slotWait->server = *server;
    slotWait->name = ui.ListView1->topLevelItem(record)->text(ServerColumns.name.index);
    slotWait->record = record;
    slotWait->ticks.setInterval(settings.slotWaitInterval);
    connect(&slotWait->ticks, &QTimer::timeout, this, &Form1::askForSlot);
    slotWait->ticks.start();
    // The interval is in milliseconds: 2500 is shown as 2.5 s.
    ui.StatusBar1->showMessage(tr("Waiting for a slot on %1 (%2): it is asked every %3 s, for 30 minutes at most...")
                                   .arg(slotWait->name, hostPortText(slotWait->server))
                                   .arg(settings.slotWaitInterval.count() / 1000.0));
    ui.StatusBar1->setToolTip({});
    ui.StatusBar1->setAccessibleDescription({});
    askForSlot();
}

// Ends the wait, dropping a question still out; the status text is only
// changed when one is given.
void Form1::stopSlotWait(const QString &status)
{
    if (!slotWait)
        return;
    // Read before the reset, which destroys this flag together with the timer.
    if (slotWait->asking)
        lobbydir->cancel();
    slotWait.reset();
    if (!status.isEmpty())
        ui.StatusBar1->showMessage(status);
}

// A tick that finds the last question still out is skipped, not queued, so a slow server gets one
// question at a time from the wait.
void Form1::askForSlot()
{
    if (!slotWait || slotWait->asking || directoryState != DirectoryState::Idle)
        return;
    slotWait->asking = true;
    lobbydir->askSlot(slotWait->server);
}

// The deadline is looked at only when an answer comes, and after the test for a free slot: a late
// answer can still join, and the wait outlasts the deadline until the next answer.
void Form1::takeSlotAnswer(const ServerAnswer &answer)
{
    if (!slotWait || answer.server != slotWait->server)
        return;
    slotWait->asking = false;
    const QString server = hostPortText(slotWait->server);
    const std::optional<ServerDetails> &details = answer.details;
    // With 15 of 16 players a slot is free, with 16 of 16 none is; a maximum of 0 never counts as
    // free.
    if (details && details->maxPlayers > 0 && details->players < details->maxPlayers) {
        // Copied out because stopSlotWait destroys slotWait. The number still fits the list, since
        // a refresh ends the wait through beginDirectoryWait.
        const int record = slotWait->record;
        const QString status = tr("A slot is free on %1 (%2): joining.").arg(slotWait->name, server);
        stopSlotWait(status);
        if (QTreeWidgetItem *row = ui.ListView1->topLevelItem(record))
            ListView1_DblClick(row);
        return;
    }
    if (slotWait->deadline.hasExpired()) {
        stopSlotWait(tr("No slot freed on %1 (%2) in 30 minutes; the wait is over.").arg(slotWait->name, server));
        return;
    }
    const QString lastAsk = details ? tr("still full (%1/%2)").arg(details->players).arg(details->maxPlayers)
                                    : tr("no answer (%1)").arg(answer.reason);
    ui.StatusBar1->showMessage(tr("Waiting for a slot on %1 (%2), %3 at the last ask: it is asked every %4 s, "
                                  "for 30 minutes at most...")
                                   .arg(slotWait->name, server, lastAsk)
                                   .arg(settings.slotWaitInterval.count() / 1000.0));
}
