// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The registry tests' fixture files, and the permissions their file cases
// need to mean what they say.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

inline QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(":/fixtures/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

// Makes folder read-only and tells whether that binds: root writes into
// read-only folders, so only elsewhere do permission bits make a save fail.
inline bool permissionsBind(const QString &folder)
{
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    QFile probe(QDir(folder).filePath(QStringLiteral("probe")));
    const bool refused = !probe.open(QIODevice::WriteOnly);
    probe.remove();
    return refused;
}

// Root passes every permission check, so a test run as root goes on as the
// unprivileged user nobody, where a read-only folder or an unreadable file
// means what it says. False where the user cannot be changed.
inline bool runWithoutRootPrivileges()
{
    if (::geteuid() != 0)
        return true;
    const passwd *nobody = ::getpwnam("nobody");
    if (!nobody || ::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0
        || ::setuid(nobody->pw_uid) != 0)
        return false;
    // A change of user makes the process undumpable, which would keep
    // LeakSanitizer from inspecting it at exit.
    ::prctl(PR_SET_DUMPABLE, 1);
    return true;
}
