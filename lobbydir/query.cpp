// SPDX-License-Identifier: LGPL-2.1-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The C exports: each turns its arguments into a refresh plan, runs it,
// and writes the answers and the outcome in the caller's terms.
#include "lobbydir/lobbydir.h"
#include "lobbydir/protocol.h"
#include "lobbydir/refresh.h"
#include "lobbydir/resolver.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <span>
#include <variant>

namespace lobbydir {
namespace {

using namespace std::chrono_literals;

// The call returns by 2.5 s: its own deadline leaves room for waking up
// and filling the records.
constexpr auto kCallLimit = 2450ms;
constexpr auto kResolveLimit = 1000ms;
constexpr std::size_t kRecordCount = LOBBYDIR_RECORD_COUNT;
// The longest host name there can be.
constexpr std::size_t kMaxHostNameLength = 253;
// The request of the first interface ended before pinned_count.
constexpr std::size_t kFirstRequestSize = offsetof(LobbydirRequest, pinned_count);

using Records = std::array<ServerEntry*, kRecordCount>;

// The caller's records, filled in the order the answers arrive, each as
// soon as its answer is in, so that the writing is done while the next
// answer is on its way rather than after the last. A null record keeps
// its place.
class RecordWriter final : public AnswerSink {
public:
    // Only a reference is kept, so the array must outlive the writer; in GetServerList it is a
    // local that lives through the whole refresh.
    explicit RecordWriter(const Records& records) : records_(records) {}

    void Write(const Endpoint& server, const ServerInfo& info, std::uint32_t roundTripMs) override
    {
        // The place advances for a null record too, so that answer is discarded but still counted
        // in the return value. No bound is tested here: the refresh stops writing at
        // plan.capacity, which equals the array's size.
        if (ServerEntry* record = records_[written_++])
            FillRecord(*record, server, info, roundTripMs);
    }

private:
    const Records& records_;
    std::size_t written_ = 0;
};

// Resolves one master, refreshes through it, and returns either an error code or the number of
// answers written.
int32_t RefreshServerList(const char* host, const char* port, const Records& records)
{
    // Taken before resolving, so that the time spent on the name comes out of the same limit.
    const auto callDeadline = Clock::now() + kCallLimit;
    const auto master = ResolveIPv4(host, port, std::min(Clock::now() + kResolveLimit, callDeadline));
    if (!master)
        return LOBBYDIR_ERROR_RESOLVE;
    RefreshPlan plan;
    plan.masters.push_back(std::vector{AnyOf(*master)});
    plan.capacity = kRecordCount;
    plan.deadline = callDeadline;
    RecordWriter writer(records);
    const RefreshOutcome outcome = Refresh(plan, writer);
    // A failure of the refresh as a whole outranks the master's own status.
    if (outcome.failure != 0)
        return outcome.failure;
    // front() is valid because the outcome holds one entry for each master in the plan, and this
    // plan has exactly one.
    if (outcome.masters.front().status != 0)
        return outcome.masters.front().status;
    // 0 is a success: the master answered, but no server did.
    return static_cast<int32_t>(outcome.written);
}

// The answers as LobbydirServer results, each written whole, and the
// details of the first LOBBYDIR_RECORD_COUNT of them. `places` gives, for
// each of the plan's servers, its place in the request.
class ResultWriter final : public AnswerSink {
public:
    ResultWriter(LobbydirServer* results, const std::vector<std::uint32_t>& places) : results_(results), places_(places) {}

    void Write(const Endpoint& server, const ServerInfo& info, std::uint32_t roundTripMs) override
    {
        LobbydirServer& result = results_[written_++];
        // FillRecord leaves the bytes it does not set alone, so the result is cleared first to
        // keep the caller's old contents out of it.
        result = {};
        FillRecord(result.entry, server, info, roundTripMs);
        WriteFieldText(result.name, info.name);
        WriteFieldText(result.version, info.version);
        WriteFieldText(result.map, info.map);
        WriteFieldText(result.game_type, info.gametype);
        result.players = info.clients;
        result.max_players = info.maxClients;
        result.round_trip_ms = roundTripMs;
    }

    void Describe(const ChosenDetail& chosen) override
    {
        if (written_ > details_.size())
            return;
        LobbydirServerDetail& detail = details_[written_ - 1];
        detail = {};
        detail.asked_as = chosen.askedAs ? places_[*chosen.askedAs] : LOBBYDIR_NOT_ASKED_DIRECTLY;
        detail.group = static_cast<uint32_t>(chosen.group);
        if (chosen.status)
            FillStatus(detail, *chosen.status);
        detailCount_ = written_;
    }

    std::span<const LobbydirServerDetail> Details() const { return std::span(details_).first(detailCount_); }

private:
    static void FillStatus(LobbydirServerDetail& detail, const ServerStatus& status)
    {
        detail.status_answered = 1;
        detail.player_count = static_cast<uint32_t>(std::min<std::size_t>(status.playerCount, UINT32_MAX));
        const std::size_t kept = std::min<std::size_t>(status.players.size(), LOBBYDIR_MAX_DETAIL_PLAYERS);
        for (std::size_t i = 0; i < kept; ++i) {
            const StatusPlayer& player = status.players[i];
            detail.players[i].score = player.score;
            detail.players[i].ping = static_cast<uint16_t>(std::clamp(player.ping, 0, 0xFFFF));
            WriteFieldText(detail.players[i].name, player.name);
        }
    }

