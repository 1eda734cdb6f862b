// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The game version registry as values: the entries and the bytes of
// versions.csv, as pure functions (the file itself is versions/registryfile.h).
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
// line ends fall; the text is decoded by decodeUtf8OrWindows1252
// (common/textdecoding.h). Blanks before a field and between its closing quote
// and the comma are skipped. Ends on any input.
QList<VersionEntry> readVersionEntries(const QByteArray &bytes);

// One line per entry: three double-quoted fields, inner quotes doubled,
// separated by commas and ended by CR LF, in UTF-8 without a byte-order mark.
QByteArray writeVersionEntries(const QList<VersionEntry> &entries);
