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

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using GetServerListFunction = decltype(&GetServerList);
using GetServerListExFunction = decltype(&GetServerListEx);
using ErrorTextFunction = decltype(&GetServerListErrorText);

// Stands both for a library that cannot be loaded and for one without either export. It is
// negative so that callers treat it like a failure the library itself reports.
constexpr std::int32_t LibraryUnavailable = -1;

// The program's own directory first (a build tree, a portable install), then
// the library directory of the install the program belongs to, then the
// system's library path. Only the name of the library's SONAME is tried: it
// names the interface this program was built against, while the bare
// development link may lead to a later, incompatible interface.
// Without a library, `failure` lists every place tried and why it failed.
std::unique_ptr<QLibrary> loadLobbydir(QString &failure)
{
    const QString programDir = QCoreApplication::applicationDirPath();
    // cleanPath folds any ".." in the joined path, working on the text alone, so the list of
    // places tried shows a plain path.
    const QString installLibDir = QDir::cleanPath(programDir + QStringLiteral("/" ZARVO_LIBDIR_FROM_BINDIR));
    const QString versioned = QStringLiteral(LOBBYDIR_SONAME);
    const QString candidates[] = {programDir + u'/' + versioned, installLibDir + u'/' + versioned, versioned};
    QString tried;
    for (const QString &name : candidates) {
        // The bare name has no slash and is left to the dynamic loader's search. Testing it for
        // existence would look in the current directory instead and could wrongly skip it.
        const bool onSystemPath = !name.contains(u'/');
        if (!onSystemPath && !QFileInfo::exists(name)) {
            tried += QStringLiteral("\n  %1: no such file").arg(name);
            continue;
        }
        auto library = std::make_unique<QLibrary>(name);
        // The first candidate that loads wins, and a file that exists but does not load only adds
        // its reason to the list before the next is tried.
        if (library->load())
            return library;
        // Both values go into one arg() call, so a "%1" or "%2" that happens to be in the path is
        // not taken for a placeholder.
        tried += (onSystemPath ? QStringLiteral("\n  %1 on the system's library path: %2")
                               : QStringLiteral("\n  %1: %2"))
                     .arg(name, library->errorString());
    }
    failure = QStringLiteral("The server-directory library could not be loaded from any of these places:") + tried;
    return nullptr;
}

// Gives null when the library does not export the name, which is how the callers find out what it
// can do. The cast is unchecked: Function has to be the type of the export called name.
template <typename Function>
Function resolved(QLibrary &library, const char *name)
{
    return reinterpret_cast<Function>(library.resolve(name));
}

// The library's own words for a result, where it has them.
QString errorText(QLibrary &library, std::int32_t result)
{
    // This export is optional. Without it the text is empty, and messages carry the bare result
    // number or nothing more.
    const auto text = resolved<ErrorTextFunction>(library, "GetServerListErrorText");
    return text ? QString::fromUtf8(text(result)) : QString();
}

// One cause that lies before any master was asked is given to each of them, so the report has the
// same shape as after a real call. An empty list of masters gives an empty list, and the failure
// text is then lost to the caller.
QList<MasterOutcome> everyMasterFailed(const QList<MasterServer> &masters, const QString &failure)
{
    QList<MasterOutcome> outcomes;
    for (const MasterServer &master : masters)
        outcomes.append({.master = masterAddressText(master), .failure = failure});
    return outcomes;
}