    LobbydirServer* results_;
    const std::vector<std::uint32_t>& places_;
    std::size_t written_ = 0;
    std::array<LobbydirServerDetail, LOBBYDIR_RECORD_COUNT> details_{};
    std::size_t detailCount_ = 0;
};

// The request's fields as the caller's version of it has them: those
// beyond its `size` keep their neutral value (no pinned server).
std::optional<LobbydirRequest> ReadRequest(const LobbydirRequest* request)
{
    if (!request || request->size < kFirstRequestSize)
        return std::nullopt;
    LobbydirRequest read{};
    std::memcpy(&read, request, kFirstRequestSize);
    if (request->size >= offsetof(LobbydirRequest, pinned_count) + sizeof read.pinned_count)
        read.pinned_count = request->pinned_count;
    return read;
}

// A server asked directly is a dotted IPv4 address or a name that a lookup
// may resolve; an IPv6 address, an empty host or one longer than a host
// name can be, and a port outside 1 to 65535 are not well formed.
bool IsServerText(const LobbydirHostPort& text)
{
    in6_addr v6;
    return text.host && *text.host && ::strnlen(text.host, kMaxHostNameLength + 1) <= kMaxHostNameLength
        && inet_pton(AF_INET6, text.host, &v6) != 1 && IsPortText(text.port);
}

// The servers asked directly that resolved, with their places in the
// request; the pinned ones among them come first, as in the request.
void AddServers(std::span<const LobbydirHostPort> servers,
    std::span<const std::optional<std::vector<SocketAddressAny>>> resolved, uint32_t pinnedCount, RefreshPlan& plan,
    std::vector<std::uint32_t>& places)
{
    for (std::size_t i = 0; i < servers.size(); ++i) {
        if (!resolved[i])
            continue;
        sockaddr_in address;
        std::memcpy(&address, &resolved[i]->front().storage, sizeof address);
        plan.servers.push_back(EndpointOf(address));
        places.push_back(static_cast<std::uint32_t>(i));
        plan.pinnedCount += i < pinnedCount;
    }
}

// Checks presence only: a master may be given by name, so its text is left to the resolver.
bool IsComplete(const LobbydirHostPort& text)
{
    return text.host && text.port;
}

// The plan of a request, the masters' and the servers' names all looked
// up at once; `places` gets the request's place of each of the plan's servers.
std::variant<RefreshPlan, int32_t> PlanOf(const LobbydirRequest& request, uint32_t capacity, Clock::time_point callDeadline,
    std::vector<std::uint32_t>& places)
{
    const bool tooMany = request.master_count > LOBBYDIR_MAX_MASTERS || request.server_count > LOBBYDIR_MAX_ASKED_SERVERS
        || request.pinned_count > request.server_count;
    const bool missing = (request.master_count && !request.masters) || (request.server_count && !request.servers);
    if (tooMany || missing || request.master_count + request.server_count == 0)
        return LOBBYDIR_ERROR_REQUEST;
    const std::span masters(request.masters, request.master_count);
    const std::span servers(request.servers, request.server_count);
    if (!std::ranges::all_of(masters, IsComplete) || !std::ranges::all_of(servers, IsServerText))
        return LOBBYDIR_ERROR_REQUEST;
    std::vector<LookupQuestion> questions;
    questions.reserve(masters.size() + servers.size());
    for (const LobbydirHostPort& text : masters)
        questions.push_back({{text.host, text.port}, AF_UNSPEC, LOBBYDIR_MAX_MASTER_ADDRESSES});
    for (const LobbydirHostPort& text : servers)
        questions.push_back({{text.host, text.port}, AF_INET, 1});
    auto resolved = ResolveEach(questions, std::min(Clock::now() + kResolveLimit, callDeadline));
    RefreshPlan plan;
    plan.masters.assign(std::make_move_iterator(resolved.begin()),
        std::make_move_iterator(resolved.begin() + static_cast<std::ptrdiff_t>(masters.size())));
    AddServers(servers, std::span(resolved).subspan(masters.size()), request.pinned_count, plan, places);
    plan.capacity = capacity;
    plan.choice = Choice::Ranked;
    plan.deadline = callDeadline;
    return plan;
}

std::string AddressText(const SocketAddressAny& address)
{
    // Zeroed so that the text is empty if inet_ntop fails and writes nothing.
    char text[LOBBYDIR_ADDRESS_TEXT_SIZE] = {};
    // The address sits at a different place in each family's structure. Both branches are cast to
    // one pointer type because the conditional needs a common one.
    const void* bytes = address.Family() == AF_INET6
        ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(&address.storage)->sin6_addr)
        : static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(&address.storage)->sin_addr);
    inet_ntop(address.Family(), bytes, text, sizeof text);
    return text;
}

