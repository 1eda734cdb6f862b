// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// What registry-saver writes, so that a test can tell whose save, and which
// of them, a file holds.
#pragma once

#include <QByteArray>

// One entry in the registry's format, long enough that a save takes a while
// to write: the saver's tag and the number of the save.
inline QByteArray saverContent(const QByteArray &tag, int save)
{
    return "\"" + tag + "\",\"" + QByteArray::number(save) + "\",\"" + QByteArray(64 * 1024, 'x') + "\"\r\n";
}
