// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Choosing a tab: the tab widget brings the page to the front; the Netgame
// tab also rebuilds the version list, the Game Versions tab reloads its boxes.
#include "app/form1.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>

void Form1::TabStrip1_Click()
{
    switch (ui.TabStrip1->currentIndex()) {
    case 0: {
        ui.ComboVer->clear();
        fillVersionList();
        const bool joining = ui.OptJoin->isChecked();
        const bool serverChosen = IsServerSelected();
        ui.ComboVer->setEditText(joining && serverChosen ? selectedServerVersion() : firstDisplayName());
        ComboVer_Change();
        break;
    }
    case 1:
        ListView2_ItemClick();
        break;
    default:
        break;
    }
}