std::uint32_t Count(std::size_t count)
{
    // Saturates instead of wrapping, so a huge count cannot show up as a small one.
    return static_cast<std::uint32_t>(std::min<std::size_t>(count, UINT32_MAX));
}

// The report as the caller's version of it has room for.
void WriteReport(const RefreshOutcome& outcome, std::span<const LobbydirServerDetail> details, LobbydirReport* report)
{
    if (!report || report->size < sizeof(uint32_t))
        return;
    LobbydirReport full{};
    full.size = report->size;
    full.master_count = Count(outcome.masters.size());
    for (std::size_t i = 0; i < outcome.masters.size(); ++i) {
        const MasterOutcome& master = outcome.masters[i];
        LobbydirMasterReport& written = full.masters[i];
        written.status = master.status;
        written.servers = Count(master.servers);
        written.address_count = Count(master.addresses.size());
        for (std::size_t a = 0; a < master.addresses.size(); ++a) {
            const std::string text = AddressText(master.addresses[a].address);
            std::memcpy(written.addresses[a].address, text.c_str(), text.size() + 1);
            written.addresses[a].status = master.addresses[a].status;
            written.addresses[a].servers = Count(master.addresses[a].servers);
        }
    }
    full.servers_listed = Count(outcome.listed);
    full.servers_asked = Count(outcome.asked);
    full.servers_unasked = Count(outcome.unasked);
    full.servers_answered = Count(outcome.answered);
    full.detail_count = Count(details.size());
    std::ranges::copy(details, full.details);
    std::memcpy(report, &full, std::min<std::size_t>(report->size, sizeof full));
}

int32_t RefreshFromRequest(const LobbydirRequest* given, LobbydirServer* results, uint32_t capacity, LobbydirReport* report)
{
    const auto callDeadline = Clock::now() + kCallLimit;
    const auto request = ReadRequest(given);
    if (!request || (capacity && !results))
        return LOBBYDIR_ERROR_REQUEST;
    std::vector<std::uint32_t> places;
    auto planned = PlanOf(*request, capacity, callDeadline, places);
    if (const auto* error = std::get_if<int32_t>(&planned))
        return *error;
    const RefreshPlan& plan = std::get<RefreshPlan>(planned);
    ResultWriter writer(results, places);
    const RefreshOutcome outcome = Refresh(plan, writer);
    WriteReport(outcome, writer.Details(), report);
    if (outcome.failure != 0)
        return outcome.failure;
    const bool everyMasterFailed = std::ranges::none_of(outcome.masters, [](const MasterOutcome& m) { return m.status == 0; });
    if (!outcome.masters.empty() && everyMasterFailed && plan.servers.empty())
        return outcome.masters.front().status;
    return static_cast<int32_t>(outcome.written);
}

}  // namespace
}  // namespace lobbydir

// The answer that arrives first goes to record0, the next to record1, and so on. The return value
// is the number of answers or an error code.
extern "C" int32_t GetServerList(const char* host, const char* port,
    ServerEntry* record0, ServerEntry* record1, ServerEntry* record2,
    ServerEntry* record3, ServerEntry* record4, ServerEntry* record5,
    ServerEntry* record6, ServerEntry* record7, ServerEntry* record8,
    ServerEntry* record9, ServerEntry* record10, ServerEntry* record11,
    ServerEntry* record12, ServerEntry* record13, ServerEntry* record14,
    ServerEntry* record15)
{
    const lobbydir::Records records{record0, record1, record2, record3, record4, record5,
        record6, record7, record8, record9, record10, record11, record12, record13,
        record14, record15};
    try {
        return lobbydir::RefreshServerList(host, port, records);
    } catch (...) {
        // No exception may cross the C interface; an out-of-memory or a
        // missing random source ends the call as a network failure.
        return LOBBYDIR_ERROR_NETWORK;
    }
}

extern "C" int32_t GetServerListEx(const LobbydirRequest* request, LobbydirServer* results, uint32_t capacity,
    LobbydirReport* report)
{
    try {
        return lobbydir::RefreshFromRequest(request, results, capacity, report);
    } catch (...) {
        // Answers written before the exception stay in `results`, although the call returns an
        // error.
        return LOBBYDIR_ERROR_NETWORK;
    }
}

extern "C" const char* GetServerListErrorText(int32_t code)
{
    switch (code) {
    case LOBBYDIR_ERROR_RESOLVE:
        return "The master server's address cannot be resolved.";
    case LOBBYDIR_ERROR_REFUSED:
        return "The master server refused the query.";
    case LOBBYDIR_ERROR_TIMEOUT:
        return "The master server did not answer in time.";
    case LOBBYDIR_ERROR_NETWORK:
        return "The network or the system refused a socket operation.";
    case LOBBYDIR_ERROR_NOT_WAITED:
        return "The master server was not waited for: enough servers had answered before its list came.";
    case LOBBYDIR_ERROR_REQUEST:
        return "The request names no master or server, or one that is not well formed.";
    default:
        return code >= 0 ? "The server list was received." : "Unknown failure.";
    }
}
