// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "versions/registryfile.h"

#include "common/atomicfile.h"
#include "common/buildconfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

const QString RegistryFileName = QStringLiteral("versions.csv");

QString tr(const char *text)
{
    return QCoreApplication::translate("VersionRegistry", text);
}

class Descriptor
{
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd(fd) {}
    Descriptor(Descriptor &&other) noexcept : fd(std::exchange(other.fd, -1)) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }

    int get() const { return fd; }
    bool isOpen() const { return fd >= 0; }

private:
    int fd = -1;
};

bool entryExists(const QByteArray &path)
{
    struct stat entry;
    return ::lstat(path.constData(), &entry) == 0;
}

QString notRegular(mode_t mode)
{
    const QString kind = S_ISDIR(mode)                    ? tr("a folder")
                         : S_ISFIFO(mode)                 ? tr("a named pipe")
                         : S_ISCHR(mode) || S_ISBLK(mode) ? tr("a device")
                         : S_ISSOCK(mode)                 ? tr("a socket")
                                                          : tr("something else");
    return tr("it leads to %1, not a regular file").arg(kind);
}

QString tooLarge()
{
    return tr("it is larger than %1 bytes").arg(RegistryFileSizeLimit);
}

// The registry file opened for reading, or why it is not taken.
struct Opening
{
    Descriptor file;
    std::optional<QString> refusal;
    // A file that is taken and was a link to it: the path of its target.
    QByteArray linkTarget;
};

Opening refused(const QString &reason)
{
    Opening opening;
    opening.refusal = reason;
    return opening;
}

// What the name leads to is checked before it is opened, so a pipe or a
// device is never opened, and again on the open descriptor, in case the name
// was changed in between; the descriptor is opened without blocking so that
// such a change cannot hang the start. Nothing at the name gives neither a
// file nor a refusal.
Opening openRegistryFile(const QByteArray &path)
{
    struct stat entry;
    if (::lstat(path.constData(), &entry) != 0)
        return {};
    struct stat target;
    if (::stat(path.constData(), &target) != 0)
        return refused(tr("it is a link that leads to no file (%1)").arg(qt_error_string(errno)));
    if (!S_ISREG(target.st_mode))
        return refused(notRegular(target.st_mode));
    if (target.st_size > RegistryFileSizeLimit)
        return refused(tooLarge());

    Descriptor file(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.isOpen())
        return refused(tr("it cannot be read (%1)").arg(qt_error_string(errno)));
    struct stat opened;
    if (::fstat(file.get(), &opened) != 0)
        return refused(tr("it cannot be read (%1)").arg(qt_error_string(errno)));
    if (!S_ISREG(opened.st_mode))
        return refused(notRegular(opened.st_mode));
    if (opened.st_size > RegistryFileSizeLimit)
        return refused(tooLarge());

    QByteArray linkTarget;
    if (S_ISLNK(entry.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.constData(), resolved))
            linkTarget = resolved;
    }
    return {.file = std::move(file), .refusal = std::nullopt, .linkTarget = linkTarget};
}

// Reads at most one byte beyond the limit, since the size that fstat gave
// may have grown since. A read error ends the file where it happened.
std::optional<QByteArray> readUpToLimit(const Descriptor &file)
{
    QByteArray bytes;
    char chunk[64 * 1024];
    while (bytes.size() <= RegistryFileSizeLimit) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        bytes.append(chunk, got);
    }
    if (bytes.size() > RegistryFileSizeLimit)
        return std::nullopt;
    return bytes;
}

// Without RENAME_NOREPLACE (some network filesystems) the free name is
// checked just before the rename, which leaves a short race.
bool renameWithoutReplacing(const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    if (entryExists(to)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.constData(), to.constData()) == 0;
}

struct SetAside
{
    QString name;
    std::optional<QString> failure;
};

// Renames the entry at path itself, a link and not its target, to the first
// free name path.unread-N.
SetAside setAside(const QString &path)
{
    for (int n = 1;; ++n) {
        const QString aside = path + QStringLiteral(".unread-%1").arg(n);
        if (renameWithoutReplacing(QFile::encodeName(path), QFile::encodeName(aside)))
            return {.name = aside, .failure = std::nullopt};
        if (errno != EEXIST || n == INT_MAX)
            return {.name = QString(), .failure = qt_error_string(errno)};
    }
}

} // namespace

RegistryPlaces chooseRegistryPlaces(const RegistryFolders &folders)
{
    const QString besideProgram = QDir(folders.programDir).filePath(RegistryFileName);
    const QString perUser = QDir(folders.configDir).filePath(QStringLiteral("zarvo-launcher/") + RegistryFileName);
    const QFileInfo program(folders.programDir);
    const QString installed = QFileInfo(folders.installedBinDir).canonicalFilePath();
    const bool installedHere = !installed.isEmpty() && program.canonicalFilePath() == installed;
    if (program.isDir() && program.isWritable() && !installedHere)
        return {.readFrom = besideProgram, .saveTo = besideProgram};
    if (!entryExists(QFile::encodeName(perUser)) && entryExists(QFile::encodeName(besideProgram)))
        return {.readFrom = besideProgram, .saveTo = perUser};
    return {.readFrom = perUser, .saveTo = perUser};
}

RegistryPlaces registryPlaces()
{
    return chooseRegistryPlaces({
        .programDir = QCoreApplication::applicationDirPath(),
        .installedBinDir = QStringLiteral(ZARVO_INSTALL_BINDIR),
        .configDir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
    });
}

QList<VersionEntry> loadRegistryFile(const QString &path)
{
    const Opening opening = openRegistryFile(QFile::encodeName(path));
    if (!opening.file.isOpen())
        return {};
    const std::optional<QByteArray> bytes = readUpToLimit(opening.file);
    return bytes ? readVersionEntries(*bytes) : QList<VersionEntry>();
}

RegistrySave saveRegistryFile(const QString &path, const QByteArray &bytes)
{
    RegistrySave outcome;
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        outcome.failure = tr("The folder %1 could not be created.").arg(QDir::toNativeSeparators(folder));
        return outcome;
    }
    const Opening opening = openRegistryFile(QFile::encodeName(path));
    if (opening.refusal) {
        const SetAside aside = setAside(path);
        if (aside.failure) {
            outcome.failure = tr("What is there is kept, as %1, but it could not be renamed out of the way (%2).")
                                  .arg(*opening.refusal, *aside.failure);
            return outcome;
        }
        outcome.setAside = tr("%1 was set aside as %2, as %3.")
                               .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(aside.name),
                                    *opening.refusal);
    }
    const QString target = opening.linkTarget.isEmpty() ? path : QFile::decodeName(opening.linkTarget);
    outcome.failure = writeFileAtomically(target, bytes);
    return outcome;
}
