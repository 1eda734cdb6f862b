// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "common/setaside.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

bool entryExists(const QByteArray &path)
{
    // lstat, not stat: a link whose target is gone still occupies the name.
    struct stat entry;
    return ::lstat(path.constData(), &entry) == 0;
}

// Without RENAME_NOREPLACE (some network filesystems) the free name is
// checked just before the rename, which leaves a short race.
bool renameWithoutReplacing(const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // Only these two mean that the flag or the call is unsupported. Any other error, EEXIST
    // included, stays in errno for setAside to judge.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    if (entryExists(to)) {
        // Set by hand so that setAside sees a taken name just as renameat2 reports it, and tries
        // the next number.
        errno = EEXIST;
        return false;
    }
    return ::rename(from.constData(), to.constData()) == 0;
}

QString asideName(const QString &path, int n)
{
    // arg fills the suffix alone, so a "%1" within path is left as it is.
    return path + QStringLiteral(".unread-%1").arg(n);
}

} // namespace

SetAside setAside(const QString &path)
{
    // With .unread-1 and .unread-2 taken, two rounds end in EEXIST and the third renames to
    // .unread-3.
    for (int n = 1;; ++n) {
        const QString aside = asideName(path, n);
        if (renameWithoutReplacing(QFile::encodeName(path), QFile::encodeName(aside)))
            return {.name = aside, .failure = std::nullopt};
        if (errno == ENOENT)
            return {.name = QString(), .failure = std::nullopt};
        // Stopping at INT_MAX keeps ++n from overflowing.
        if (errno != EEXIST || n == INT_MAX)
            return {.name = QString(), .failure = qt_error_string(errno)};
    }
}

QString firstFreeAsideName(const QString &path)
{
    for (int n = 1;; ++n) {
        const QString aside = asideName(path, n);
        if (!entryExists(QFile::encodeName(aside)) || n == INT_MAX)
            return aside;
    }
}
