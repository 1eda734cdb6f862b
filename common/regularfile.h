// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Reading a small file of the program's own from a place others may fill,
// as hostile input: only a regular file, reached without a link at its
// name (and, where asked, at its folder's), no larger than a limit. Never
// blocks: a named pipe or a device is opened without waiting and refused.
#pragma once

#include "common/filedescriptor.h"

#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <variant>

// Whether a link in the folder's own place is followed to the folder.
enum class FolderLink { Followed, Refused };

// Nothing stands at the name, or its folder is missing.
struct NoFile
{
};

// Why what stands at the name is not read.
struct FileRefusal
{
    enum class Reason { Link, NotRegular, TooLarge, Unreadable };
    Reason reason;
    // What the entry is, for NotRegular.
    mode_t mode = 0;
    // The errno of the failed call, for Unreadable.
    int error = 0;
};

using RegularFileReading = std::variant<NoFile, QByteArray, FileRefusal>;

// What an entry that is no regular file is, in a few words ("a folder",
// "a named pipe"), to fill into a refusal.
QString fileKindName(mode_t mode);

// The folder at path, opened for openat, or nothing open.
FileDescriptor openFolder(const QString &path, FolderLink link);

// The bytes of the regular file at path. It is read to one byte beyond
// limit at most, as a file may grow after its size was taken, and refused
// as TooLarge when it holds more than limit.
RegularFileReading readRegularFile(const QString &path, qint64 limit, FolderLink folderLink);
