// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "browser/lastlistfile.h"

#include "common/atomicfile.h"
#include "common/regularfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(LastListFile)
};

} // namespace

std::optional<LastList> loadLastListFile(const QString &path)
{
    // Whatever is refused is as if there were no list.
    const RegularFileReading read = readRegularFile(path, LastListFileSizeLimit, FolderLink::Refused);
    const auto *bytes = std::get_if<QByteArray>(&read);
    return bytes ? readLastList(*bytes) : std::nullopt;
}

std::optional<QString> saveLastListFile(const QString &path, const LastList &list)
{
    const QString folder = QFileInfo(path).absolutePath();
    const QString parent = QFileInfo(folder).absolutePath();
    if (!QDir().mkpath(parent))
        return Text::tr("The folder %1 could not be created.").arg(parent);
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
        return qt_error_string(errno);
    // A link in the folder's place is not followed: the list would land
    // wherever it leads.
    if (!openFolder(folder, FolderLink::Refused).isOpen())
        return Text::tr("The cache folder %1 is a link or no folder, and is not written through.").arg(folder);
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
