// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "browser/serverdirectory.h"

#include "common/buildconfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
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
using ErrorTextFunction = decltype(&GetServerListErrorText);

constexpr std::int32_t LibraryUnavailable = -1;
const char MasterServerPort[] = "28910";

// The program's own directory first (a build tree, a portable install), then
// the library directory of the install the program belongs to, then the
// system's library path. In each place the name of the library's SONAME
// comes first, as it names the interface this program was built against;
// the bare name (a development link, a copy made by hand) serves after it.
// Without a library, `failure` lists every place tried and why it failed.
std::unique_ptr<QLibrary> loadLobbydir(QString &failure)
{
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString installLibDir = QDir::cleanPath(programDir + QStringLiteral("/" ZARVO_LIBDIR_FROM_BINDIR));
    const QString versioned = QStringLiteral(LOBBYDIR_SONAME);
    const QString bare = QStringLiteral("liblobbydir.so");
    const QString candidates[] = {
        programDir + u'/' + versioned, programDir + u'/' + bare,
        installLibDir + u'/' + versioned, installLibDir + u'/' + bare,
        versioned, bare,
    };
    QString tried;
    for (const QString &name : candidates) {
        const bool onSystemPath = !name.contains(u'/');
        if (!onSystemPath && !QFileInfo::exists(name)) {
            tried += QStringLiteral("\n  %1: no such file").arg(name);
            continue;
        }
        auto library = std::make_unique<QLibrary>(name);
        if (library->load())
            return library;
        tried += (onSystemPath ? QStringLiteral("\n  %1 on the system's library path: %2")
                               : QStringLiteral("\n  %1: %2"))
                     .arg(name, library->errorString());
    }
    failure = QStringLiteral("The server-directory library could not be loaded from any of these places:") + tried;
    return nullptr;
}

GetServerListFunction resolveGetServerList(std::unique_ptr<QLibrary> &library, QString &failure)
{
    if (!library)
        library = loadLobbydir(failure);
    if (!library)
        return nullptr;
    const auto function = reinterpret_cast<GetServerListFunction>(library->resolve("GetServerList"));
    if (!function)
        failure = library->errorString();
    return function;
}

// The library's own words for a failure, where it has them.
QString failureText(QLibrary &library, std::int32_t result)
{
    QString text = QStringLiteral("GetServerList returned %1.").arg(result);
    if (const auto errorText = reinterpret_cast<ErrorTextFunction>(library.resolve("GetServerListErrorText")))
        text += u' ' + QString::fromUtf8(errorText(result));
    return text;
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

MasterAnswer ServerDirectory::askMasterServer(const QString &host, ServerRecords &records)
{
    MasterAnswer answer{LibraryUnavailable, QStringLiteral("Master server: %1:%2").arg(host, MasterServerPort)};
    QString failure;
    const GetServerListFunction getServerList = resolveGetServerList(library, failure);
    if (!getServerList) {
        answer.report += u'\n' + failure;
        return answer;
    }
    if (!worker)
        worker = std::make_unique<Worker>();
    const QByteArray hostBytes = host.toUtf8();
    ServerEntry *const r = records.data();
    answer.result = worker->run([&] {
        return getServerList(hostBytes.constData(), MasterServerPort, r, r + 1, r + 2, r + 3, r + 4,
                             r + 5, r + 6, r + 7, r + 8, r + 9, r + 10, r + 11, r + 12, r + 13,
                             r + 14, r + 15);
    });
    if (answer.result < 0)
        answer.report += u'\n' + failureText(*library, answer.result);
    return answer;
}
