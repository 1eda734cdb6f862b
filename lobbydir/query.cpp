// SPDX-License-Identifier: LGPL-2.1-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// GetServerList: the socket and deadline side of a refresh. Every wait is
// bounded by an absolute deadline, and the whole call by kCallLimit.
#include "lobbydir/lobbydir.h"
#include "lobbydir/protocol.h"
#include "lobbydir/resolver.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <random>
#include <unordered_map>
#include <variant>

namespace lobbydir {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kCallLimit = 2500ms;
constexpr auto kResolveLimit = 1000ms;
constexpr auto kMasterTryTime = 1000ms;
constexpr int kMasterTries = 2;
constexpr auto kMasterExtension = 250ms;
constexpr auto kServerQueryTime = 1000ms;
constexpr auto kServerResendAfter = 500ms;
constexpr std::size_t kRecordCount = 16;
constexpr std::size_t kReceiveBufferSize = 64 * 1024;

using Records = std::array<ServerEntry*, kRecordCount>;
using Buffer = std::vector<std::uint8_t>;

class Socket {
public:
    Socket() : fd_(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {}
    ~Socket()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    bool Valid() const { return fd_ >= 0; }
    int Fd() const { return fd_; }

private:
    int fd_;
};

enum class Wait { Readable, TimedOut, Failed };

// POLLERR counts as readable: the pending socket error is read by recv.
Wait WaitReadable(int fd, Clock::time_point deadline)
{
    for (;;) {
        const auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero())
            return Wait::TimedOut;
        pollfd entry{fd, POLLIN, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count()));
        if (ready > 0)
            return Wait::Readable;
        if (ready < 0 && errno != EINTR)
            return Wait::Failed;
    }
}

Clock::time_point EarlierOf(Clock::time_point a, Clock::time_point b)
{
    return std::min(a, b);
}

int32_t SocketErrorCode(int error)
{
    return error == ECONNREFUSED ? LOBBYDIR_ERROR_REFUSED : LOBBYDIR_ERROR_NETWORK;
}

