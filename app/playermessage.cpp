// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "app/playermessage.h"

// Builds the box on the stack and blocks in exec() until it is answered; the event loop keeps
// running meanwhile, so other events may be handled before this returns.
QMessageBox::StandardButton tellPlayer(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                                       QMessageBox::StandardButtons buttons,
                                       QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, ApplicationTitle, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    // With NoButton, QMessageBox picks the default itself.
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(box.exec());
}
