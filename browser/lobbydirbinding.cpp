// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "browser/lobbydirbinding.h"

#include "browser/fieldtext.h"
#include "browser/jointarget.h"
#include "common/buildconfig.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Loads the server-directory library at run time and turns what its C functions fill in into the
// launcher's own answers. load hands back a binding even when no library was found; the failure
// text it then holds becomes the answer for each master. askDirectory prefers GetServerListEx,
// which takes several masters and servers in one call, and falls back to GetServerList with the
// first master alone. askServer has no such fallback. Counts that come from the library are
// bounded before they serve as array limits.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(LobbydirBinding)
};

// Negative like the library's own failures, so a caller that tests for a result below 0 sees this
// one too.
constexpr std::int32_t LibraryUnavailable = -1;

// Only the name of the library's SONAME is tried: it names the interface
// this program was built against, while the bare development link may lead
// to a later, incompatible interface. Without a library, `failure` lists
// every place tried and why it failed.
std::unique_ptr<QLibrary> loadLobbydir(QString &failure)
{
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString installLibDir = QDir::cleanPath(programDir + QStringLiteral("/" ZARVO_LIBDIR_FROM_BINDIR));
    const QString versioned = QStringLiteral(LOBBYDIR_SONAME);
    // Tried in this order: beside the program, then in the install's library folder, then by bare
    // name. A file that exists but does not load is noted, and the next place is tried.
    const QString candidates[] = {programDir + u'/' + versioned, installLibDir + u'/' + versioned, versioned};
    QString tried;
    for (const QString &name : candidates) {
        // A bare name is searched for by the system's loader. Testing it with QFileInfo would look
        // in the current folder and wrongly skip it.
        const bool onSystemPath = !name.contains(u'/');
        if (!onSystemPath && !QFileInfo::exists(name)) {
            tried += u'\n' + Text::tr("  %1: no such file").arg(name);
            continue;
        }
        auto library = std::make_unique<QLibrary>(name);
        if (library->load())
            return library;
        tried += u'\n'
                 + (onSystemPath ? Text::tr("  %1 on the system's library path: %2") : Text::tr("  %1: %2"))
                       .arg(name, library->errorString());
    }
    // Set only when every place has failed: misses before a successful load leave it empty, which
    // askDirectory needs in order to go on.
    failure = Text::tr("The server-directory library could not be loaded from any of these places:") + tried;
    return nullptr;
}

// resolve gives null for a missing symbol, and nothing checks the cast. load therefore takes each
// type by decltype from the library's own declaration, so pointer and header cannot drift apart.
template <typename Function>
Function resolved(QLibrary &library, const char *name)
{
    return reinterpret_cast<Function>(library.resolve(name));
}

QList<MasterOutcome> everyMasterFailed(const QList<HostPort> &masters, const QString &failure)
{
    QList<MasterOutcome> outcomes;
    for (const HostPort &master : masters)
        outcomes.append({.master = hostPortText(master), .failure = failure});
    return outcomes;
}

// A host and port as the C interface takes them: the one place the port
// becomes text.
struct HostPortBytes
{
    explicit HostPortBytes(const HostPort &hostPort)
        : host(hostPort.host.toUtf8())
        , port(QByteArray::number(hostPort.port))
    {
    }
    QByteArray host;
    QByteArray port;
};

// Host and port texts, and the pairs of pointers into them that a request
// hands on; they live as long as the call.
class HostPortTexts
{
public:
    explicit HostPortTexts(const QList<HostPort> &hostPorts)
    {
        texts.reserve(hostPorts.size());
        for (const HostPort &hostPort : hostPorts)
            texts.emplace_back(hostPort);
        // Pointers are taken once all the texts are in place. They lead into the byte arrays held
        // in texts, so texts must not change afterwards.
        for (const HostPortBytes &text : texts)
            pointers.push_back({text.host.constData(), text.port.constData()});
    }
    // For an empty list this pointer must not be read; count is then 0.
    const LobbydirHostPort *pairs() const { return pointers.data(); }
    std::uint32_t count() const { return static_cast<std::uint32_t>(texts.size()); }

private:
    std::vector<HostPortBytes> texts;
    std::vector<LobbydirHostPort> pointers;
};

int cappedCount(std::uint32_t count)
{
    // A plain cast could turn a large count negative: 3000000000 becomes 2147483647 here.
    return static_cast<int>(std::min<std::uint32_t>(count, std::numeric_limits<int>::max()));
}

