// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "browser/lastlistfile.h"

#include "common/atomicfile.h"
#include "common/filedescriptor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder at path when it is one, reached without following a link at
// its own name; -1 otherwise.
int openFolderWithoutLink(const QString &path)
{
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The bytes of the regular file at path, read to one byte beyond the limit
// at most (a file may grow after fstat has given its size); nothing for
// anything else at that name, or when its folder is a link.
std::optional<QByteArray> readRegularFile(const QString &path, qint64 limit)
{
    const QFileInfo info(path);
    const FileDescriptor folder(openFolderWithoutLink(info.absolutePath()));
    if (!folder.isOpen())
        return std::nullopt;
    const FileDescriptor file(::openat(folder.get(), QFile::encodeName(info.fileName()).constData(),
                                       O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.isOpen())
        return std::nullopt;
    struct stat opened;
    std::optional<QByteArray> bytes;
    if (::fstat(file.get(), &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_size <= limit) {
        bytes.emplace();
        char chunk[4096];
        while (bytes->size() <= limit) {
            const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                bytes.reset();
            if (got <= 0)
                break;
            bytes->append(chunk, got);
        }
    }
    return bytes;
}

} // namespace

std::optional<LastList> loadLastListFile(const QString &path)
{
    const std::optional<QByteArray> bytes = readRegularFile(path, LastListFileSizeLimit);
    return bytes ? readLastList(*bytes) : std::nullopt;
}

std::optional<QString> saveLastListFile(const QString &path, const LastList &list)
{
    const QString folder = QFileInfo(path).absolutePath();
    const QString parent = QFileInfo(folder).absolutePath();
    if (!QDir().mkpath(parent))
        return QStringLiteral("The folder %1 could not be created.").arg(parent);
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
        return qt_error_string(errno);
    // A link in the folder's place is not followed: the list would land
    // wherever it leads.
    if (!FileDescriptor(openFolderWithoutLink(folder)).isOpen())
        return QStringLiteral("The cache folder %1 is a link or no folder, and is not written through.").arg(folder);
    // The replacement would take the mode of what a link leads to (a device
    // anyone may write, say), so whatever is not a regular file goes first
    // and the list is written as a new file. A folder stays, and the write
    // then fails.
    const QByteArray name = QFile::encodeName(path);
    struct stat entry;
    if (::lstat(name.constData(), &entry) == 0 && !S_ISREG(entry.st_mode) && !S_ISDIR(entry.st_mode))
        ::unlink(name.constData());
    return writeFileAtomically(path, writeLastList(list), SavedFileMode::OwnerOnly);
}
