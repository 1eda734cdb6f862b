// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The test kit with the window: the core kit (testkit.h, which tells how to
// use all of it), the launcher window fixture and the modal answerer. Link
// zarvo_windowkit.
#pragma once

#include "tests/support/launcherwindow.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/testkit.h"

#include <QApplication>
