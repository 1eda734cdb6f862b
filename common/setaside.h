// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Moving a file the launcher refused to read out of the way, so that a save
// replaces nothing the player may still want: it is kept beside, renamed.
#pragma once

#include <QString>

#include <optional>

struct SetAside
{
    // Empty when there was nothing left to rename.
    QString name;
    std::optional<QString> failure;
};

// Renames the entry at path itself, a link and not its target, to the first
// free name path.unread-N. An entry that another launcher closing at the
// same time has already set aside leaves nothing to do and no name.
SetAside setAside(const QString &path);

// The name that setAside would give the entry at path now.
QString firstFreeAsideName(const QString &path);
