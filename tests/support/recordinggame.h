// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// A stand-in game for tests: a /bin/sh script that writes the program name it
// was started as, its working directory, what its process was given (process
// and session id, blocked and ignored signals, open descriptors) and each
// argument, one per line, into a record file of its own, so a test can see
// exactly what a start delivered.
#pragma once

#include "tests/support/files.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace testkit {

struct Record
{
    QString program;
    QString workingDirectory;
    qint64 pid = 0;
    qint64 session = 0;
    // The masks as /proc/<pid>/status shows them, in hexadecimal.
    QString blockedSignals;
    QString ignoredSignals;
    // The descriptors a program the game starts inherits, in ascending order.
    QList<int> descriptors;
    QStringList arguments;
};

enum class GameLife {
    EndsAtOnce,
    // Runs on after writing its record until release() or until its record
    // directory is removed.
    UntilReleased,
};

class RecordingGame
{
public:
    // Records land in recordDirectory, which must exist.
    explicit RecordingGame(QString recordDirectory);

    // Writes the script to path (creating its directory) with the given mode.
    void writeScript(const QString &path, QFileDevice::Permissions mode = ExecutableMode,
                     GameLife life = GameLife::EndsAtOnce) const;

    // Lets every game started with GameLife::UntilReleased end.
    void release() const;

    // Every record written so far, oldest first.
    QList<Record> records() const;

private:
    QString recordDirectory;
};

// The start of a Windows executable: its "MZ" signature.
inline QByteArray windowsProgramBytes()
{
    return QByteArray("MZ\x90\x00\x03\x00", 6);
}

// Children of this process that have ended but were never reaped.
QList<qint64> zombieChildren();

// True when no process has this id, not even one that ended and awaits reaping.
bool processIsGone(qint64 pid);

// The parent of a running process, or 0 when there is no such process.
qint64 parentOf(qint64 pid);

} // namespace testkit
