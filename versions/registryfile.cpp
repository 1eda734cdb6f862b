// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "versions/registryfile.h"

#include "common/atomicfile.h"
#include "common/buildconfig.h"
#include "common/filedescriptor.h"
#include "common/regularfile.h"
#include "common/setaside.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Decides where the list of game versions is kept, reads it at start and writes it back at save.
// The chosen places pair a file to read with one to save to, and the two can differ: a list found
// beside a program whose folder is not used for saving is read there and saved per user. Load and
// save share one opening routine, so both judge an entry by the same rules. The load turns its
// bytes into entries or gives a reason for refusing them; the save needs to be told of that
// refusal, as it then moves the entry out of the way before writing.
const QString RegistryFileName = QStringLiteral("versions.csv");

// The context the registry's messages are translated in.
struct RegistryText
{
    Q_DECLARE_TR_FUNCTIONS(VersionRegistry)
};

// Looks at the name itself without following it, so a link that leads nowhere still counts as
// present. It is then chosen for reading and refused with a reason, where following the link would
// make it look like a missing file.
bool entryExists(const QByteArray &path)
{
    struct stat entry;
    return ::lstat(path.constData(), &entry) == 0;
}

// Reasons start in lower case and have no full stop, since they are set into longer sentences,
// both after a colon and after "as". A new reason must read well in both.
QString notRegular(mode_t mode)
{
    return RegistryText::tr("it leads to %1, not a regular file").arg(fileKindName(mode));
}

// The limit itself is accepted: a file of 262144 bytes is taken, one of 262145 is not.
QString tooLarge()
{
    return RegistryText::tr("it is larger than %1 bytes").arg(RegistryFileSizeLimit);
}

// The registry file opened for reading, or why it is not taken.
struct Opening
{
    // A closed file with no refusal means there was nothing to open, so callers must look at the
    // refusal first: a refused entry has a closed file too.
    FileDescriptor file;
    std::optional<QString> refusal;
    // A file that is taken and was a link to it: the path of its target.
    QByteArray linkTarget;
};

// Root reads any file, so a refused read is the permissions of this user.
QString cannotBeRead(int error)
{
    if (error == EACCES || error == EPERM)
        return RegistryText::tr("it exists, but you have no permission to read it (%1); that is a matter of its "
                                "permissions, not of what it holds")
            .arg(qt_error_string(error));
    return RegistryText::tr("it cannot be read (%1)").arg(qt_error_string(error));
}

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
    // The first look describes the name, this one what it finally leads to. Both are needed: the
    // first tells a missing entry from a broken link and is used again below to see whether the
    // name is a link.
    struct stat target;
    if (::stat(path.constData(), &target) != 0)
        return refused(RegistryText::tr("it is a link that leads to no file (%1)").arg(qt_error_string(errno)));
    if (!S_ISREG(target.st_mode))
        return refused(notRegular(target.st_mode));
    if (target.st_size > RegistryFileSizeLimit)
        return refused(tooLarge());

    // Besides not blocking, the flags keep a terminal put at the name from becoming the
    // controlling one, and keep the descriptor from being inherited by programs that are started.
    FileDescriptor file(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.isOpen())
        return refused(cannotBeRead(errno));
    struct stat opened;
    if (::fstat(file.get(), &opened) != 0)
        return refused(cannotBeRead(errno));
    if (!S_ISREG(opened.st_mode))
        return refused(notRegular(opened.st_mode));
    if (opened.st_size > RegistryFileSizeLimit)
        return refused(tooLarge());

    QByteArray linkTarget;
    // The whole chain of links is resolved, so a save can replace the final file and leave the
    // links in place. For a plain file the target stays empty, and the save writes to the name
    // itself.
    if (S_ISLNK(entry.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.constData(), resolved))
            linkTarget = resolved;
    }
    return {.file = std::move(file), .refusal = std::nullopt, .linkTarget = linkTarget};
}

