// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "browser/keptserversfile.h"

#include "common/atomicfile.h"
#include "common/setaside.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString notRegular(mode_t mode)
{
    const QString kind = S_ISDIR(mode)                    ? QStringLiteral("a folder")
                         : S_ISFIFO(mode)                 ? QStringLiteral("a named pipe")
                         : S_ISCHR(mode) || S_ISBLK(mode) ? QStringLiteral("a device")
                         : S_ISSOCK(mode)                 ? QStringLiteral("a socket")
                                                          : QStringLiteral("something else");
    return QStringLiteral("it is %1, not a regular file").arg(kind);
}

QString tooLarge()
{
    return QStringLiteral("it is larger than %1 bytes").arg(KeptServersFileSizeLimit);
}

struct Reading
{
    std::optional<KeptServers> servers;
    // Why what is there is not taken; neither this nor servers when nothing is.
    std::optional<QString> refusal;
};

Reading refused(const QString &reason)
{
    return {.servers = std::nullopt, .refusal = reason};
}

// The bytes are read to one byte beyond the limit at most: the file may
// have grown after fstat gave its size.
Reading readFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT)
        return {};
    if (fd < 0 && errno == ELOOP)
        return refused(QStringLiteral("it is a link, which the launcher does not follow here"));
    if (fd < 0)
        return refused(QStringLiteral("it cannot be read (%1)").arg(qt_error_string(errno)));
    struct stat opened;
    Reading reading;
    if (::fstat(fd, &opened) != 0)
        reading = refused(QStringLiteral("it cannot be read (%1)").arg(qt_error_string(errno)));
    else if (!S_ISREG(opened.st_mode))
        reading = refused(notRegular(opened.st_mode));
    else if (opened.st_size > KeptServersFileSizeLimit)
        reading = refused(tooLarge());
    else {
        QByteArray bytes;
        char chunk[4096];
        while (bytes.size() <= KeptServersFileSizeLimit) {
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                reading = refused(QStringLiteral("it cannot be read (%1)").arg(qt_error_string(errno)));
            if (got <= 0)
                break;
            bytes.append(chunk, got);
        }
        if (bytes.size() > KeptServersFileSizeLimit)
            reading = refused(tooLarge());
        else if (!reading.refusal) {
            reading.servers = readKeptServers(bytes);
            if (!reading.servers)
                reading.refusal = QStringLiteral("its lines are not the ones the launcher writes");
        }
    }
    ::close(fd);
    return reading;
}

} // namespace

KeptServersLoad loadKeptServersFile(const QString &path)
{
    const Reading reading = readFile(path);
    if (!reading.refusal)
        return {.servers = reading.servers.value_or(KeptServers{}), .refusal = std::nullopt};
    const QString file = QDir::toNativeSeparators(path);
    return {.servers = {},
            .refusal = QStringLiteral("The kept servers were not read from %1: %2. When a server is next pinned "
                                      "or joined, %1 is renamed to %3, where it is kept.")
                           .arg(file, *reading.refusal, QDir::toNativeSeparators(firstFreeAsideName(path)))};
}

KeptServersSave saveKeptServersFile(const QString &path, const KeptServers &servers, KeptServersLoaded loaded)
{
    KeptServersSave outcome;
    const QString file = QDir::toNativeSeparators(path);
    const auto failed = [&](const QString &reason) {
        outcome.failure = QStringLiteral("The kept servers could not be saved to %1.\n\n%2").arg(file, reason);
        return outcome;
    };
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return failed(QStringLiteral("The folder %1 could not be created.").arg(QDir::toNativeSeparators(folder)));
    std::optional<QString> refusal = readFile(path).refusal;
    struct stat entry;
    if (!refusal && loaded == KeptServersLoaded::Refused && ::lstat(QFile::encodeName(path).constData(), &entry) == 0)
        refusal = QStringLiteral("it was not read when the window opened");
    if (refusal) {
        const SetAside aside = setAside(path);
        if (aside.failure)
            return failed(QStringLiteral("What is there is kept, as %1, but it could not be renamed out of the way "
                                         "(%2).")
                              .arg(*refusal, *aside.failure));
        if (!aside.name.isEmpty())
            outcome.setAside = QStringLiteral("%1 was set aside as %2, as %3.")
                                   .arg(file, QDir::toNativeSeparators(aside.name), *refusal);
    }
    if (const std::optional<QString> failure = writeFileAtomically(path, writeKeptServers(servers), SavedFileMode::OwnerOnly))
        return failed(*failure);
    return outcome;
}
