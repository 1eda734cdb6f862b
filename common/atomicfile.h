// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Replacing a whole file so that a reader, a second writer or a power cut
// only ever finds the old file or the new one.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The permissions a replaced file gets.
enum class SavedFileMode {
    // 0600, whatever the file had: a file for its owner alone.
    OwnerOnly,
    // The permissions of the file it replaces, as long as they let its owner
    // read and write it; else, as for a file not there before, those of a new
    // file (0666 less the umask).
    KeepUsable,
};

// Replaces the file at path with bytes: a temporary file of this save's own
// beside it, synced, renamed over path, folder synced. Never creates folders.
// The new file's permissions follow mode.
// Each temporary file is named path.saving-XXXXXX and held under an exclusive
// lock while it exists; a leftover that no living save holds (its lock can be
// taken) is removed before the write. Returns the failure in the system's
// words, or nothing.
std::optional<QString> writeFileAtomically(const QString &path, const QByteArray &bytes, SavedFileMode mode);
