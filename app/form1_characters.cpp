// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The character list follows the chosen game version: Veltro editions offer
// twelve characters, every other version three.
#include "app/form1.h"

#include <QComboBox>
#include <QLabel>

void Form1::ComboVer_Change()
{
    VeltroEdition = ui.ComboVer->currentText().contains(QLatin1String("Veltro"), Qt::CaseSensitive);
    QComboBox *front = VeltroEdition ? ui.ComboChar : ui.ComboChar2;
    bringToFront(front, {ui.ComboChar, ui.ComboChar2});
    ui.Label1->setBuddy(front);
}

void Form1::ComboVer_Click()
{
    ComboVer_Change();
}
