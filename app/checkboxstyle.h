// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#pragma once

class QStyle;

// The style of the window's check boxes: the application's style with the
// box 13 pixels square, as the layout needs. "Dedicated" and "Advertise on Master
// Server" are 13 pixels high, and a larger box (Fusion's is 14) loses its
// bottom edge. One instance for the program, owned by the application.
QStyle *checkBoxStyle();
