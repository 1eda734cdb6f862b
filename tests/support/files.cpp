// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "tests/support/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

namespace testkit {

void writeFile(const QString &path, const QByteArray &bytes, QFileDevice::Permissions mode)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s: %s", qPrintable(path), qPrintable(file.errorString()));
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
    if (withLibrary)
        files << built.entryList({QStringLiteral("liblobbydir.so*")}, QDir::Files);
    if (!QDir().mkpath(folder))
        return {};
    for (const QString &file : files) {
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

} // namespace testkit
