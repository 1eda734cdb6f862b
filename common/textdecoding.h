// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#pragma once

#include <QByteArrayView>
#include <QString>

// Text from files and the network is UTF-8. Each well-formed UTF-8 sequence
// is read as UTF-8, and each byte that is not part of one (an older file in
// the Windows code page, a server of another make) as Windows-1252, its five
// unassigned bytes as the Latin-1 characters of the same number, so one bad
// byte recodes only itself. A leading UTF-8 byte-order mark is dropped; text
// that starts with a UTF-16 byte-order mark is read as UTF-16.
QString decodeUtf8OrWindows1252(QByteArrayView bytes);

// The length of the longest start of `bytes`, at most `limit` long, that
// ends between two characters: a well-formed UTF-8 sequence is kept whole or
// left out whole, and any other byte counts as a character of its own.
qsizetype utf8PrefixLength(QByteArrayView bytes, qsizetype limit);