// Host and port texts, and the pairs of pointers into them that a request
// hands on; they live as long as the call.
class HostPortTexts
{
public:
    void add(const QString &host, const QString &port)
    {
        // The UTF-8 copies are kept here because the pairs hold bare pointers, which would dangle
        // if they pointed into temporaries.
        texts.push_back({host.toUtf8(), port.toUtf8()});
    }
    // Valid until the next add().
    const LobbydirHostPort *pairs()
    {
        // Built anew from all the texts, so the pairs match count() however often texts were
        // added. With no texts the pointer must not be read, and count() is 0.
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
    // Holds pointers into the two text members above, so a copied or moved RichCall would have a
    // request that still points into the old one. It is therefore filled in place, once it is on
    // the heap.
    LobbydirRequest request{};
    std::array<LobbydirServer, ServerRecordCount> results{};
    LobbydirReport report{};
};

// One GetServerList call: the texts it reads, and the records it fills.
struct FirstInterfaceCall
{
    QByteArray host;
    QByteArray port;
    ServerRecords records;
};

// A single thread means calls into the library run one after another. The negative expiry time
// keeps that thread alive between calls, where a pool would otherwise end it after a spell of
// idleness.
std::unique_ptr<QThreadPool> oneKeptThread()
{
    auto pool = std::make_unique<QThreadPool>();
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(-1);
    return pool;
}

// Event types not listed here pass through, among them paint, timer, close and plain mouse
// movement. A new kind of input has to be added here to be dropped during a call.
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

// One direct question's own state, shared by the window and the worker.
struct ServerCall
{
    QByteArray host;
    QByteArray port;
    // The resolver's error, or 0 when the lookup succeeded. The worker writes it and the window
    // reads it only after the call has finished, so no lock is needed.
    int lookupError = 0;
    LobbydirServer server{};
};

// The first IPv4 address of `host` as dotted text, or the resolver's error.
int lookUpIpv4(const QByteArray &host, char (&address)[INET_ADDRSTRLEN])
{
    addrinfo hints{};
    // Asking for IPv4 alone is what makes the cast to sockaddr_in below valid. Naming one socket
    // type keeps the resolver from listing the same address once for each type.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo *found = nullptr;
    // On an error there is no list to read or free, so the function returns before touching it. On
    // success the list has at least one entry, and only the first is used.
    const int error = ::getaddrinfo(host.constData(), nullptr, &hints, &found);
    if (error != 0)
        return error;
    const auto *ipv4 = reinterpret_cast<const sockaddr_in *>(found->ai_addr);
    ::inet_ntop(AF_INET, &ipv4->sin_addr, address, sizeof address);
    ::freeaddrinfo(found);
    return 0;
}

// Runs on the worker, because the lookup can block as long as the question itself. Returns 1 when
// the server answered, 0 when it did not, and a negative value on failure.
std::int32_t askOneServer(GetServerListExFunction getServerListEx, ServerCall &call)
{
    char address[INET_ADDRSTRLEN] = {};
    call.lookupError = lookUpIpv4(call.host, address);
    if (call.lookupError != 0)
        return LOBBYDIR_ERROR_RESOLVE;
    // The request points to this pair and to address, both on this stack frame. That is enough
    // because the library's call returns before the frame ends.
    const LobbydirHostPort asked{.host = address, .port = call.port.constData()};
    const LobbydirRequest request{
        .size = sizeof(LobbydirRequest), .master_count = 0, .masters = nullptr, .server_count = 1, .servers = &asked};
    return getServerListEx(&request, &call.server, 1, nullptr);
}

} // namespace

void PlayerInputBlock::begin()
{
    // A filter on the application object sees the events of every object in the main thread before
    // they are delivered, so no window has to take part.
    QCoreApplication::instance()->installEventFilter(this);
}

void PlayerInputBlock::end()
{
    // Removing a filter that is not installed does nothing, so giveUp() and runOnWorker() can both
    // end the same block.
    QCoreApplication::instance()->removeEventFilter(this);
}

