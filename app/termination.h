// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#pragma once

class Form1;

// SIGTERM, SIGINT and SIGHUP close the window the ordinary way, so the
// registry is written as on any close, with no player to answer a message.
// Call once, before the event loop.
void closeOnTerminationSignals(Form1 *window);
