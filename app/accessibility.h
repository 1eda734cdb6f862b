// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// What screen readers learn about the window beyond Qt's own interfaces:
// the window is a frame, and each spin button a spin button whose value
// they can read and set.
#pragma once

#include <QString>

// Installs the interfaces for Form1 and UpDown; later calls do nothing.
void installAccessibleInterfaces();

// A caption as it reads without its access-key mark: "&Version:" reads
// "Version:", and a doubled ampersand reads as one.
QString withoutAccessKey(const QString &caption);
