// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The one way the window tells the player something in a message box.
#pragma once

#include <QMessageBox>
#include <QString>

// The title of every message box of the program.
inline const QString ApplicationTitle = QStringLiteral("ZarvoMSLaunch");

// Shows text in a modal message box over parent and returns the button
// pressed. Texts from the registry, the system and the player go out as
// typed: the box always shows plain text, never markup.
QMessageBox::StandardButton tellPlayer(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                                       QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                       QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
