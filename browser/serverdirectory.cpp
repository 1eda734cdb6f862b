// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "browser/serverdirectory.h"

#include "app/buildconfig.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLibrary>
#include <QString>

#include <thread>

namespace {

using GetServerListFunction = decltype(&GetServerList);

constexpr std::int32_t LibraryUnavailable = -1;
const char MasterServerPort[] = "28910";

// The program's own directory first (a build tree, a portable install), then
// the library directory of the install the program belongs to, then the
// system's library path. In each place the name of the library's SONAME
// comes first, as it names the interface this program was built against;
// the bare name (a development link, a copy made by hand) serves after it.
std::unique_ptr<QLibrary> loadLobbydir()
{
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString installLibDir = programDir + QStringLiteral("/" ZARVO_LIBDIR_FROM_BINDIR);
    const QString versioned = QStringLiteral(LOBBYDIR_SONAME);
    const QString bare = QStringLiteral("liblobbydir.so");
    const QString candidates[] = {
        programDir + u'/' + versioned, programDir + u'/' + bare,
        installLibDir + u'/' + versioned, installLibDir + u'/' + bare,
        versioned, bare,
    };
    for (const QString &name : candidates) {
        auto library = std::make_unique<QLibrary>(name);
        if (library->load())
            return library;
    }
    return nullptr;
}

GetServerListFunction resolveGetServerList(std::unique_ptr<QLibrary> &library)
{
    if (!library)
        library = loadLobbydir();
    if (!library)
        return nullptr;
    return reinterpret_cast<GetServerListFunction>(library->resolve("GetServerList"));
}

// An empty variable counts as unset: an empty host name can never be reached.
QByteArray masterServerHost()
{
    const QString configured = qEnvironmentVariable("ZARVO_MASTER_HOST");
    return (configured.isEmpty() ? QStringLiteral(ZARVO_DEFAULT_MASTER_HOST) : configured).toUtf8();
}

} // namespace

std::int32_t askMasterServer(std::unique_ptr<QLibrary> &library, ServerRecords &records)
{
    const GetServerListFunction getServerList = resolveGetServerList(library);
    if (!getServerList)
        return LibraryUnavailable;
    const QByteArray host = masterServerHost();
    ServerEntry *const r = records.data();

    // The player waits for the answer as for any blocking call: no input is
    // handled until it returns. The call runs beside the event loop only so
    // that the window still repaints while it waits.
    std::int32_t result = LibraryUnavailable;
    QEventLoop waiting;
    std::thread call([&] {
        result = getServerList(host.constData(), MasterServerPort, r, r + 1, r + 2, r + 3, r + 4,
                               r + 5, r + 6, r + 7, r + 8, r + 9, r + 10, r + 11, r + 12, r + 13,
                               r + 14, r + 15);
        QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
    });
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
    call.join();
    return result;
}
