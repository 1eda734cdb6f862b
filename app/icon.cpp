// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "app/icon.h"

#include <QPixmap>

#include "app/icons/zarvo-16.xpm"
#include "app/icons/zarvo-32-mono.xpm"
#include "app/icons/zarvo-32.xpm"

QIcon launcherIcon()
{
    QIcon icon;
    // The 16-colour images come first, so they are the ones shown; the
    // two-colour image serves displays that ask for it by mode.
    icon.addPixmap(QPixmap(zarvo_32));
    icon.addPixmap(QPixmap(zarvo_16));
    icon.addPixmap(QPixmap(zarvo_32_mono), QIcon::Disabled);
    return icon;
}
