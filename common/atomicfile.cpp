// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "common/atomicfile.h"

#include "common/filedescriptor.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr char TemporaryInfix[] = ".saving-";
constexpr int TemporaryTagLength = 6;

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The temporary names of the file called base: base.saving-XXXXXX.
bool isTemporaryName(const QByteArray &entry, const QByteArray &base)
{
    const QByteArray prefix = base + TemporaryInfix;
    return entry.size() == prefix.size() + TemporaryTagLength && entry.startsWith(prefix);
}

QByteArray randomTag()
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray tag(TemporaryTagLength, Qt::Uninitialized);
    for (char &letter : tag)
        letter = Letters[QRandomGenerator::system()->bounded(int(sizeof Letters - 1))];
    return tag;
}

// Removes the temporary file at name when its lock can be taken: its save
// has ended, as every save holds the lock of its own from before its file has
// a name until the file is renamed or removed. The name is checked to still
// lead to the locked file, so a file that was renamed into place meanwhile is
// never touched. Whatever cannot be opened or locked is left alone.
void removeIfAbandoned(int folder, const char *name)
{
    FileDescriptor leftover(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat locked;
    struct stat named;
    if (!leftover.isOpen() || ::fstat(leftover.get(), &locked) != 0 || !S_ISREG(locked.st_mode)
        || ::flock(leftover.get(), LOCK_EX | LOCK_NB) != 0)
        return;
    if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(locked, named))
        ::unlinkat(folder, name, 0);
}

void removeAbandonedTemporaries(const QByteArray &folder, const QByteArray &base)
{
    DIR *listing = ::opendir(folder.constData());
    if (!listing)
        return;
    while (const dirent *entry = ::readdir(listing)) {
        if (isTemporaryName(QByteArray(entry->d_name), base))
            removeIfAbandoned(::dirfd(listing), entry->d_name);
    }
    ::closedir(listing);
}

struct Temporary
{
    QByteArray path;
    int fd = -1;
};

// Creates a file of this save's own under a free temporary name and locks
// it. A cleaner may have taken the lock of the new file before it was
// locked here and removed it; the name is then checked and another taken.
Temporary createTemporary(const QByteArray &target)
{
    for (;;) {
        const QByteArray path = target + TemporaryInfix + randomTag();
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return {};
        // A filesystem without locks lets no cleaner lock either, so the
        // file is safe from them unlocked.
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        struct stat created;
        struct stat named;
        if (::fstat(fd, &created) == 0 && ::lstat(path.constData(), &named) == 0 && sameFile(created, named))
            return {.path = path, .fd = fd};
        ::close(fd);
    }
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote < 0)
            return false;
        done += wrote;
    }
    return true;
}

// A folder's entries reach the disk only when the folder itself is synced.
// Filesystems that cannot sync a folder say EINVAL; that is no failure.
bool syncFolder(const QByteArray &folder)
{
    FileDescriptor directory(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return directory.isOpen() && (::fsync(directory.get()) == 0 || errno == EINVAL);
}

constexpr mode_t OwnerReadWrite = S_IRUSR | S_IWUSR;

// The permissions the file at target is to get, or nothing to keep those the
// temporary file was created with (a new file's).
std::optional<mode_t> permissionsFor(const QByteArray &target, SavedFileMode mode)
{
    if (mode == SavedFileMode::OwnerOnly)
        return OwnerReadWrite;
    struct stat previous;
    if (::stat(target.constData(), &previous) == 0 && S_ISREG(previous.st_mode)
        && (previous.st_mode & OwnerReadWrite) == OwnerReadWrite)
        return previous.st_mode & 0777;
    return std::nullopt;
}

} // namespace

std::optional<QString> writeFileAtomically(const QString &path, const QByteArray &bytes, SavedFileMode mode)
{
    const QFileInfo info(path);
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    removeAbandonedTemporaries(folder, QFile::encodeName(info.fileName()));

    const std::optional<mode_t> permissions = permissionsFor(target, mode);
    const Temporary temporary = createTemporary(target);
    if (temporary.fd < 0)
        return qt_error_string(errno);
    FileDescriptor file(temporary.fd);
    const bool written = (!permissions || ::fchmod(file.get(), *permissions) == 0)
                         && writeAll(file.get(), bytes) && ::fsync(file.get()) == 0
                         && ::rename(temporary.path.constData(), target.constData()) == 0;
    if (!written) {
        const int reason = errno;
        ::unlink(temporary.path.constData());
        return qt_error_string(reason);
    }
    // The lock is held until the file is in place, so no cleaner mistakes it
    // for a leftover; a late close failure no longer concerns the bytes,
    // which fsync has already brought to the disk.
    file.close();
    if (!syncFolder(folder))
        return qt_error_string(errno);
    return std::nullopt;
}
