// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "browser/serverdirectory.h"

#include "app/buildconfig.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLibrary>
#include <QString>

#include <pthread.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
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

// One thread that runs the library calls it is handed, one at a time, for
// as long as it lives.
class ServerDirectory::Worker
{
public:
    Worker() : thread([this] { serve(); }) {}
    ~Worker()
    {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        thread.join();
    }
    Worker(const Worker &) = delete;
    Worker &operator=(const Worker &) = delete;

    // Runs `call` on the worker and returns its result. The player waits for
    // it as for any blocking call: no input is handled until it returns. It
    // runs beside the event loop only so that the window still repaints.
    std::int32_t run(std::function<std::int32_t()> call)
    {
        QEventLoop waiting;
        {
            const std::lock_guard lock(mutex);
            pending = std::move(call);
            result.reset();
            waitingLoop = &waiting;
        }
        wake.notify_all();
        waiting.exec(QEventLoop::ExcludeUserInputEvents);
        // The loop also ends when the application quits; the call is awaited
        // even then, since it writes into the records.
        std::unique_lock lock(mutex);
        done.wait(lock, [this] { return result.has_value(); });
        waitingLoop = nullptr;
        return *result;
    }

private:
    void serve()
    {
        // Named, so that it can be told apart in a debugger, top and tests.
        pthread_setname_np(pthread_self(), "lobbydir call");
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || pending; });
            if (stopping)
                return;
            const auto call = std::exchange(pending, nullptr);
            lock.unlock();
            const std::int32_t outcome = call();
            lock.lock();
            result = outcome;
            // Posted under the lock, so the loop still exists: run() leaves
            // it only after it has seen the result.
            QMetaObject::invokeMethod(waitingLoop, &QEventLoop::quit, Qt::QueuedConnection);
            done.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    std::function<std::int32_t()> pending;
    std::optional<std::int32_t> result;
    QEventLoop *waitingLoop = nullptr;
    bool stopping = false;
    // Last, so that it starts once everything it uses exists.
    std::thread thread;
};

ServerDirectory::ServerDirectory() = default;
ServerDirectory::~ServerDirectory() = default;

std::int32_t ServerDirectory::askMasterServer(ServerRecords &records)
{
    const GetServerListFunction getServerList = resolveGetServerList(library);
    if (!getServerList)
        return LibraryUnavailable;
    if (!worker)
        worker = std::make_unique<Worker>();
    const QByteArray host = masterServerHost();
    ServerEntry *const r = records.data();
    return worker->run([&] {
        return getServerList(host.constData(), MasterServerPort, r, r + 1, r + 2, r + 3, r + 4,
                             r + 5, r + 6, r + 7, r + 8, r + 9, r + 10, r + 11, r + 12, r + 13,
                             r + 14, r + 15);
    });
}
