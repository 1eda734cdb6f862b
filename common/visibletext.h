// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Text from outside (the network, file names, the command line) made safe
// to show: a control character would move a terminal's cursor, change its
// colours or ring its bell, and is invisible in a list.
#pragma once

#include <QString>
#include <QStringView>

// `text` with each control character replaced by a visible one: U+0001 to
// U+001F by its Control Picture (U+2401 to U+241F), DEL by U+2421 and the
// C1 controls U+0080 to U+009F by U+FFFD. Every other character stays.
QString visibleText(QStringView text);

// The same, except that line feeds and tabs stay: for messages made of
// several lines, some indented.
QString visibleLines(QStringView text);

// A text from outside named in a message: visible, and cut to its first
// characters with the count of all of them when it is longer than a line.
QString shownInMessage(QStringView text);
