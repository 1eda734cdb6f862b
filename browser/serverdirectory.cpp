// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "browser/serverdirectory.h"

#include "browser/fieldtext.h"
#include "common/buildconfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QLibrary>
#include <QPromise>
#include <QThreadPool>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <pthread.h>

namespace {

using GetServerListFunction = decltype(&GetServerList);
using GetServerListExFunction = decltype(&GetServerListEx);
using ErrorTextFunction = decltype(&GetServerListErrorText);

constexpr std::int32_t LibraryUnavailable = -1;
const char MasterServerPort[] = "28910";

// The program's own directory first (a build tree, a portable install), then
// the library directory of the install the program belongs to, then the
// system's library path. Only the name of the library's SONAME is tried: it
// names the interface this program was built against, while the bare
// development link may lead to a later, incompatible interface.
// Without a library, `failure` lists every place tried and why it failed.
std::unique_ptr<QLibrary> loadLobbydir(QString &failure)
{
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString installLibDir = QDir::cleanPath(programDir + QStringLiteral("/" ZARVO_LIBDIR_FROM_BINDIR));
    const QString versioned = QStringLiteral(LOBBYDIR_SONAME);
    const QString candidates[] = {programDir + u'/' + versioned, installLibDir + u'/' + versioned, versioned};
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

// The library's own words for a failure, where it has them.
QString failureText(QLibrary &library, const char *function, std::int32_t result)
{
    QString text = QStringLiteral("%1 returned %2.").arg(QLatin1StringView(function)).arg(result);
    if (const auto errorText = reinterpret_cast<ErrorTextFunction>(library.resolve("GetServerListErrorText")))
        text += u' ' + QString::fromUtf8(errorText(result));
    return text;
}

// A call's own state, shared by the window and the worker: when the window
// no longer waits, the worker still writes only into these.
struct MasterCall
{
    QByteArray host;
    ServerRecords records;
};

struct ServerCall
{
    QByteArray host;
    QByteArray port;
    int lookupError = 0;
    LobbydirServer server{};
};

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

std::int32_t askOneServer(GetServerListExFunction getServerListEx, ServerCall &call)
{
    char address[INET_ADDRSTRLEN] = {};
    call.lookupError = lookUpIpv4(call.host, address);
    if (call.lookupError != 0)
        return LOBBYDIR_ERROR_RESOLVE;
    const LobbydirHostPort asked{.host = address, .port = call.port.constData()};
    const LobbydirRequest request{
        .size = sizeof(LobbydirRequest), .master_count = 0, .masters = nullptr, .server_count = 1, .servers = &asked};
    return getServerListEx(&request, &call.server, 1, nullptr);
}

std::unique_ptr<QThreadPool> oneKeptThread()
{
    auto pool = std::make_unique<QThreadPool>();
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(-1);
    return pool;
}

bool isPlayerInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

} // namespace

void PlayerInputBlock::begin()
{
    QCoreApplication::instance()->installEventFilter(this);
}

void PlayerInputBlock::end()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool PlayerInputBlock::eventFilter(QObject *, QEvent *e)
{
    return isPlayerInput(e->type());
}

ServerDirectory::ServerDirectory() = default;

ServerDirectory::~ServerDirectory()
{
    // Destroying the pool would wait for the call. Its thread keeps the pool
    // reachable and finishes the call into the call's own records; the
    // library is never unloaded, so its code stays in place.
    if (callOut)
        static_cast<void>(worker.release());
}

std::optional<MasterAnswer> ServerDirectory::askMasterServer(const QString &host, ServerRecords &records)
{
    if (givenUp)
        return std::nullopt;
    MasterAnswer answer{LibraryUnavailable,
                        QStringLiteral("Master server: %1:%2").arg(host, QLatin1StringView(MasterServerPort))};
    QString failure;
    const auto getServerList = resolveExport<GetServerListFunction>(library, "GetServerList", failure);
    if (!getServerList) {
        answer.report += u'\n' + failure;
        return answer;
    }

    // The records go in as they are, since the library leaves alone what it
    // does not write, and come back only with the answer.
    const auto call = std::make_shared<MasterCall>(MasterCall{.host = host.toUtf8(), .records = records});
    const std::optional<std::int32_t> result = awaitOnWorker([call, getServerList] {
        ServerEntry *const r = call->records.data();
        return getServerList(call->host.constData(), MasterServerPort, r, r + 1, r + 2, r + 3, r + 4, r + 5,
                             r + 6, r + 7, r + 8, r + 9, r + 10, r + 11, r + 12, r + 13, r + 14, r + 15);
    });
    if (!result)
        return std::nullopt;
    records = call->records;
    answer.result = *result;
    if (answer.result < 0)
        answer.report += u'\n' + failureText(*library, "GetServerList", answer.result);
    return answer;
}

std::optional<ServerAnswer> ServerDirectory::askServer(const JoinTarget &target)
{
    if (givenUp)
        return std::nullopt;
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

    const auto call = std::make_shared<ServerCall>(
        ServerCall{.host = target.host.toUtf8(), .port = QByteArray::number(target.port)});
    const std::optional<std::int32_t> result =
        awaitOnWorker([call, getServerListEx] { return askOneServer(getServerListEx, *call); });
    if (!result)
        return std::nullopt;
    if (*result == 1) {
        answer.version = fieldText(call->server.entry.Version);
        return answer;
    }
    if (call->lookupError != 0)
        return failed(QStringLiteral("%1 cannot be resolved").arg(target.host),
                      QStringLiteral("%1 cannot be resolved: %2")
                          .arg(target.host, QString::fromLocal8Bit(::gai_strerror(call->lookupError))));
    if (*result == 0)
        return failed(QStringLiteral("the server did not answer"), QStringLiteral("The server did not answer in time."));
    return failed(QStringLiteral("the server could not be asked"), failureText(*library, "GetServerListEx", *result));
}

std::optional<std::int32_t> ServerDirectory::awaitOnWorker(std::function<std::int32_t()> work)
{
    if (!worker)
        worker = oneKeptThread();
    const auto result = std::make_shared<QPromise<std::int32_t>>();
    QFutureWatcher<std::int32_t> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(result->future());
    worker->start([result, work = std::move(work)] {
        // Named, so that it can be told apart in a debugger, top and tests.
        pthread_setname_np(pthread_self(), "lobbydir call");
        result->start();
        result->addResult(work());
        result->finish();
    });

    callOut = true;
    waiting = &loop;
    inputBlock.begin();
    loop.exec();
    inputBlock.end();
    waiting = nullptr;

    const QFuture<std::int32_t> future = watcher.future();
    if (!future.isFinished())
        return std::nullopt;
    callOut = false;
    return future.result();
}

void ServerDirectory::giveUp()
{
    givenUp = true;
    inputBlock.end();
    if (waiting)
        waiting->quit();
}
