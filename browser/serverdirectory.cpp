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

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace {

using GetServerListFunction = decltype(&GetServerList);
using GetServerListExFunction = decltype(&GetServerListEx);
using ErrorTextFunction = decltype(&GetServerListErrorText);

constexpr std::int32_t LibraryUnavailable = -1;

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

template <typename Function>
Function resolved(QLibrary &library, const char *name)
{
    return reinterpret_cast<Function>(library.resolve(name));
}

// The library's own words for a result, where it has them.
QString errorText(QLibrary &library, std::int32_t result)
{
    const auto text = resolved<ErrorTextFunction>(library, "GetServerListErrorText");
    return text ? QString::fromUtf8(text(result)) : QString();
}

QList<MasterOutcome> everyMasterFailed(const QStringList &masters, const QString &failure)
{
    QList<MasterOutcome> outcomes;
    for (const QString &master : masters)
        outcomes.append({.master = masterAddressText(masterAddressOf(master)), .failure = failure});
    return outcomes;
}

// Host and port texts, and the pairs of pointers into them that a request
// hands on; they live as long as the call.
class HostPortTexts
{
public:
    void add(const QString &host, const QString &port)
    {
        texts.push_back({host.toUtf8(), port.toUtf8()});
    }
    // Valid until the next add().
    const LobbydirHostPort *pairs()
    {
        pointers.clear();
        for (const auto &[host, port] : texts)
            pointers.push_back({host.constData(), port.constData()});
        return pointers.data();
    }
    std::uint32_t count() const { return static_cast<std::uint32_t>(texts.size()); }

private:
    std::vector<std::pair<QByteArray, QByteArray>> texts;
    std::vector<LobbydirHostPort> pointers;
};

// One call of GetServerListEx: its request with the texts it points into,
// and what the library writes.
struct RichCall
{
    HostPortTexts masterTexts;
    HostPortTexts serverTexts;
    LobbydirRequest request{};
    std::array<LobbydirServer, ServerRecordCount> results{};
    LobbydirReport report{};
};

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

DirectoryAnswer ServerDirectory::askDirectory(const QStringList &masters, const QList<ServerAddress> &servers,
                                              ServerRecords &records)
{
    QString failure;
    if (!library)
        library = loadLobbydir(failure);
    if (!library)
        return {.result = LibraryUnavailable, .masters = everyMasterFailed(masters, failure)};
    if (!worker)
        worker = std::make_unique<Worker>();
    if (const auto getServerListEx = resolved<GetServerListExFunction>(*library, "GetServerListEx"))
        return askEveryMaster(getServerListEx, masters, servers, records);
    if (const auto getServerList = resolved<GetServerListFunction>(*library, "GetServerList"))
        return askFirstMaster(getServerList, masters, records);
    return {.result = LibraryUnavailable, .masters = everyMasterFailed(masters, library->errorString())};
}

DirectoryAnswer ServerDirectory::askFirstMaster(GetServerListFunction getServerList, const QStringList &masters,
                                                ServerRecords &records)
{
    const MasterAddress master = masterAddressOf(masters.value(0));
    const QByteArray host = master.host.toUtf8();
    const QByteArray port = master.port.toUtf8();
    ServerEntry *const r = records.data();
    DirectoryAnswer answer{.result = worker->run([&] {
                               return getServerList(host.constData(), port.constData(), r, r + 1, r + 2, r + 3,
                                                    r + 4, r + 5, r + 6, r + 7, r + 8, r + 9, r + 10, r + 11,
                                                    r + 12, r + 13, r + 14, r + 15);
                           }),
                           .masters = {{.master = masterAddressText(master)}}};
    if (answer.result < 0)
        answer.masters.first().failure = QStringLiteral("GetServerList returned %1. %2")
                                             .arg(answer.result)
                                             .arg(errorText(*library, answer.result))
                                             .trimmed();
    return answer;
}

DirectoryAnswer ServerDirectory::askEveryMaster(GetServerListExFunction getServerListEx,
                                                const QStringList &masters, const QList<ServerAddress> &servers,
                                                ServerRecords &records)
{
    const QStringList asked = masters.mid(0, LOBBYDIR_MAX_MASTERS);
    // The call owns everything the library reads and writes.
    const auto call = std::make_shared<RichCall>();
    for (const QString &master : asked) {
        const MasterAddress address = masterAddressOf(master);
        call->masterTexts.add(address.host, address.port);
    }
    for (const ServerAddress &server : servers.mid(0, LOBBYDIR_MAX_ASKED_SERVERS))
        call->serverTexts.add(server.host, QString::number(server.port));
    call->request = {.size = sizeof(LobbydirRequest),
                     .master_count = call->masterTexts.count(),
                     .masters = call->masterTexts.pairs(),
                     .server_count = call->serverTexts.count(),
                     .servers = call->serverTexts.pairs()};
    call->report.size = sizeof call->report;
    DirectoryAnswer answer{.result = worker->run([call, getServerListEx] {
                               return getServerListEx(&call->request, call->results.data(), call->results.size(),
                                                      &call->report);
                           }),
                           .masters = {},
                           .asksServers = true};
    const std::array<LobbydirServer, ServerRecordCount> &results = call->results;
    const LobbydirReport &report = call->report;

    const int filled = std::clamp<std::int32_t>(answer.result, 0, ServerRecordCount);
    for (int i = 0; i < filled; ++i) {
        writeRecordFrom(results[i].entry, records[i]);
        answer.details.append(serverDetailsOf(results[i]));
    }
    answer.unasked = static_cast<int>(report.servers_unasked);
    // A request the library could not read has no report of its masters.
    const bool reported = report.master_count == static_cast<std::uint32_t>(asked.size());
    for (qsizetype i = 0; i < asked.size(); ++i) {
        const std::int32_t status = reported ? report.masters[i].status : answer.result;
        answer.masters.append({.master = masterAddressText(masterAddressOf(asked[i])),
                               .failure = status < 0 ? std::optional(errorText(*library, status)) : std::nullopt});
    }
    return answer;
}