// Reads at most one byte beyond the limit, since the size that fstat gave
// may have grown since. A read error ends the file where it happened.
std::optional<QByteArray> readUpToLimit(const FileDescriptor &file)
{
    QByteArray bytes;
    char chunk[64 * 1024];
    // The loop goes on at exactly the limit, as only a further read can tell a file that ends
    // there from a longer one. With full chunks of 65536 bytes, four reach 262144; a fifth that
    // gets nothing means the file fits, while one more byte makes it too large.
    while (bytes.size() <= RegistryFileSizeLimit) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        // A signal that interrupts the read has not ended the file, so the same read is tried
        // again.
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

QString notReadMessage(const RegistryPlaces &places, const QString &reason)
{
    const QString file = QDir::toNativeSeparators(places.readFrom);
    // Both values go into one call because it fills the places in a single pass. Chained calls
    // would take a "%2" within a folder's name for the next place to fill.
    const QString notRead =
        RegistryText::tr("The game versions were not read from %1: %2.\n\nThe window shows the two default game "
                         "versions.")
            .arg(file, reason);
    // A save touches only the place it writes to, so a file read from elsewhere is not renamed.
    // The promise made below must stay in step with what saveRegistryFile does after a refused
    // load.
    if (places.readFrom != places.saveTo)
        return notRead + QLatin1Char(' ') + RegistryText::tr("%1 is left as it is.").arg(file);
    return notRead + QLatin1Char(' ')
           + RegistryText::tr("When the window closes, %1 is renamed to %2, where it is kept, and the list in the "
                              "window is saved as %1.")
                 .arg(file, QDir::toNativeSeparators(firstFreeAsideName(places.readFrom)));
}

QString saveFailure(const QString &path, const QString &reason)
{
    if (path.isEmpty())
        return RegistryText::tr("The game versions could not be saved.\n\n%1").arg(reason);
    return RegistryText::tr("The game versions could not be saved to %1.\n\n%2")
        .arg(QDir::toNativeSeparators(path), reason);
}

// An install puts its data files around the program, wherever the tree
// was put, so their presence tells an install tree also where the
// configured folder does not match: a tree staged for a package, or a
// prefix that was moved.
bool isInstalledFolder(const RegistryFolders &folders)
{
    const QString program = QFileInfo(folders.programDir).canonicalFilePath();
    const QString installed = QFileInfo(folders.installedBinDir).canonicalFilePath();
    // The canonical path of a folder that does not exist is empty, so without the first test two
    // missing folders would count as the same one.
    if (!installed.isEmpty() && program == installed)
        return true;
    // An empty relative path would give the program's folder itself, which exists, and so would
    // mark it as installed.
    return !folders.installedFileFromProgram.isEmpty()
           && QFileInfo::exists(QDir(folders.programDir).filePath(folders.installedFileFromProgram));
}

} // namespace

RegistryPlaces chooseRegistryPlaces(const RegistryFolders &folders)
{
    const QString besideProgram = QDir(folders.programDir).filePath(RegistryFileName);
    // An unknown configuration folder has to stay empty, since joining a name to it would give a
    // path relative to the current folder.
    const QString perUserFolder =
        folders.configDir.isEmpty() ? QString() : QDir(folders.configDir).filePath(QStringLiteral("zarvo-launcher"));
    const QString perUser = perUserFolder.isEmpty() ? QString() : QDir(perUserFolder).filePath(RegistryFileName);
    const QFileInfo program(folders.programDir);
    if (program.isDir() && program.isWritable() && !isInstalledFolder(folders))
        return {.readFrom = besideProgram, .saveTo = besideProgram, .folderToMake = QString()};
    // A per-user file wins even when there is also one beside the program, so once a save has made
    // it, later starts read it. With neither present, the per-user path is returned and the load
    // finds nothing there.
    const bool readBeside = (perUser.isEmpty() || !entryExists(QFile::encodeName(perUser)))
                            && entryExists(QFile::encodeName(besideProgram));
    return {.readFrom = readBeside ? besideProgram : perUser, .saveTo = perUser, .folderToMake = perUserFolder};
}

QString perUserConfigFolder(const QString &xdgConfigHome, const QString &home)
{
    if (QDir::isAbsolutePath(xdgConfigHome))
        return QDir::cleanPath(xdgConfigHome);
    if (QDir::isAbsolutePath(home))
        return QDir::cleanPath(home + QStringLiteral("/.config"));
    return {};
}

// Needs the application object to exist already, as the program's folder is asked of it.
RegistryPlaces registryPlaces()
{
    return chooseRegistryPlaces({
        .programDir = QCoreApplication::applicationDirPath(),
        .installedBinDir = QStringLiteral(ZARVO_INSTALL_BINDIR),
        .installedFileFromProgram = QStringLiteral(ZARVO_MANUAL_FROM_BINDIR),
        .configDir = perUserConfigFolder(qEnvironmentVariable("XDG_CONFIG_HOME"), qEnvironmentVariable("HOME")),
    });
}

