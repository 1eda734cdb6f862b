// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#pragma once

#include <QByteArrayView>
#include <QString>

// Text from files and the network is UTF-8; bytes that are not valid UTF-8
// (an older file in a Windows code page, a server of another make) are read
// as Latin-1, so that every byte still shows as a character. A leading
// byte-order mark is dropped.
QString decodeUtf8OrLatin1(QByteArrayView bytes);
