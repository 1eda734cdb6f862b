// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// versions.csv on disk: where it lives, reading it whatever its name leads
// to, and replacing it so that neither a failed save nor a power cut loses
// the file before it. No dialogs here; Form1 turns the outcome into messages.
#pragma once

#include "versions/registry.h"

#include <QString>

#include <optional>
#include <variant>

// A larger file is not read (bench/registry measured the load of the
// largest accepted one) and is set aside at the next save; a save that
// would write a larger one is refused, so that the next start reads what a
// save wrote.
inline constexpr qint64 RegistryFileSizeLimit = 256 * 1024;

struct RegistryFolders
{
    QString programDir;
    // The folder the build installs the program into.
    QString installedBinDir;
    // A file that the install puts around the program, as a path from the
    // program's folder: where it is found, the folder is an install tree,
    // wherever that tree lies (staged for a package, or a moved prefix).
    QString installedFileFromProgram;
    // The per-user configuration folder, the registry going into its
    // zarvo-launcher folder; empty when it is unknown.
    QString configDir;
};

struct RegistryPlaces
{
    QString readFrom;
    // Empty when there is no place to save to: the per-user folder is
    // unknown and the program's own folder is not the registry's.
    QString saveTo;
    // The one folder that the save makes when it is missing: the per-user
    // folder of the registry, when the save goes there. None by default, as
    // for a file of a test's own.
    QString folderToMake = {};

    friend bool operator==(const RegistryPlaces &, const RegistryPlaces &) = default;
};

// Beside the program when its folder is writable and is neither the folder
// it was installed into nor part of an install tree; else the per-user file
// when it exists; else the file beside the program when it exists, read
// only; else nothing to read. The save goes beside the program in the first
// case, to the per-user file in the others.
RegistryPlaces chooseRegistryPlaces(const RegistryFolders &folders);

// The per-user configuration folder by the XDG rules: XDG_CONFIG_HOME when
// it is an absolute path, else .config in HOME when that is one; empty when
// neither is. A relative value would name another folder from each current
// folder, so it is ignored.
QString perUserConfigFolder(const QString &xdgConfigHome, const QString &home);

// The places of this program's registry.
RegistryPlaces registryPlaces();

struct RegistryLoad
{
    QList<VersionEntry> entries;
    // When the entry at the path is one the load does not take: for the
    // player, which file was not read, why, and what becomes of it when the
    // window closes.
    std::optional<QString> refusal;
};

// The entries of the registry file; none when it is missing or is not
// taken: a name that does not lead to a regular file, a file larger than the
// limit or one that cannot be opened is never read.
RegistryLoad loadRegistryFile(const RegistryPlaces &places);

struct RegistrySave
{
    // Why the file could not be written, for the player: the file, and the
    // reason, in the system's words where it has them.
    std::optional<QString> failure;
    // What was set aside and why, when the entry at path was one the load
    // does not take: it was renamed to path.unread-N before the save.
    std::optional<QString> setAside;
};

// The bytes that a save writes for entries, or why they are not written:
// they would make a file larger than the load takes.
std::variant<QByteArray, QString> registryFileBytes(const QList<VersionEntry> &entries);

// What the load made of the file at places.readFrom.
enum class LoadedFile { Taken, Refused };

// Replaces the file at places.saveTo with the entries, making only
// places.folderToMake when it is missing. The previous file stays whole
// unless the new one was written completely; a link to a regular file stays
// a link and its target is replaced. When the load refused the file there,
// whatever is there now is set aside, never replaced: it was not read, even
// if it has become readable since (its permissions mended, say).
RegistrySave saveRegistryFile(const RegistryPlaces &places, const QList<VersionEntry> &entries,
                              LoadedFile loaded = LoadedFile::Taken);
