// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "tests/support/recordinggame.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include <algorithm>

namespace testkit {

RecordingGame::RecordingGame(QString recordDirectory)
    : recordDirectory(std::move(recordDirectory))
{
}

void RecordingGame::writeScript(const QString &path, QFileDevice::Permissions mode, GameLife life) const
{
    // The record is written under a temporary name and renamed, so a test
    // never reads one half written. The counter in the name keeps the order.
    // The shell reads its signal masks itself, as it clears the mask of the
    // programs it starts. The descriptors are listed by ls, which the game
    // starts: one that reached the game reaches ls too, while the shell's own
    // handle on its script does not. ls's handle on the listing is left out.
    QString script = QStringLiteral(
        "#!/bin/sh\n"
        "PATH=/usr/bin:/bin\n"
        "dir='%1'\n"
        "part=\"$dir/.part.$$\"\n"
        "session() { set -- ${1##*) }; printf '%s\\n' \"$4\"; }\n"
        "{\n"
        "  printf '%s\\n' \"$0\"; pwd -P; printf '%s\\n' \"$$\"\n"
        "  read -r stat < /proc/$$/stat; session \"$stat\"\n"
        "  while read -r key value; do\n"
        "    case $key in SigBlk:|SigIgn:) printf '%s\\n' \"$value\";; esac\n"
        "  done < /proc/$$/status\n"
        "  echo $(ls -l /proc/self/fd | sed -n -e '\\|-> /proc/[0-9]*/fd$|d' -e 's/.* \\([0-9][0-9]*\\) -> .*/\\1/p')\n"
        "  for a in \"$@\"; do printf '%s\\n' \"$a\"; done\n"
        "} > \"$part\"\n"
        "mv \"$part\" \"$dir/record.$(date +%s%N).$$\"\n")
                         .arg(recordDirectory);
    if (life == GameLife::UntilReleased)
        script += QStringLiteral("while [ -d \"$dir\" ] && [ ! -e \"$dir/release\" ]; do sleep 0.02; done\n");
    writeFile(path, script.toUtf8(), mode);
}

void RecordingGame::release() const
{
    writeFile(QDir(recordDirectory).filePath(QStringLiteral("release")), {}, QFileDevice::ReadOwner);
}

QList<Record> RecordingGame::records() const
{
    QStringList names = QDir(recordDirectory).entryList({QStringLiteral("record.*")}, QDir::Files);
    std::sort(names.begin(), names.end());
    QList<Record> result;
    for (const QString &name : names) {
        QFile file(QDir(recordDirectory).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        lines.removeLast(); // the text ends with a line end
        if (lines.size() < 7)
            continue;
        Record record;
        record.program = lines.takeFirst();
        record.workingDirectory = lines.takeFirst();
        record.pid = lines.takeFirst().toLongLong();
        record.session = lines.takeFirst().toLongLong();
        record.blockedSignals = lines.takeFirst();
        record.ignoredSignals = lines.takeFirst();
        for (const QString &descriptor : lines.takeFirst().split(u' ', Qt::SkipEmptyParts))
            record.descriptors.append(descriptor.toInt());
        std::sort(record.descriptors.begin(), record.descriptors.end());
        record.arguments = lines;
        result.append(record);
    }
    return result;
}

namespace {

// The fields of /proc/<pid>/stat after the command name, which may hold
// blanks: state first, then the parent.
QList<QByteArray> statusFields(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2).split(' ');
}

} // namespace

QList<qint64> zombieChildren()
{
    const qint64 self = getpid();
    QList<qint64> zombies;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        const QList<QByteArray> fields = isPid ? statusFields(pid) : QList<QByteArray>{};
        if (fields.size() > 1 && fields[0] == "Z" && fields[1].toLongLong() == self)
            zombies.append(pid);
    }
    return zombies;
}

bool processIsGone(qint64 pid)
{
    return !QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
}

qint64 parentOf(qint64 pid)
{
    const QList<QByteArray> fields = statusFields(pid);
    return fields.size() > 1 && fields[0] != "Z" ? fields[1].toLongLong() : 0;
}

} // namespace testkit
