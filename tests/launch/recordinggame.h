// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// A stand-in game for tests: a /bin/sh script that writes the program name it
// was started as, its working directory and each argument, one per line, into
// a record file of its own, so a test can see exactly what a start delivered.
#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QList>
#include <QString>
#include <QStringList>

struct Record
{
    QString program;
    QString workingDirectory;
    QStringList arguments;
};

class RecordingGame
{
public:
    // Records land in recordDirectory, which must exist.
    explicit RecordingGame(QString recordDirectory);

    // Writes the script to path (creating its directory) with the given mode.
    void writeScript(const QString &path, QFileDevice::Permissions mode = executableMode) const;

    // Every record written so far, oldest first.
    QList<Record> records() const;

    static constexpr QFileDevice::Permissions executableMode =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    // 0644: no execute bit at all, so exec refuses the file even for root.
    static constexpr QFileDevice::Permissions plainMode =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

private:
    QString recordDirectory;
};

// The start of a Windows executable: its "MZ" signature.
inline QByteArray windowsProgramBytes()
{
    return QByteArray("MZ\x90\x00\x03\x00", 6);
}

// Writes a file with the given bytes and mode, creating its directory.
void writeFile(const QString &path, const QByteArray &bytes, QFileDevice::Permissions mode);

// Children of this process that have ended but were never reaped.
QList<qint64> zombieChildren();
