// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#pragma once

#include <QStringView>

// Reads the number at the start of a typed text the way the host number
// boxes expect: blanks, tabs and line feeds are ignored anywhere; an optional
// sign, digits with at most one '.', an optional exponent of E or D; or &H /
// &O followed by hexadecimal / octal digits. Reading stops at the first
// character that cannot continue the number; no number reads as 0.
double readLeadingNumber(QStringView text);

// The whole number nearest to value (halves go to the even neighbour),
// brought into [minimum, maximum]; any magnitude, infinity included.
int roundIntoRange(double value, int minimum, int maximum);