ResultDetail resultDetailOf(const LobbydirServerDetail &detail, const LobbydirServer &server,
                            std::uint32_t serversAsked)
{
    ResultDetail result{.askedAs = std::nullopt, .group = static_cast<int>(detail.group), .status = std::nullopt};
    // asked_as is an index into the servers of the request, and a value outside it leaves askedAs
    // empty: with 3 servers asked, 2 is kept and 3 is not.
    if (detail.asked_as < serversAsked)
        result.askedAs = static_cast<int>(detail.asked_as);
    // Without a status answer, status stays empty, which keeps it apart from a server that
    // answered with no players.
    if (!detail.status_answered)
        return result;
    ServerStatusDetails status{.name = fieldText(server.name),
                               .address = joinTargetOf(server.entry),
                               .players = {},
                               .playerCount = cappedCount(detail.player_count)};
    // Bounds the reading of detail.players, while playerCount above keeps the reported number.
    // playerCount can therefore be larger than the list of players.
    const std::uint32_t kept = std::min<std::uint32_t>(detail.player_count, LOBBYDIR_MAX_DETAIL_PLAYERS);
    for (std::uint32_t i = 0; i < kept; ++i)
        status.players.append({.name = fieldText(detail.players[i].name), .score = detail.players[i].score});
    result.status = status;
    return result;
}

} // namespace

std::shared_ptr<const LobbydirBinding> LobbydirBinding::load()
{
    std::shared_ptr<LobbydirBinding> binding(new LobbydirBinding);
    binding->library = loadLobbydir(binding->failure);
    if (!binding->library)
        return binding;
    QLibrary &library = *binding->library;
    binding->getServerListEx = resolved<decltype(&GetServerListEx)>(library, "GetServerListEx");
    binding->getServerList = resolved<decltype(&GetServerList)>(library, "GetServerList");
    binding->getServerListErrorText = resolved<decltype(&GetServerListErrorText)>(library, "GetServerListErrorText");
    // Either function is enough for askDirectory, so a library with only GetServerList is usable.
    // askServer looks for GetServerListEx by itself.
    if (!binding->getServerListEx && !binding->getServerList)
        binding->failure = library.errorString();
    return binding;
}

LobbydirBinding::~LobbydirBinding() = default;

// The library's own words for a result, where it has them.
QString LobbydirBinding::errorText(std::int32_t result) const
{
    // The text is empty when the library lacks the function, so an empty text does not mean
    // success; askEveryMaster marks a failure by setting the optional, whatever its words.
    return getServerListErrorText ? QString::fromUtf8(getServerListErrorText(result)) : QString();
}

DirectoryAnswer LobbydirBinding::askDirectory(const DirectoryRequest &request, const ServerRecords &records) const
{
    // Tested before any function pointer is used. The records go back as they came, so a failed
    // load does not empty them.
    if (!failure.isEmpty())
        return {.result = LibraryUnavailable,
                .masters = everyMasterFailed(request.masters, failure),
                .records = records};
    if (getServerListEx)
        return askEveryMaster(request, records);
    // Only the masters are passed on: the servers of the request and its pinned count have no
    // place in this call.
    return askFirstMaster(request.masters, records);
}

DirectoryAnswer LobbydirBinding::askFirstMaster(const QList<HostPort> &masters, const ServerRecords &records) const
{
    // value(0) gives a default HostPort for an empty list, where first() would need an element.
    const HostPort master = masters.value(0);
    const HostPortBytes text(master);
    // The records go in as they are, since the library leaves alone what it
    // does not write.
    DirectoryAnswer answer{.result = 0, .masters = {{.master = hostPortText(master)}}, .records = records};
    // Points into the answer's own copy, so the caller's records stay untouched. The call takes
    // sixteen separate pointers, r to r + 15, so there must be at least that many records.
    ServerEntry *const r = answer.records.data();
    answer.result = getServerList(text.host.constData(), text.port.constData(), r, r + 1, r + 2, r + 3, r + 4, r + 5,
                                  r + 6, r + 7, r + 8, r + 9, r + 10, r + 11, r + 12, r + 13, r + 14, r + 15);
    // Zero is not a failure here. trimmed drops the blank left at the end when errorText is empty.
    if (answer.result < 0)
        answer.masters.first().failure =
            Text::tr("GetServerList returned %1. %2").arg(answer.result).arg(errorText(answer.result)).trimmed();
    return answer;
}

