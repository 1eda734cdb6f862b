// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The last good server list on disk. The cache folder is anyone's to fill,
// so what is found there is read as hostile input: only a regular file
// reached without a link, no larger than the limit, in the exact form of
// browser/lastlist.h. Anything else is as if there were no list, and the
// next good refresh replaces it.
#pragma once

#include "browser/lastlist.h"

#include <QString>

#include <optional>

// The list at path, or nothing. Never blocks: a named pipe or a device is
// opened without waiting and then refused.
std::optional<LastList> loadLastListFile(const QString &path);

// Replaces the file at path with the list, creating its folder (for the
// user alone) when missing. Returns the failure in the system's words.
std::optional<QString> saveLastListFile(const QString &path, const LastList &list);
