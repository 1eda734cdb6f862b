// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The window's life: start-up into its working state, the first activation,
// and the unload that writes the registry back however the window closes.
#include "app/form1.h"

#include "app/playermessage.h"
#include "instance/instancechannel.h"
#include "browser/serverdirectory.h"
#include "browser/windowwait.h"
#include "common/buildconfig.h"
#include "launch/gameoptions.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

namespace {

QIcon colourSquare(QRgb rgb)
{
    QPixmap square(16, 16);
    square.fill(QColor::fromRgb(rgb));
    return QIcon(square);
}

} // namespace

void Form1::Form_Load()
{
    for (int i = 0; i < int(launch::Characters.size()); ++i) {
        const QString name = QString::fromLatin1(launch::Characters[i].name);
        ui.ComboChar->addItem(name);
        if (i < launch::ClassicCharacterCount)
            ui.ComboChar2->addItem(name);
    }
    ui.ComboChar->setCurrentIndex(launch::StartCharacter);
    ui.ComboChar2->setCurrentIndex(launch::StartCharacter);

    for (const launch::Colour &colour : launch::Colours)
        ui.ComboColour->addItem(colourSquare(colour.rgb), tr(colour.name));
    ui.ComboColour->setCurrentIndex(launch::StartColour);

    for (const char *team : launch::Teams)
        ui.ComboTeam->addItem(QString::fromLatin1(team));
    ui.ComboTeam->setCurrentIndex(launch::EitherTeam);

    // The Play button turns the text back into the type's number by these
    // very names, so they are never translated.
    for (const launch::GameType &type : launch::GameTypes)
        ui.ComboGameType->addItem(QString::fromLatin1(type.name));
    ui.ComboGameType->setEditText(QString::fromLatin1(launch::GameTypes[launch::StartGameType].name));

    LoadVersions();
    fillVersionList();
    ui.ComboVer->setEditText(firstDisplayName());
    ComboVer_Change();

    ui.OptJoin->setChecked(true);
    ui.FrameHost->setEnabled(false);
    ui.TabStrip1->setCurrentIndex(0);

    ui.Picture1->setPixmap(windowIcon().pixmap(32, 32));
    ui.LabelVersion->setText(tr("Version %1").arg(QStringLiteral(ZARVO_VERSION)));
}

void Form1::fillVersionList()
{
    for (const VersionEntry &entry : versionEntries())
        ui.ComboVer->addItem(entry.displayName);
}

QString Form1::firstDisplayName() const
{
    return firstVersionEntry().value_or(VersionEntry{}).displayName;
}

void Form1::Form_Activate()
{
    // Told after the refresh's wait, which takes no clicks, so that the box
    // can be answered; before a join request start-up or a hand-off gave.
    arrived.emplace_front(RegistryNotice{});
    // A link that names no server is told at once, before the refresh.
    if (const std::optional<QString> refusal = std::exchange(refusedLink, std::nullopt)) {
        qWarning().noquote() << *refusal;
        tellPlayer(this, QMessageBox::Warning, *refusal);
    }
    CmdRefresh_Click();
}

void Form1::Form_Unload()
{
    SaveVersions();
}

bool Form1::event(QEvent *e)
{
    // The list is refreshed once, when the window is first shown and becomes
    // active. Without a window manager, or where one keeps a new window from
    // taking the focus, it is shown but never activated, so either counts.
    // The refresh is queued so that the window is shown before it waits.
    const bool shownOrActivated = e->type() == QEvent::Show || e->type() == QEvent::WindowActivate;
    if (shownOrActivated && !firstRefreshQueued) {
        firstRefreshQueued = true;
        QTimer::singleShot(0, this, &Form1::Form_Activate);
    }
    return QWidget::event(e);
}

void Form1::closeEvent(QCloseEvent *e)
{
    unload();
    e->accept();
}

void Form1::closeUnattended()
{
    playerPresent = false;
    close();
}

void Form1::unload()
{
    if (unloaded)
        return;
    unloaded = true;
    // A question still out is dropped first, so that the save, and a
    // message box it may show, run with the player's input taken again.
    stopSlotWait();
    lobbydir->cancel();
    if (directoryWait) {
        endDirectoryWait();
        ui.CmdRefresh->setEnabled(true);
    }
    arrived.clear();
    Form_Unload();
}

void Form1::takeHandoff(const Handoff &handoff)
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    // Where the window system lets a window come to the front only with the
    // token the desktop gave the start that asked, the toolkit takes it from
    // the environment as it activates the window; nothing started later
    // (the game) is to inherit it.
    const bool tokenGiven = !handoff.activationToken.isEmpty();
    if (tokenGiven)
        qputenv("XDG_ACTIVATION_TOKEN", handoff.activationToken);
    activateWindow();
    if (tokenGiven)
        qunsetenv("XDG_ACTIVATION_TOKEN");
    if (handoff.join)
        takeJoinRequest(*handoff.join);
}
