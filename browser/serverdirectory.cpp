// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "browser/serverdirectory.h"

#include "browser/fieldtext.h"
#include "common/buildconfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLibrary>
#include <QString>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <pthread.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace {

using GetServerListFunction = decltype(&GetServerList);
using GetServerListExFunction = decltype(&GetServerListEx);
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

// The library's export `name`, loading the library first unless it is
// loaded already; without it, `failure` says why.
template <typename Function>
Function resolveExport(std::unique_ptr<QLibrary> &library, const char *name, QString &failure)
{
    if (!library)
        library = loadLobbydir(failure);
    if (!library)
        return nullptr;
    const auto function = reinterpret_cast<Function>(library->resolve(name));
    if (!function)
        failure = library->errorString();
    return function;
}

// The first IPv4 address of `host` as dotted text, or the resolver's error.
int lookUpIpv4(const QByteArray &host, char (&address)[INET_ADDRSTRLEN])
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo *found = nullptr;
    const int error = ::getaddrinfo(host.constData(), nullptr, &hints, &found);
    if (error != 0)
        return error;
    const auto *ipv4 = reinterpret_cast<const sockaddr_in *>(found->ai_addr);
    ::inet_ntop(AF_INET, &ipv4->sin_addr, address, sizeof address);
    ::freeaddrinfo(found);
    return 0;
}

// The library's own words for a failure, where it has them.
QString failureText(QLibrary &library, const char *function, std::int32_t result)
{
    QString text = QStringLiteral("%1 returned %2.").arg(QLatin1StringView(function)).arg(result);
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
    const auto getServerList = resolveExport<GetServerListFunction>(library, "GetServerList", failure);
    if (!getServerList) {
        answer.report += u'\n' + failure;
        return answer;
    }
    const QByteArray hostBytes = host.toUtf8();
    ServerEntry *const r = records.data();
    answer.result = runOnWorker([&] {
        return getServerList(hostBytes.constData(), MasterServerPort, r, r + 1, r + 2, r + 3, r + 4,
                             r + 5, r + 6, r + 7, r + 8, r + 9, r + 10, r + 11, r + 12, r + 13,
                             r + 14, r + 15);
    });
    if (answer.result < 0)
        answer.report += u'\n' + failureText(*library, "GetServerList", answer.result);
    return answer;
}

ServerAnswer ServerDirectory::askServer(const JoinTarget &target)
{
    ServerAnswer answer{.version = std::nullopt, .reason = {}, .report = QStringLiteral("Server: %1").arg(target.text())};
    const auto failed = [&answer](const QString &reason, const QString &detail) {
        answer.reason = reason;
        answer.report += u'\n' + detail;
        return answer;
    };
    QString failure;
    const auto getServerListEx = resolveExport<GetServerListExFunction>(library, "GetServerListEx", failure);
    if (!library)
        return failed(QStringLiteral("the server-directory library could not be loaded"), failure);
    // The loader's own words for a missing symbol say nothing useful.
    if (!getServerListEx)
        return failed(QStringLiteral("the server-directory library cannot ask a server directly"),
                      QStringLiteral("%1 has no GetServerListEx, which a newer liblobbydir has.").arg(library->fileName()));

    const QByteArray host = target.host.toUtf8();
    const QByteArray port = QByteArray::number(target.port);
    int lookupError = 0;
    LobbydirServer server{};
    const std::int32_t result = runOnWorker([&] {
        char address[INET_ADDRSTRLEN] = {};
        lookupError = lookUpIpv4(host, address);
        if (lookupError != 0)
            return std::int32_t(LOBBYDIR_ERROR_RESOLVE);
        const LobbydirHostPort asked{.host = address, .port = port.constData()};
        const LobbydirRequest request{
            .size = sizeof(LobbydirRequest), .master_count = 0, .masters = nullptr, .server_count = 1, .servers = &asked};
        return getServerListEx(&request, &server, 1, nullptr);
    });
    if (result == 1) {
        answer.version = fieldText(server.entry.Version);
        return answer;
    }
    if (lookupError != 0)
        return failed(QStringLiteral("%1 cannot be resolved").arg(target.host),
                      QStringLiteral("%1 cannot be resolved: %2").arg(target.host, QString::fromLocal8Bit(::gai_strerror(lookupError))));
    if (result == 0)
        return failed(QStringLiteral("the server did not answer"), QStringLiteral("The server did not answer in time."));
    return failed(QStringLiteral("the server could not be asked"), failureText(*library, "GetServerListEx", result));
}

std::int32_t ServerDirectory::runOnWorker(std::function<std::int32_t()> call)
{
    if (!worker)
        worker = std::make_unique<Worker>();
    asking = true;
    const std::int32_t result = worker->run(std::move(call));
    asking = false;
    return result;
}
