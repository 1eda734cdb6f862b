// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Taking the server a join link or --connect names as the join target, with
// the version it runs as the server list would show it; and the window's
// wait for the server directory, during which what arrives is kept for
// later.
#include "app/form1.h"

#include "app/playermessage.h"
#include "browser/serverdirectory.h"
#include "browser/windowwait.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>

void Form1::takeJoinRequest(const JoinRequest &request)
{
    // Only the last request counts: a later one replaces one not yet taken.
    std::erase_if(arrived, [](const Arrival &waiting) { return !std::holds_alternative<RegistryNotice>(waiting); });
    arrived.emplace_back(request);
    takeWhatArrived();
}

void Form1::takeWhatArrived()
{
    while (directoryState == DirectoryState::Idle && !unloaded && !arrived.empty()) {
        const auto next = arrived.front();
        arrived.pop_front();
        if (const auto *request = std::get_if<JoinRequest>(&next))
            joinServer(*request);
        else if (const auto *question = std::get_if<VersionQuestion>(&next))
            askServerVersion(question->server);
        else {
            tellUnreadRegistry();
            tellUnreadKeptServers();
        }
    }
}

// A link at start-up sets join mode and the Server box before the window is
// first shown; its server is asked in the first refresh. A text that names
// no server is told as soon as the window shows.
void Form1::takeLinkAtStart()
{
    if (!settings.join)
        return;
    const JoinReading read = readJoinRequest(*settings.join);
    if (const auto *refusal = std::get_if<JoinRefusal>(&read)) {
        refusedLink = refusal->message;
        return;
    }
    linkServer = std::get<HostPort>(read);
    ui.TabStrip1->setCurrentIndex(0);
    ui.OptJoin->setChecked(true);
    ui.TextServer->setText(hostPortText(*linkServer));
}

void Form1::joinServer(const JoinRequest &request)
{
    const JoinReading read = readJoinRequest(request);
    if (const auto *refusal = std::get_if<JoinRefusal>(&read)) {
        qWarning().noquote() << refusal->message;
        tellPlayer(this, QMessageBox::Warning, refusal->message);
        return;
    }
    const HostPort target = std::get<HostPort>(read);
    ui.TabStrip1->setCurrentIndex(0);
    ui.OptJoin->setChecked(true);
    // No row of the list is the join target any more.
    ui.ListView1->clearSelection();
    ui.TextServer->setText(hostPortText(target));
    // Join mode from host mode refreshes the list; the server is asked then.
    if (directoryState != DirectoryState::Idle)
        arrived.push_front(VersionQuestion{target});
    else
        askServerVersion(target);
}

void Form1::askServerVersion(const HostPort &target)
{
    // The status bar tells whom the window waits for and then what it heard.
    ui.StatusBar1->showMessage(tr("Asking %1 for the version it runs...").arg(hostPortText(target)));
    ui.StatusBar1->setToolTip({});
    ui.StatusBar1->setAccessibleDescription({});
    beginDirectoryWait(DirectoryState::AskingServer);
    lobbydir->askServer(target);
}

// Without an answer ComboVer keeps the version it shows, and the status bar
// says why, in full in its tool tip.
void Form1::showServerVersion(const ServerAnswer &answer)
{
    endDirectoryWait();
    showVersionOf(answer, {});
    takeWhatArrived();
}

// The refresh's report, when the server was asked in one, follows the
// server's in the tool tip.
void Form1::showVersionOf(const ServerAnswer &answer, const QString &refreshReport)
{
    const QString server = hostPortText(answer.server);
    const QString report = refreshReport.isEmpty() ? answer.report : answer.report + QStringLiteral("\n\n") + refreshReport;
    const QString shown = ui.ComboVer->currentText();
    const bool setByLink = linkVersion && shown == linkVersion->set;
    if (!answer.version) {
        if (setByLink) {
            ui.ComboVer->setEditText(linkVersion->player);
            ComboVer_Change();
        }
        linkVersion.reset();
        const QString status = tr("The version %1 runs is unknown: %2.").arg(server, answer.reason);
        ui.StatusBar1->showMessage(status);
        qWarning().noquote() << status + u'\n' + report;
    } else {
        const QString displayName = FindVersionName(versionEntries(), *answer.version);
        const QString version = displayName.isEmpty() ? *answer.version : displayName;
        linkVersion = LinkVersion{.player = setByLink ? linkVersion->player : shown, .set = version};
        ui.ComboVer->setEditText(version);
        ComboVer_Change();
        ui.StatusBar1->showMessage(tr("%1 runs %2.").arg(server, ui.ComboVer->currentText()));
    }
    ui.StatusBar1->setToolTip(report);
    ui.StatusBar1->setAccessibleDescription(report);
}

// Painted before the call starts, so the wait text shows however soon the
// answer comes; the window goes on repainting while the call runs.
void Form1::beginDirectoryWait(DirectoryState waitingFor)
{
    // A new question ends the wait for a slot, whose answer it would take.
    stopSlotWait();
    directoryState = waitingFor;
    directoryWait = std::make_unique<WindowWait>(*this);
    repaint();
}

void Form1::endDirectoryWait()
{
    directoryWait.reset();
    directoryState = DirectoryState::Idle;
}
