// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Taking the server a join link or --connect names as the join target, with
// the version it runs as the server list would show it.
#include "app/form1.h"

#include "app/playermessage.h"
#include "browser/serverdirectory.h"
#include "browser/waitcursor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

void Form1::takeJoinRequest(const JoinRequest &request)
{
    pendingJoin = request;
    QTimer::singleShot(0, this, &Form1::joinPendingServer);
}

// Runs from the event loop once no call to the server directory waits: the
// end of a refresh or of the server's own answer runs it again for a
// request that came meanwhile.
void Form1::joinPendingServer()
{
    if (!pendingJoin || lobbydir->isAsking() || !listRefreshed)
        return;
    const JoinRequest request = *std::exchange(pendingJoin, std::nullopt);
    const JoinReading read = readJoinRequest(request);
    if (const auto *refusal = std::get_if<JoinRefusal>(&read)) {
        qWarning().noquote() << refusal->message;
        tellPlayer(this, QMessageBox::Warning, refusal->message);
    } else {
        const JoinTarget target = std::get<JoinTarget>(read);
        ui.TabStrip1->setCurrentIndex(0);
        ui.OptJoin->setChecked(true);
        // No row of the list is the join target any more.
        ui.ListView1->clearSelection();
        ui.TextServer->setText(target.text());
        showServerVersion(target);
    }
    if (pendingJoin)
        QTimer::singleShot(0, this, &Form1::joinPendingServer);
}

// The status bar tells whom the window waits for and then what it heard;
// without an answer ComboVer keeps the version it shows, and the status bar
// says why, in full in its tool tip.
void Form1::showServerVersion(const JoinTarget &target)
{
    ui.StatusBar1->showMessage(QStringLiteral("Asking %1 for the version it runs...").arg(target.text()));
    ui.StatusBar1->setToolTip({});
    ui.StatusBar1->setAccessibleDescription({});
    std::optional<ServerAnswer> asked;
    {
        const WaitCursor waitCursor(*this);
        repaint();
        asked = lobbydir->askServer(target);
    }
    // The window closed during the call: nobody waits for its answer.
    if (!asked)
        return;
    const ServerAnswer &answer = *asked;
    if (!answer.version) {
        const QString status = QStringLiteral("The version %1 runs is unknown: %2.").arg(target.text(), answer.reason);
        ui.StatusBar1->showMessage(status);
        ui.StatusBar1->setToolTip(answer.report);
        ui.StatusBar1->setAccessibleDescription(answer.report);
        qWarning().noquote() << status + u'\n' + answer.report;
        return;
    }
    const QString displayName = FindVersionName(versionEntries(), *answer.version);
    ui.ComboVer->setEditText(displayName.isEmpty() ? *answer.version : displayName);
    ComboVer_Change();
    ui.StatusBar1->showMessage(QStringLiteral("%1 runs %2.").arg(target.text(), ui.ComboVer->currentText()));
    ui.StatusBar1->setToolTip(answer.report);
    ui.StatusBar1->setAccessibleDescription(answer.report);
}
