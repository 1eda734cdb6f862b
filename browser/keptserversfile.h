// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The kept servers on disk. What is found at the file's name is read as
// hostile input, by the last list's reader (common/regularfile.h): only a
// regular file reached without a link at its name (its folder, the
// player's own configuration folder, may be one), no larger than the
// limit, in the exact form of browser/keptservers.h. Anything else is not read and the
// player is told; the next save sets it aside, as the registry's refused
// files are, rather than replace it.
#pragma once

#include "browser/keptservers.h"

#include <QString>

#include <optional>

struct KeptServersLoad
{
    KeptServers servers;
    // When something is at the path that the load does not take: which file,
    // why, and what the next save does with it.
    std::optional<QString> refusal;
};

// The servers of the file at path; none, and no refusal, when nothing is
// there. Never blocks: a named pipe or a device is opened without waiting
// and then refused.
KeptServersLoad loadKeptServersFile(const QString &path);

// What the load made of the file.
enum class KeptServersLoaded { Taken, Refused };

struct KeptServersSave
{
    // Why the file could not be written, for the player.
    std::optional<QString> failure;
    // What was set aside and why.
    std::optional<QString> setAside;
};

// Replaces the file at path with the servers, making its folder when it is
// missing. Whatever is there that a load would refuse, or that the load
// refused (even if it could be read now), is first renamed to path.unread-N.
KeptServersSave saveKeptServersFile(const QString &path, const KeptServers &servers,
                                    KeptServersLoaded loaded = KeptServersLoaded::Taken);
