// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The window: its form, the settings start-up decided, and its handlers.
#include "app/form1.h"

#include "app/accessibility.h"
#include "browser/keptservers.h"
#include "browser/serverdirectory.h"
#include "browser/slotwait.h"
#include "browser/windowwait.h"

#include <QApplication>

Form1::Form1(const Form1Settings &settings, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint)
    , settings(settings)
    , lobbydir(std::make_unique<ServerDirectory>())
{
    installAccessibleInterfaces();
    ui.setupUi(this);
    connectHandlers();
    connect(lobbydir.get(), &ServerDirectory::refreshed, this, &Form1::showServerList);
    connect(lobbydir.get(), &ServerDirectory::serverAnswered, this, &Form1::showServerVersion);
    connect(lobbydir.get(), &ServerDirectory::slotAnswered, this, &Form1::takeSlotAnswer);
    Form_Load();
    loadKeptServers();
    takeLinkAtStart();
}

// QWidget's destructor still hides the window and deletes the children, and
// a signal they send then (a focus-out as the window hides) must not reach
// the handlers of an object that is no longer a Form1.
Form1::~Form1()
{
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
    qApp->disconnect(this);
}

void Form1::bringToFront(QWidget *front, std::initializer_list<QWidget *> covered)
{
    for (QWidget *w : covered)
        if (w != front)
            w->hide();
    front->show();
    front->raise();
}
