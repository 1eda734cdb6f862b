// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "tests/launch/recordinggame.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include <algorithm>

// Plants scripts that log how they were started, reads those logs back, and searches /proc for
// unreaped children. writeScript puts the record directory into the shell text and saves it
// through writeFile; each run of the script then leaves one file there, which records parses in
// the order the script printed it. The two sides share nothing but that directory, so records sees
// just the runs that have finished their rename.
RecordingGame::RecordingGame(QString recordDirectory)
    : recordDirectory(std::move(recordDirectory))
{
}

void RecordingGame::writeScript(const QString &path, QFileDevice::Permissions mode) const
{
    // The record is written under a temporary name and renamed, so a test
    // never reads one half written. The counter in the name keeps the order.
    const QString script = QStringLiteral("#!/bin/sh\n"
                                          "PATH=/usr/bin:/bin\n"
                                          "dir='%1'\n"
                                          "part=\"$dir/.part.$$\"\n"
                                          "{ printf '%s\\n' \"$0\"; pwd -P; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$part\"\n"
                                          "mv \"$part\" \"$dir/record.$(date +%s%N).$$\"\n")
                               .arg(recordDirectory);
    writeFile(path, script.toUtf8(), mode);
}

QList<Record> RecordingGame::records() const
{
    QStringList names = QDir(recordDirectory).entryList({QStringLiteral("record.*")}, QDir::Files);
    // The digits after "record." are nanoseconds since the epoch, equal in length, so text order
    // is time order.
    std::sort(names.begin(), names.end());
    QList<Record> result;
    for (const QString &name : names) {
        QFile file(QDir(recordDirectory).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        lines.removeLast(); // the text ends with a line end
        // The script prints program and directory on every run, so a shorter file is no record;
        // exactly two lines mean a start without arguments.
        if (lines.size() < 2)
            continue;
        const QString program = lines.takeFirst();
        const QString directory = lines.takeFirst();
        result.append({program, directory, lines});
    }
    return result;
}

void writeFile(const QString &path, const QByteArray &bytes, QFileDevice::Permissions mode)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    // Linux refuses to execute a file still open for writing, so it is closed before a caller can
    // start it.
    file.close();
    file.setPermissions(mode);
}

QList<qint64> zombieChildren()
{
    const qint64 self = getpid();
    QList<qint64> zombies;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        // Names that are not numbers are skipped, and so is a process that went away after the
        // listing.
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!isPid || !stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (comm) state ppid ...": comm may hold blanks, so read after its ')'.
        const QByteArray line = stat.readAll();
        // For "12 (a) b) Z 7" the +2 steps over the last ')' and its blank, so the fields begin
        // with state Z and parent 7.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[0] == "Z" && fields[1].toLongLong() == self)
            zombies.append(pid);
    }
    return zombies;
}
