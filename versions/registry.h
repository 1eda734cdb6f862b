// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The game version registry as values: the entries, the bytes of
// versions.csv, and where that file lives. No widgets and no dialogs here;
// Form1 turns a failed save into a message for the player.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

struct VersionEntry
{
    QString displayName;
    QString versionString;
    QString exePath;

    friend bool operator==(const VersionEntry &, const VersionEntry &) = default;
};

// The first entry whose version string, or whose display name, equals the
// given text without regard to letter case; nothing when no entry does.
std::optional<VersionEntry> entryWithVersion(const QList<VersionEntry> &entries, const QString &version);
std::optional<VersionEntry> entryWithDisplayName(const QList<VersionEntry> &entries, const QString &displayName);

// The entries used when the registry file yields none.
QList<VersionEntry> defaultVersionEntries();

// Reads the file as a stream of fields, three to an entry, wherever the
// line ends fall. UTF-8 (a leading byte-order mark is skipped); bytes that
// are not valid UTF-8 are read as Latin-1. Ends on any input.
QList<VersionEntry> readVersionEntries(const QByteArray &bytes);

// One line per entry: three double-quoted fields, inner quotes doubled,
// separated by commas and ended by CR LF, in UTF-8 without a byte-order mark.
QByteArray writeVersionEntries(const QList<VersionEntry> &entries);

// versions.csv in programDir when that directory is writable, otherwise in
// the launcher's folder under configDir.
QString chooseRegistryFile(const QString &programDir, const QString &configDir);

// The registry file of this program: beside the executable, or in the
// per-user configuration directory when the executable's directory is not writable.
QString registryFilePath();

// The entries in the file at path; none when it is missing or cannot be read.
QList<VersionEntry> loadRegistryFile(const QString &path);

// Replaces the file at path with bytes, creating its folder when missing.
// The previous file stays whole unless the new one was written completely.
// Gives the reason when the file could not be written.
std::optional<QString> saveRegistryFile(const QString &path, const QByteArray &bytes);
