// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Whole files in a test's temporary directory.
#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <QStringList>

namespace testkit {

// 0755: a program anyone may run.
inline constexpr QFileDevice::Permissions ExecutableMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
    | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
// 0644: no execute bit at all, so exec refuses the file even for root.
inline constexpr QFileDevice::Permissions PlainMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// Writes the file whole with the given mode, creating its directory. A test
// cannot go on without its files, so a failure ends the test program.
void writeFile(const QString &path, const QByteArray &bytes, QFileDevice::Permissions mode = PlainMode);

// What can stand at a file's name besides a file the launcher wrote.
enum class OddEntry { Fifo, SparseHugeFile, RandomBytes, LinkToDevice, LinkToGoodFile, Folder, Empty };

// Makes that entry at path; LinkToGoodFile writes goodBytes to spare and
// links path to it. False when the entry could not be made.
bool makeOddEntry(OddEntry kind, const QString &path, const QString &spare, const QByteArray &goodBytes);

// The file's bytes, or nothing when it cannot be read.
QByteArray readFile(const QString &path);

// The names in a folder, hidden ones and those of any kind included, sorted.
QStringList folderEntries(const QString &folder);

// The launcher as built ($ZARVO_TEST_BIN_DIR/zarvo-launcher).
QString builtProgram();

// Copies the built launcher into folder, made when missing, so that it keeps
// its registry there; with withLibrary the server-directory library, under
// each of its names, lies beside it. The copy's path, or nothing when a file
// could not be copied.
QString copyBuiltProgram(const QString &folder, bool withLibrary = false);

// Whether the server-directory library loads under its SONAME from the
// system's library path (installed, or on LD_LIBRARY_PATH), where a launcher
// without the library beside it would find it.
bool lobbydirOnSystemLibraryPath();

} // namespace testkit
