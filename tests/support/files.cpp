// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "tests/support/files.h"

#include "common/filedescriptor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testkit {

void writeFile(const QString &path, const QByteArray &bytes, QFileDevice::Permissions mode)
{
    // A failure here is not checked on its own: without the directory the open below fails and
    // ends the program.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s: %s", qPrintable(path), qPrintable(file.errorString()));
    // Closed before the mode is set, so that a mode without write permission cannot get in the way
    // of the bytes. Setting it explicitly also overrides the umask and the mode of a file that was
    // there before.
    file.close();
    if (!file.setPermissions(mode))
        qFatal("cannot set the mode of %s", qPrintable(path));
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList folderEntries(const QString &folder)
{
    // System takes in FIFOs and broken links, which AllEntries alone would leave out.
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System | QDir::Hidden,
                                  QDir::Name);
}

QString builtProgram()
{
    return QDir(qEnvironmentVariable("ZARVO_TEST_BIN_DIR")).filePath(QStringLiteral("zarvo-launcher"));
}

QString copyBuiltProgram(const QString &folder, bool withLibrary)
{
    const QDir built(qEnvironmentVariable("ZARVO_TEST_BIN_DIR"));
    QStringList files{QStringLiteral("zarvo-launcher")};
    // The pattern also matches symbolic links to the library. The copy follows a link, so each
    // name becomes a full file of its own.
    if (withLibrary)
        files << built.entryList({QStringLiteral("liblobbydir.so*")}, QDir::Files);
    if (!QDir().mkpath(folder))
        return {};
    for (const QString &file : files) {
        // QFile::copy does not overwrite, so a folder that already holds one of these names gives
        // an empty path. Files copied before the failure stay there.
        if (!QFile::copy(built.filePath(file), QDir(folder).filePath(file)))
            return {};
    }
    return QDir(folder).filePath(QStringLiteral("zarvo-launcher"));
}

bool lobbydirOnSystemLibraryPath()
{
    QLibrary library(QStringLiteral(LOBBYDIR_SONAME));
    const bool loaded = library.load();
    if (loaded)
        library.unload();
    return loaded;
}

bool makeOddEntry(OddEntry kind, const QString &path, const QString &spare, const QByteArray &goodBytes)
{
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case OddEntry::Fifo:
        return ::mkfifo(name.constData(), 0600) == 0;
    case OddEntry::SparseHugeFile: {
        // The size is 4 GiB (4 * 2^30 = 4294967296 bytes), which needs the 64-bit operand.
        // Extending by ftruncate writes no data.
        const FileDescriptor file(::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
        return file.isOpen() && ::ftruncate(file.get(), qint64(4) << 30) == 0;
    }
    case OddEntry::RandomBytes: {
        QByteArray bytes;
        // The same bytes on every run: 13, 252, 235 and so on. The factor is odd, so each run of
        // 256 holds every byte value once.
        for (int i = 0; i < 4000; ++i)
            bytes.append(char((i * 7919 + 13) % 256));
        writeFile(path, bytes);
        return true;
    }
    case OddEntry::LinkToDevice:
        return ::symlink("/dev/zero", name.constData()) == 0;
    case OddEntry::LinkToGoodFile:
        writeFile(spare, goodBytes);
        return ::symlink(QFile::encodeName(spare).constData(), name.constData()) == 0;
    case OddEntry::Folder:
        return QDir().mkpath(path);
    case OddEntry::Empty:
        writeFile(path, {});
        return true;
    }
    return false;
}

} // namespace testkit
