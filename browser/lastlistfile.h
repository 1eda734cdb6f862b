// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The last good server list on disk. The cache folder is anyone's to fill,
// so what is found there is read as hostile input: only a regular file
// reached without a link (neither at its own name nor at its folder's), no
// larger than the limit, in the exact form of
// browser/lastlist.h. Anything else is as if there were no list, and the
// next good refresh replaces it.
#pragma once

#include "browser/lastlist.h"

#include <QString>

#include <optional>

// The list at path, or nothing. Never blocks: a named pipe or a device is
// opened without waiting and then refused.
std::optional<LastList> loadLastListFile(const QString &path);

// Replaces the file at path with the list, for the user alone (0600),
// creating its folder (0700) when missing; a folder that is a link is
// refused. Returns the failure.
std::optional<QString> saveLastListFile(const QString &path, const LastList &list);
