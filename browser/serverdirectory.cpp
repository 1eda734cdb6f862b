// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "browser/serverdirectory.h"

#include "common/buildconfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QLibrary>
#include <QPromise>
#include <QThreadPool>

#include <pthread.h>

namespace {

using GetServerListFunction = decltype(&GetServerList);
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

// One call's own state, shared by the window and the worker: when the window
// no longer waits, the worker still writes only into these.
struct LibraryCall
{
    QByteArray host;
    ServerRecords records;
    QPromise<std::int32_t> result;
};

void callOnWorker(GetServerListFunction getServerList, LibraryCall &call)
{
    // Named, so that it can be told apart in a debugger, top and tests.
    pthread_setname_np(pthread_self(), "lobbydir call");
    ServerEntry *const r = call.records.data();
    call.result.start();
    call.result.addResult(getServerList(call.host.constData(), MasterServerPort, r, r + 1, r + 2, r + 3, r + 4,
                                        r + 5, r + 6, r + 7, r + 8, r + 9, r + 10, r + 11, r + 12, r + 13,
                                        r + 14, r + 15));
    call.result.finish();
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
    const GetServerListFunction getServerList = resolveGetServerList(library, failure);
    if (!getServerList) {
        answer.report += u'\n' + failure;
        return answer;
    }
    if (!worker)
        worker = oneKeptThread();

    // The records go in as they are, since the library leaves alone what it
    // does not write, and come back only with the answer.
    const auto call = std::make_shared<LibraryCall>(LibraryCall{.host = host.toUtf8(), .records = records, .result = {}});
    QFutureWatcher<std::int32_t> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(call->result.future());
    worker->start([call, getServerList] { callOnWorker(getServerList, *call); });

    callOut = true;
    waiting = &loop;
    inputBlock.begin();
    loop.exec();
    inputBlock.end();
    waiting = nullptr;

    const QFuture<std::int32_t> result = watcher.future();
    if (!result.isFinished())
        return std::nullopt;
    callOut = false;
    records = call->records;
    answer.result = result.result();
    if (answer.result < 0)
        answer.report += u'\n' + failureText(*library, answer.result);
    return answer;
}

void ServerDirectory::giveUp()
{
    givenUp = true;
    inputBlock.end();
    if (waiting)
        waiting->quit();
}
