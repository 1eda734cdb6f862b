// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Text from outside (the network, file names, the command line) made safe
// to show: a control character would move a terminal's cursor, change its
// colours or ring its bell, and is invisible in a list; a bidirectional
// control would reorder the text around it ("\u202e04.71.3" reads as
// "3.17.40"), and a zero-width character or a line separator would make two
// different texts look alike.
#pragma once

#include <QString>
#include <QStringView>

// `text` with each control character replaced by a visible one: U+0001 to
// U+001F by its Control Picture (U+2401 to U+241F), DEL by U+2421 and the
// C1 controls U+0080 to U+009F by U+FFFD; each format character that
// steers the text's direction (U+061C, U+200E, U+200F, U+202A to U+202E,
// U+2066 to U+2069), has no width (U+200B to U+200D, U+2060, U+FEFF) or
// breaks a line (U+2028, U+2029) by its code in angle brackets, as
// "\u27e8U+202E\u27e9": a mark made of characters that have no direction
// of their own and so reorder nothing. Every other character stays.
QString visibleText(QStringView text);

// The same, except that line feeds and tabs stay: for messages made of
// several lines, some indented.
QString visibleLines(QStringView text);

// A text from outside named in a message: visible, and cut to its first
// characters with the count of all of them when it is longer than a line.
QString shownInMessage(QStringView text);
