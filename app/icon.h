// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#pragma once

#include <QIcon>

// The program's icon: a 32x32 two-colour, a 32x32 16-colour and a 16x16
// 16-colour image of the same design.
QIcon launcherIcon();
