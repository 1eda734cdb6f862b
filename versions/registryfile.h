// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// versions.csv on disk: where it lives, reading it whatever its name leads
// to, and replacing it so that neither a failed save nor a power cut loses
// the file before it. No dialogs here; Form1 turns the outcome into messages.
#pragma once

#include "versions/registry.h"

#include <QString>

#include <optional>

// A larger file is not read (bench/registry measured the load of the
// largest accepted one) and is set aside at the next save.
inline constexpr qint64 RegistryFileSizeLimit = 256 * 1024;

struct RegistryFolders
{
    QString programDir;
    // The folder the build installs the program into.
    QString installedBinDir;
    // The per-user configuration folder; the registry goes into its
    // zarvo-launcher folder.
    QString configDir;
};

struct RegistryPlaces
{
    QString readFrom;
    QString saveTo;

    friend bool operator==(const RegistryPlaces &, const RegistryPlaces &) = default;
};

// Beside the program when its folder is writable and is not the folder it
// was installed into; else the per-user file when it exists; else the file
// beside the program when it exists, read only; else nothing to read. The
// save goes beside the program in the first case, to the per-user file in
// the others.
RegistryPlaces chooseRegistryPlaces(const RegistryFolders &folders);

// The places of this program's registry.
RegistryPlaces registryPlaces();

// The entries of the file at path; none when it is missing or is not taken:
// a name that does not lead to a regular file, a file larger than the limit
// or one that cannot be opened is never read.
QList<VersionEntry> loadRegistryFile(const QString &path);

struct RegistrySave
{
    // Why the file could not be written, in the system's words.
    std::optional<QString> failure;
    // What was set aside and why, when the entry at path was one the load
    // does not take: it was renamed to path.unread-N before the save.
    std::optional<QString> setAside;
};

// Replaces the file at path with bytes, creating its folder when missing.
// The previous file stays whole unless the new one was written completely;
// a link to a regular file stays a link and its target is replaced.
RegistrySave saveRegistryFile(const QString &path, const QByteArray &bytes);
