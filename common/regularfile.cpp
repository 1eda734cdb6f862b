// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "common/regularfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The context the kinds of entry are translated in.
struct FileKindText
{
    Q_DECLARE_TR_FUNCTIONS(FileKind)
};

RegularFileReading refusedOpen(int error)
{
    // Also reached from refusedFolder, so a missing folder and a missing file both read as NoFile.
    if (error == ENOENT)
        return NoFile{};
    // With O_NOFOLLOW, open fails with ELOOP when the last part of the path is a link.
    if (error == ELOOP)
        return FileRefusal{.reason = FileRefusal::Reason::Link};
    return FileRefusal{.reason = FileRefusal::Reason::Unreadable, .error = error};
}

// O_DIRECTORY with O_NOFOLLOW fails on a link with ENOTDIR, as on any
// other entry that is no folder.
RegularFileReading refusedFolder(const QString &folder, int error)
{
    struct stat entry;
    // lstat looks at the entry itself. A plain file in the folder's place also gives ENOTDIR, but
    // is no link and ends as Unreadable.
    if (error == ENOTDIR && ::lstat(QFile::encodeName(folder).constData(), &entry) == 0 && S_ISLNK(entry.st_mode))
        return FileRefusal{.reason = FileRefusal::Reason::Link};
    return refusedOpen(error);
}

RegularFileReading readOpened(const FileDescriptor &file, qint64 limit)
{
    struct stat opened;
    // The type and size are taken from the open descriptor, not the path, so they belong to the
    // very file that is read even if the name is replaced meanwhile.
    if (::fstat(file.get(), &opened) != 0)
        return FileRefusal{.reason = FileRefusal::Reason::Unreadable, .error = errno};
    if (!S_ISREG(opened.st_mode))
        return FileRefusal{.reason = FileRefusal::Reason::NotRegular, .mode = opened.st_mode};
    const FileRefusal tooLarge{.reason = FileRefusal::Reason::TooLarge};
    if (opened.st_size > limit)
        return tooLarge;
    QByteArray bytes;
    char chunk[4096];
    // Goes on at exactly limit bytes, as only another read tells the end from one byte too many.
    // With a limit of 5000, a file that keeps growing gives 4096, then 8192 bytes, and the loop
    // stops there.
    while (bytes.size() <= limit) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return FileRefusal{.reason = FileRefusal::Reason::Unreadable, .error = errno};
        if (got == 0)
            break;
        bytes.append(chunk, got);
    }
    if (bytes.size() > limit)
        return tooLarge;
    return bytes;
}

} // namespace

QString fileKindName(mode_t mode)
{
    return S_ISDIR(mode)                    ? FileKindText::tr("a folder")
           : S_ISFIFO(mode)                 ? FileKindText::tr("a named pipe")
           : S_ISCHR(mode) || S_ISBLK(mode) ? FileKindText::tr("a device")
           : S_ISSOCK(mode)                 ? FileKindText::tr("a socket")
                                            : FileKindText::tr("something else");
}

FileDescriptor openFolder(const QString &path, FolderLink link)
{
    const int noFollow = link == FolderLink::Refused ? O_NOFOLLOW : 0;
    return FileDescriptor(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | noFollow | O_CLOEXEC));
}

RegularFileReading readRegularFile(const QString &path, qint64 limit, FolderLink folderLink)
{
    const QFileInfo info(path);
    // The path is made absolute without resolving links, so a link in the folder's place is still
    // there for O_NOFOLLOW to refuse; links further up are followed.
    const FileDescriptor folder = openFolder(info.absolutePath(), folderLink);
    if (!folder.isOpen())
        return refusedFolder(info.absolutePath(), errno);
    // Looked up through the open folder, so swapping the folder's path after the check changes
    // nothing. O_NONBLOCK keeps a pipe without a writer from holding up the open.
    const FileDescriptor file(::openat(folder.get(), QFile::encodeName(info.fileName()).constData(),
                                       O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.isOpen())
        return refusedOpen(errno);
    return readOpened(file, limit);
}