RegistryLoad loadRegistryFile(const RegistryPlaces &places)
{
    if (places.readFrom.isEmpty())
        return {};
    const Opening opening = openRegistryFile(QFile::encodeName(places.readFrom));
    if (opening.refusal)
        return {.entries = {}, .refusal = notReadMessage(places, *opening.refusal)};
    if (!opening.file.isOpen())
        return {};
    const std::optional<QByteArray> bytes = readUpToLimit(opening.file);
    if (!bytes)
        return {.entries = {}, .refusal = notReadMessage(places, tooLarge())};
    return {.entries = readVersionEntries(*bytes), .refusal = std::nullopt};
}

// The size is taken from the finished bytes, quotes and UTF-8 included, not from the count of
// characters. A list of 262200 bytes is reported as 56 over the limit.
std::variant<QByteArray, QString> registryFileBytes(const QList<VersionEntry> &entries)
{
    QByteArray bytes = writeVersionEntries(entries);
    if (bytes.size() <= RegistryFileSizeLimit)
        return bytes;
    return RegistryText::tr("The list would take %L1 bytes, %L2 more than the %L3 bytes that the launcher reads at "
                            "start, so it was not saved: the file there is kept as it was, without the changes made "
                            "since the window opened.")
        .arg(bytes.size())
        .arg(bytes.size() - RegistryFileSizeLimit)
        .arg(RegistryFileSizeLimit);
}

RegistrySave saveRegistryFile(const RegistryPlaces &places, const QList<VersionEntry> &entries, LoadedFile loaded)
{
    RegistrySave outcome;
    // Returns the whole outcome, so when the write fails after a rename the player still learns
    // what was set aside.
    const auto failed = [&](const QString &reason) {
        outcome.failure = saveFailure(places.saveTo, reason);
        return outcome;
    };
    if (places.saveTo.isEmpty())
        return failed(RegistryText::tr("There is no per-user configuration folder to save to: neither XDG_CONFIG_HOME "
                                       "nor HOME names an absolute folder."));
    // Done before anything on disk is touched, so a list that is too large neither makes a folder
    // nor renames a file.
    const std::variant<QByteArray, QString> bytes = registryFileBytes(entries);
    if (const QString *oversize = std::get_if<QString>(&bytes))
        return failed(*oversize);
    const QString folder = QFileInfo(places.saveTo).absolutePath();
    if (folder == QFileInfo(places.folderToMake).absoluteFilePath() && !QDir().mkpath(folder))
        return failed(RegistryText::tr("The folder %1 could not be created.").arg(QDir::toNativeSeparators(folder)));
    if (!QFileInfo(folder).isDir())
        return failed(RegistryText::tr("The folder %1 is missing; it is not made again, as only the per-user folder is "
                                       "the launcher's to create.")
                          .arg(QDir::toNativeSeparators(folder)));
    const QByteArray name = QFile::encodeName(places.saveTo);
    // The entry is examined anew, since it may have changed after the load. The content is not
    // read here; what counts is the refusal and the target of a link.
    const Opening opening = openRegistryFile(name);
    std::optional<QString> refusal = opening.refusal;
    // The load's refusal concerns the file it read, so it matters only when the save goes to that
    // same path and something is still there to set aside.
    if (!refusal && loaded == LoadedFile::Refused && places.readFrom == places.saveTo && entryExists(name))
        refusal = RegistryText::tr("it was not read when the window opened");
    if (refusal) {
        const SetAside aside = setAside(places.saveTo);
        // Stopping here keeps the write below from replacing an entry that could not be moved.
        if (aside.failure)
            return failed(RegistryText::tr("What is there is kept, as %1, but it could not be renamed out of the way "
                                           "(%2).")
                              .arg(*refusal, *aside.failure));
        if (!aside.name.isEmpty())
            outcome.setAside = RegistryText::tr("%1 was set aside as %2, as %3.")
                                   .arg(QDir::toNativeSeparators(places.saveTo),
                                        QDir::toNativeSeparators(aside.name), *refusal);
    }
    // After a refusal the link itself has been renamed, and writing to its target would overwrite
    // the very file that was meant to be kept. The new file therefore takes the freed name.
    const QString target =
        refusal || opening.linkTarget.isEmpty() ? places.saveTo : QFile::decodeName(opening.linkTarget);
    if (const std::optional<QString> failure = writeFileAtomically(target, std::get<QByteArray>(bytes), SavedFileMode::KeepUsable))
        return failed(*failure);
    return outcome;
}
