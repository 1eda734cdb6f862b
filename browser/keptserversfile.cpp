// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "browser/keptserversfile.h"

#include "common/atomicfile.h"
#include "common/regularfile.h"
#include "common/setaside.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

// Loads and saves the kept servers at a path, and words each refusal for the player. Both
// directions go through readFile, which tells good servers, a refusal and an absent file apart. A
// save reads the file anew, renames what is refused out of the way, and only then writes. The
// caller hands the outcome of its load to the save, so that a file refused then is not replaced
// later.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(KeptServersFile)
};

QString notRegular(mode_t mode)
{
    return Text::tr("it is %1, not a regular file").arg(fileKindName(mode));
}

QString refusalText(const FileRefusal &refusal)
{
    switch (refusal.reason) {
    case FileRefusal::Reason::Link:
        return Text::tr("it is a link, which the launcher does not follow here");
    case FileRefusal::Reason::NotRegular:
        return notRegular(refusal.mode);
    case FileRefusal::Reason::TooLarge:
        return Text::tr("it is larger than %1 bytes").arg(KeptServersFileSizeLimit);
    case FileRefusal::Reason::Unreadable:
        // Leaves for the return after the switch; with no default here, a compiler can warn when a
        // new Reason has no case.
        break;
    }
    return Text::tr("it cannot be read (%1)").arg(qt_error_string(refusal.error));
}

struct Reading
{
    std::optional<KeptServers> servers;
    // Why what is there is not taken; neither this nor servers when nothing is.
    std::optional<QString> refusal;
};

// The folder may be a link: the configuration folder is the player's own,
// and is often linked to where they keep it.
Reading readFile(const QString &path)
{
    const RegularFileReading read = readRegularFile(path, KeptServersFileSizeLimit, FolderLink::Followed);
    if (const auto *refusal = std::get_if<FileRefusal>(&read))
        return {.servers = std::nullopt, .refusal = refusalText(*refusal)};
    const auto *bytes = std::get_if<QByteArray>(&read);
    // Neither a refusal nor bytes means nothing is at the path, so the load gives empty servers
    // and no message.
    if (!bytes)
        return {};
    Reading reading{.servers = readKeptServers(*bytes), .refusal = std::nullopt};
    if (!reading.servers)
        reading.refusal = Text::tr("its lines are not the ones the launcher writes");
    return reading;
}

} // namespace

KeptServersLoad loadKeptServersFile(const QString &path)
{
    const Reading reading = readFile(path);
    if (!reading.refusal)
        return {.servers = reading.servers.value_or(KeptServers{}), .refusal = std::nullopt};
    const QString file = QDir::toNativeSeparators(path);
    // The name shown is the one free now; the save reports the name setAside gives it. One arg
    // call fills all three places in a single pass, so a "%2" within a path is not taken for a
    // place.
    return {.servers = {},
            .refusal = Text::tr("The kept servers were not read from %1: %2. When a server is next pinned "
                                "or joined, %1 is renamed to %3, where it is kept.")
                           .arg(file, *reading.refusal, QDir::toNativeSeparators(firstFreeAsideName(path)))};
}

KeptServersSave saveKeptServersFile(const QString &path, const KeptServers &servers, KeptServersLoaded loaded)
{
    KeptServersSave outcome;
    const QString file = QDir::toNativeSeparators(path);
    // Returns the outcome as it stands, so a write that fails after the rename still reports what
    // was set aside.
    const auto failed = [&](const QString &reason) {
        outcome.failure = Text::tr("The kept servers could not be saved to %1.\n\n%2").arg(file, reason);
        return outcome;
    };
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return failed(Text::tr("The folder %1 could not be created.").arg(QDir::toNativeSeparators(folder)));
    std::optional<QString> refusal = readFile(path).refusal;
    struct stat entry;
    // A file refused at load is moved even if it reads well now, since its servers are not among
    // those the load returned. lstat looks at the name itself; if nothing is there any more,
    // nothing needs moving.
    if (!refusal && loaded == KeptServersLoaded::Refused && ::lstat(QFile::encodeName(path).constData(), &entry) == 0)
        refusal = Text::tr("it was not read when the window opened");
    if (refusal) {
        const SetAside aside = setAside(path);
        // Returning here keeps the write below from replacing what could not be moved.
        if (aside.failure)
            return failed(Text::tr("What is there is kept, as %1, but it could not be renamed out of the way "
                                   "(%2).")
                              .arg(*refusal, *aside.failure));
        // No failure and no name means there is no renamed file to tell of.
        if (!aside.name.isEmpty())
            outcome.setAside = Text::tr("%1 was set aside as %2, as %3.")
                                   .arg(file, QDir::toNativeSeparators(aside.name), *refusal);
    }
    if (const std::optional<QString> failure = writeFileAtomically(path, writeKeptServers(servers), SavedFileMode::OwnerOnly))
        return failed(*failure);
    return outcome;
}