DirectoryAnswer LobbydirBinding::askEveryMaster(const DirectoryRequest &request, const ServerRecords &records) const
{
    // Masters past the limit are neither asked nor given an outcome, since the loop at the end
    // runs over asked and not over request.masters.
    const QList<HostPort> asked = request.masters.mid(0, LOBBYDIR_MAX_MASTERS);
    const HostPortTexts masterTexts(asked);
    // Like masterTexts, a named local, because the request holds only pointers into it and both
    // must outlive the call.
    const HostPortTexts serverTexts(request.servers.mid(0, LOBBYDIR_MAX_ASKED_SERVERS));
    // pinned_count is held to the servers really passed on: 5 pinned with 3 servers becomes 3, and
    // a negative number becomes 0.
    const LobbydirRequest call{.size = sizeof(LobbydirRequest),
                               .master_count = masterTexts.count(),
                               .masters = masterTexts.pairs(),
                               .server_count = serverTexts.count(),
                               .servers = serverTexts.pairs(),
                               .pinned_count = static_cast<std::uint32_t>(
                                   std::clamp<int>(request.pinnedCount, 0, static_cast<int>(serverTexts.count())))};
    std::array<LobbydirServer, ServerRecordCount> results{};
    // Zeroed, so a call that returns without filling the report leaves its counts at 0, and the
    // checks below then take nothing from it.
    LobbydirReport report{};
    report.size = sizeof report;
    DirectoryAnswer answer{.result = getServerListEx(&call, results.data(), results.size(), &report),
                           .masters = {},
                           .records = records,
                           .asksServers = true};

    // A negative result fills no records, and one above ServerRecordCount is cut to it, so results
    // is not read past its end. Records from filled on keep what the caller passed in.
    const int filled = std::clamp<std::int32_t>(answer.result, 0, ServerRecordCount);
    for (int i = 0; i < filled; ++i) {
        writeRecordFrom(results[i].entry, answer.records[i]);
        answer.details.append(serverDetailsOf(results[i]));
    }
    // Entry i of the report's details belongs to results[i], so no more are read than were filled.
    // resultDetails can be shorter than details.
    const std::uint32_t detailed = std::min<std::uint32_t>(report.detail_count, static_cast<std::uint32_t>(filled));
    for (std::uint32_t i = 0; i < detailed; ++i)
        answer.resultDetails.append(resultDetailOf(report.details[i], results[i], serverTexts.count()));
    answer.unasked = static_cast<int>(report.servers_unasked);
    // A library that counts the answers counts at least those it wrote.
    if (filled > 0 && report.servers_answered >= static_cast<std::uint32_t>(filled)) {
        // With 5 records filled, a servers_answered of 7 is taken, while 0 leaves both numbers at
        // their defaults.
        answer.listed = cappedCount(report.servers_listed);
        answer.answered = cappedCount(report.servers_answered);
    }
    // A request the library could not read has no report of its masters.
    const bool reported = report.master_count == static_cast<std::uint32_t>(asked.size());
    for (qsizetype i = 0; i < asked.size(); ++i) {
        // Without a matching report the overall result stands for each master: if it is negative,
        // all of them get the same failure.
        const std::int32_t status = reported ? report.masters[i].status : answer.result;
        answer.masters.append({.master = hostPortText(asked[i]),
                               .failure = status < 0 ? std::optional(errorText(status)) : std::nullopt,
                               .notWaitedFor = status == LOBBYDIR_ERROR_NOT_WAITED});
    }
    return answer;
}

ServerAnswer LobbydirBinding::askServer(const HostPort &server) const
{
    ServerAnswer answer{.server = server,
                        .version = std::nullopt,
                        .reason = {},
                        .report = Text::tr("Server: %1").arg(hostPortText(server))};
    // reason is the short form, while detail goes on a line of its own below the server's name in
    // report. Version stays unset on these paths.
    const auto failed = [&answer](const QString &reason, const QString &detail) {
        answer.reason = reason;
        answer.report += u'\n' + detail;
        return answer;
    };
    // Tests the library and not the failure text, so a library that loaded without GetServerListEx
    // gets its own message below.
    if (!library)
        return failed(Text::tr("the server-directory library could not be loaded"), failure);
    if (!getServerListEx)
        return failed(Text::tr("the server-directory library cannot ask a server directly"),
                      Text::tr("%1 has no GetServerListEx, which a newer liblobbydir has.").arg(library->fileName()));
    // The list is a temporary, but HostPortTexts makes its own bytes from it, so the pointers hold
    // until asked goes out of scope.
    const HostPortTexts asked({server});
    const LobbydirRequest request{.size = sizeof(LobbydirRequest),
                                  .master_count = 0,
                                  .masters = nullptr,
                                  .server_count = 1,
                                  .servers = asked.pairs(),
                                  .pinned_count = 0};
    LobbydirServer result{};
    // There is room for one result and no report, so the return value alone decides: 1 is an
    // answer, 0 is silence, and anything else is shown as an error with its number.
    const std::int32_t answered = getServerListEx(&request, &result, 1, nullptr);
    if (answered == 1) {
        // Set even when the Version field is blank, so a server that answered differs from one
        // that did not.
        answer.version = fieldText(result.entry.Version);
        answer.details = serverDetailsOf(result);
        return answer;
    }
    if (answered == 0)
        return failed(Text::tr("the server did not answer"), Text::tr("The server did not answer in time."));
    return failed(Text::tr("the server could not be asked"), Text::tr("GetServerListEx returned %1. %2").arg(answered).arg(errorText(answered)));
}