bool IsTransient(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

using MasterResult = std::variant<int32_t, std::vector<Endpoint>>;

// Sends the list query and gathers the answer until the end mark, resending
// once when the master stays silent. After each list datagram the wait is
// cut to a short extension, so a lost end mark costs little.
MasterResult QueryMaster(const sockaddr_in& master, Clock::time_point callDeadline, Buffer& buffer)
{
    Socket socket;
    if (!socket.Valid()
        || ::connect(socket.Fd(), reinterpret_cast<const sockaddr*>(&master), sizeof master) != 0)
        return LOBBYDIR_ERROR_NETWORK;
    const std::string query = BuildListQuery();
    ServerListCollector collector;
    bool answered = false;
    for (int attempt = 0; attempt < kMasterTries && !answered; ++attempt) {
        if (::send(socket.Fd(), query.data(), query.size(), 0) < 0)
            return SocketErrorCode(errno);
        auto deadline = EarlierOf(Clock::now() + kMasterTryTime, callDeadline);
        while (!collector.Complete()) {
            const Wait wait = WaitReadable(socket.Fd(), deadline);
            if (wait == Wait::TimedOut)
                break;
            if (wait == Wait::Failed)
                return LOBBYDIR_ERROR_NETWORK;
            const ssize_t received = ::recv(socket.Fd(), buffer.data(), buffer.size(), 0);
            if (received < 0) {
                if (IsTransient(errno))
                    continue;
                return SocketErrorCode(errno);
            }
            const Bytes datagram(buffer.data(), static_cast<std::size_t>(received));
            if (collector.Add(datagram) == ServerListCollector::Outcome::Accepted) {
                answered = true;
                deadline = EarlierOf(Clock::now() + kMasterExtension, callDeadline);
            }
        }
    }
    if (!answered)
        return LOBBYDIR_ERROR_TIMEOUT;
    return collector.Servers();
}

std::string FreshChallenge()
{
    std::random_device source;
    std::array<std::uint8_t, kMaxChallengeLength + 1> random;
    for (auto& byte : random)
        byte = static_cast<std::uint8_t>(source());
    return MakeChallenge(random);
}

struct Answer {
    std::size_t server;
    ServerInfo info;
    std::uint32_t roundTripMs;
};

// The servers of one refresh and what is known of each: the time of the
// first getinfo sent to it and whether it has answered.
class ServerQuery {
public:
    explicit ServerQuery(const std::vector<Endpoint>& servers)
        : servers_(servers), firstSent_(servers.size()), answered_(servers.size(), false)
    {
        for (std::size_t i = 0; i < servers.size(); ++i)
            index_.emplace(EndpointKey(servers[i]), i);
    }

    void SendToUnanswered(int fd, const std::string& query)
    {
        for (std::size_t i = 0; i < servers_.size(); ++i) {
            if (answered_[i])
                continue;
            const sockaddr_in address = SocketAddress(servers_[i]);
            if (firstSent_[i] == Clock::time_point{})
                firstSent_[i] = Clock::now();
            ::sendto(fd, query.data(), query.size(), 0, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        }
    }

    // The answer in `datagram` from `source`, or nothing when it does not
    // answer our question: an unknown source, a server that has already
    // answered, not an infoResponse, or another challenge.
    std::optional<Answer> Match(const sockaddr_in& source, Bytes datagram, std::string_view challenge)
    {
        const auto found = index_.find(EndpointKey(EndpointOf(source)));
        if (found == index_.end() || answered_[found->second])
            return std::nullopt;
        auto info = ParseInfoResponse(datagram, challenge);
        if (!info)
            return std::nullopt;
        answered_[found->second] = true;
        const auto elapsed = std::chrono::round<std::chrono::milliseconds>(Clock::now() - firstSent_[found->second]);
        return Answer{found->second, std::move(*info), static_cast<std::uint32_t>(std::min<long long>(elapsed.count(), 0xFFFF))};
    }

private:
    const std::vector<Endpoint>& servers_;
    std::unordered_map<std::uint64_t, std::size_t> index_;
    std::vector<Clock::time_point> firstSent_;
    std::vector<bool> answered_;
};

std::optional<Answer> ReceiveAnswer(int fd, ServerQuery& query, std::string_view challenge, Buffer& buffer)
{
    sockaddr_in source{};
    socklen_t sourceLength = sizeof source;
    const ssize_t received = ::recvfrom(fd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&source), &sourceLength);
    if (received < 0 || source.sin_family != AF_INET)
        return std::nullopt;
    return query.Match(source, Bytes(buffer.data(), static_cast<std::size_t>(received)), challenge);
}

// Asks every listed server at once, resends once to the silent ones, and
// collects answers in arrival order until enough have come or time is up.
std::optional<std::vector<Answer>> QueryServers(const std::vector<Endpoint>& servers, Clock::time_point callDeadline, Buffer& buffer)
{
    Socket socket;
    if (!socket.Valid())
        return std::nullopt;
    const std::string challenge = FreshChallenge();
    const std::string request = BuildInfoQuery(challenge);
    ServerQuery query(servers);
    const auto start = Clock::now();
    const auto deadline = EarlierOf(start + kServerQueryTime, callDeadline);
    const auto resendAt = start + kServerResendAfter;
    const std::size_t wanted = std::min(servers.size(), kRecordCount);
    bool resent = false;
    std::vector<Answer> answers;
    query.SendToUnanswered(socket.Fd(), request);
    while (answers.size() < wanted) {
        const Wait wait = WaitReadable(socket.Fd(), resent ? deadline : EarlierOf(resendAt, deadline));
        if (wait == Wait::Failed)
            break;
        if (wait == Wait::TimedOut) {
            if (resent || Clock::now() >= deadline)
                break;
            query.SendToUnanswered(socket.Fd(), request);
            resent = true;
            continue;
        }
        if (auto answer = ReceiveAnswer(socket.Fd(), query, challenge, buffer))
            answers.push_back(std::move(*answer));
    }
    return answers;
}

int32_t RefreshServerList(const char* host, const char* port, const Records& records)
{
    const auto callDeadline = Clock::now() + kCallLimit;
    const auto master = ResolveIPv4(host, port, EarlierOf(Clock::now() + kResolveLimit, callDeadline));
    if (!master)
        return LOBBYDIR_ERROR_RESOLVE;
    Buffer buffer(kReceiveBufferSize);
    const MasterResult listed = QueryMaster(*master, callDeadline, buffer);
    if (const auto* error = std::get_if<int32_t>(&listed))
        return *error;
    const auto& servers = std::get<std::vector<Endpoint>>(listed);
    if (servers.empty())
        return 0;
    const auto answers = QueryServers(servers, callDeadline, buffer);
    if (!answers)
        return LOBBYDIR_ERROR_NETWORK;
    for (std::size_t slot = 0; slot < answers->size(); ++slot) {
        const Answer& answer = (*answers)[slot];
        if (records[slot])
            FillRecord(*records[slot], servers[answer.server], answer.info, answer.roundTripMs);
    }
    return static_cast<int32_t>(answers->size());
}

}  // namespace
}  // namespace lobbydir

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
    default:
        return code >= 0 ? "The server list was received." : "Unknown failure.";
    }
}