bool PlayerInputBlock::eventFilter(QObject *, QEvent *e)
{
    // True stops the event here, and it is dropped rather than kept for later: a click made during
    // the wait has no effect afterwards.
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

std::optional<DirectoryAnswer> ServerDirectory::askDirectory(const QList<MasterServer> &masters,
                                                             const QList<ServerAddress> &servers,
                                                             ServerRecords &records)
{
    if (givenUp)
        return std::nullopt;
    QString failure;
    // A failed load leaves library null, so the next request searches all the places again. One
    // that succeeded is kept and never searched for again.
    if (!library)
        library = loadLobbydir(failure);
    if (!library)
        return DirectoryAnswer{.result = LibraryUnavailable, .masters = everyMasterFailed(masters, failure)};
    // The richer export is preferred, as it takes several masters and direct servers in one call.
    // An older library without it falls back to the first interface, where the servers passed in
    // are not used.
    if (const auto getServerListEx = resolved<GetServerListExFunction>(*library, "GetServerListEx"))
        return askEveryMaster(getServerListEx, masters, servers, records);
    if (const auto getServerList = resolved<GetServerListFunction>(*library, "GetServerList"))
        return askFirstMaster(getServerList, masters, records);
    return DirectoryAnswer{.result = LibraryUnavailable, .masters = everyMasterFailed(masters, library->errorString())};
}

std::optional<DirectoryAnswer> ServerDirectory::askFirstMaster(GetServerListFunction getServerList,
                                                               const QList<MasterServer> &masters,
                                                               ServerRecords &records)
{
    // value(0) gives a default MasterServer for an empty list, where at(0) or first() would be out
    // of range.
    const MasterServer master = masters.value(0);
    // The records go in as they are, since the library leaves alone what it
    // does not write, and come back only with the answer.
    const auto call = std::make_shared<FirstInterfaceCall>(
        FirstInterfaceCall{.host = master.host.toUtf8(), .port = QByteArray::number(master.port), .records = records});
    const std::optional<std::int32_t> result = runOnWorker([call, getServerList] {
        ServerEntry *const r = call->records.data();
        // The export takes each record as an argument of its own, so r to r + 15 pass sixteen
        // neighbouring elements of the array one by one.
        return getServerList(call->host.constData(), call->port.constData(), r, r + 1, r + 2, r + 3, r + 4, r + 5,
                             r + 6, r + 7, r + 8, r + 9, r + 10, r + 11, r + 12, r + 13, r + 14, r + 15);
    });
    if (!result)
        return std::nullopt;
    records = call->records;
    DirectoryAnswer answer{.result = *result, .masters = {{.master = masterAddressText(master)}}};
    // The library's words may be empty, and trimmed() then removes the blank after the full stop:
    // a result of -2 reads "GetServerList returned -2."
    if (answer.result < 0)
        answer.masters.first().failure = QStringLiteral("GetServerList returned %1. %2")
                                             .arg(answer.result)
                                             .arg(errorText(*library, answer.result))
                                             .trimmed();
    return answer;
}

std::optional<DirectoryAnswer> ServerDirectory::askEveryMaster(GetServerListExFunction getServerListEx,
                                                               const QList<MasterServer> &masters,
                                                               const QList<ServerAddress> &servers,
                                                               ServerRecords &records)
{
    // mid() stops at the end of a shorter list. Masters beyond the library's limit are neither
    // asked nor named in the answer, and the servers below are cut off in the same way.
    const QList<MasterServer> asked = masters.mid(0, LOBBYDIR_MAX_MASTERS);
    // The call owns everything the library reads and writes.
    const auto call = std::make_shared<RichCall>();
    for (const MasterServer &master : asked)
        call->masterTexts.add(master.host, QString::number(master.port));
    for (const ServerAddress &server : servers.mid(0, LOBBYDIR_MAX_ASKED_SERVERS))
        call->serverTexts.add(server.host, QString::number(server.port));
    // All texts have to be added before this point, since the pairs are taken here and a later
    // add() would invalidate them.
    call->request = {.size = sizeof(LobbydirRequest),
                     .master_count = call->masterTexts.count(),
                     .masters = call->masterTexts.pairs(),
                     .server_count = call->serverTexts.count(),
                     .servers = call->serverTexts.pairs()};
    call->report.size = sizeof call->report;
    // Capturing the shared pointer keeps the texts, results and report alive on the worker even
    // when the wait is given up and this function has returned.
    const std::optional<std::int32_t> result = runOnWorker([call, getServerListEx] {
        return getServerListEx(&call->request, call->results.data(), call->results.size(), &call->report);
    });
    if (!result)
        return std::nullopt;
    DirectoryAnswer answer{.result = *result, .masters = {}, .asksServers = true};
    const std::array<LobbydirServer, ServerRecordCount> &results = call->results;
    const LobbydirReport &report = call->report;

    // Keeps the loop inside both arrays: a failure of -3 fills 0 records, and a count above
    // ServerRecordCount fills them all. The answer itself keeps the result unclamped.
    const int filled = std::clamp<std::int32_t>(answer.result, 0, ServerRecordCount);
    for (int i = 0; i < filled; ++i) {
        // Record i and details i come from the same result, so the two lists can be read by one
        // index.
        writeRecordFrom(results[i].entry, records[i]);
        answer.details.append(serverDetailsOf(results[i]));
    }
    answer.unasked = static_cast<int>(report.servers_unasked);
    // A request the library could not read has no report of its masters.
    const bool reported = report.master_count == static_cast<std::uint32_t>(asked.size());
    for (qsizetype i = 0; i < asked.size(); ++i) {
        // With a report, one master can fail while another gives a list, each by its own status.
        // Without one, the result of the whole call stands for each master, and a status of 0 or
        // more means no failure.
        const std::int32_t status = reported ? report.masters[i].status : answer.result;
        answer.masters.append({.master = masterAddressText(asked[i]),
                               .failure = status < 0 ? std::optional(errorText(*library, status)) : std::nullopt});
    }
    return answer;
}

std::optional<std::int32_t> ServerDirectory::runOnWorker(std::function<std::int32_t()> call)
{
    if (!worker)
        worker = oneKeptThread();
    // Shared with the worker, so that a call whose wait was given up still has somewhere to put
    // its result.
    const auto result = std::make_shared<QPromise<std::int32_t>>();
    QFutureWatcher<std::int32_t> watcher;
    QEventLoop loop;
    // Connected before the future is set. The watcher delivers its signal through this thread's
    // events, so even a call that finishes before exec() starts still ends the loop.
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(result->future());
    worker->start([result, call = std::move(call)] {
        // Named, so that it can be told apart in a debugger, top and tests.
        pthread_setname_np(pthread_self(), "lobbydir call");
        result->start();
        result->addResult(call());
        result->finish();
    });

    // Set before the wait and cleared only once the result is in. After a wait that was given up
    // it stays true, which tells the destructor not to wait for the pool.
    callOut = true;
    waiting = &loop;
    inputBlock.begin();
    // Other events are handled inside this nested loop, so giveUp() can be called while this
    // function is still on the stack.
    loop.exec();
    inputBlock.end();
    waiting = nullptr;

    const QFuture<std::int32_t> future = watcher.future();
    // The loop ends either because the call finished or because giveUp() quit it, and the future
    // tells which. Reading result() of an unfinished future would block until the call returned.
    if (!future.isFinished())
        return std::nullopt;
    callOut = false;
    return future.result();
}

std::optional<ServerAnswer> ServerDirectory::askServer(const JoinTarget &target)
{
    if (givenUp)
        return std::nullopt;
    ServerAnswer answer{.version = std::nullopt, .reason = {}, .report = QStringLiteral("Server: %1").arg(target.text())};
    // Changes the answer declared above and returns a copy of it. The version stays unset, the
    // short reason is for the status bar, and the detail goes on a line below the server's name.
    const auto failed = [&answer](const QString &reason, const QString &detail) {
        answer.reason = reason;
        answer.report += u'\n' + detail;
        return answer;
    };
    QString failure;
    if (!library)
        library = loadLobbydir(failure);
    if (!library)
        return failed(QStringLiteral("the server-directory library could not be loaded"), failure);
    const auto getServerListEx = resolved<GetServerListExFunction>(*library, "GetServerListEx");
    if (!getServerListEx)
        return failed(QStringLiteral("the server-directory library cannot ask a server directly"),
                      QStringLiteral("%1 has no GetServerListEx, which a newer liblobbydir has.").arg(library->fileName()));

    const auto call = std::make_shared<ServerCall>(
        ServerCall{.host = target.host.toUtf8(), .port = QByteArray::number(target.port)});
    const std::optional<std::int32_t> result =
        runOnWorker([call, getServerListEx] { return askOneServer(getServerListEx, *call); });
    if (!result)
        return std::nullopt;
    // One server was asked, so 1 means that its record is filled.
    if (*result == 1) {
        answer.version = fieldText(call->server.entry.Version);
        return answer;
    }
    // Tested before the result, because a failed lookup also comes back as a negative result and
    // the resolver's own words say more than the library's.
    if (call->lookupError != 0)
        return failed(QStringLiteral("%1 cannot be resolved").arg(target.host),
                      QStringLiteral("%1 cannot be resolved: %2")
                          .arg(target.host, QString::fromLocal8Bit(::gai_strerror(call->lookupError))));
    if (*result == 0)
        return failed(QStringLiteral("the server did not answer"), QStringLiteral("The server did not answer in time."));
    return failed(QStringLiteral("the server could not be asked"),
                  QStringLiteral("GetServerListEx returned %1. %2").arg(*result).arg(errorText(*library, *result)));
}

// The flag comes first, so that no later request starts. quit() only asks the loop to end: waiting
// stays set until control is back in runOnWorker(), which then returns nothing unless the call has
// finished by then.
void ServerDirectory::giveUp()
{
    givenUp = true;
    inputBlock.end();
    if (waiting)
        waiting->quit();
}
