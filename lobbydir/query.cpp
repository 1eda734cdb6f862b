// SPDX-License-Identifier: LGPL-2.1-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// GetServerList: the socket and deadline side of a refresh. Every wait is
// bounded by an absolute deadline, and the whole call by kCallLimit.
#include "lobbydir/lobbydir.h"
#include "lobbydir/protocol.h"
#include "lobbydir/resolver.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <span>
#include <system_error>
#include <utility>
#include <variant>

namespace lobbydir {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The call returns by 2.5 s: its own deadline leaves room for waking up
// and filling the records.
constexpr auto kCallLimit = 2450ms;
constexpr auto kResolveLimit = 1000ms;
// Masters throttle clients that ask often, so no peer is sent more than
// three queries in one call. The master's are spread over its time; the
// servers' over the first two fifths of theirs, so that a server 600 ms
// away can still answer the last one in a second.
constexpr int kSendsPerPeer = 3;
constexpr int kMasterSpacingDivisor = 3;
constexpr int kServerSpacingDivisor = 5;
constexpr auto kMasterTime = 2000ms;
constexpr auto kMasterExtension = 250ms;
constexpr auto kServerQueryTime = 1000ms;
constexpr std::size_t kRecordCount = 16;
constexpr std::size_t kReceiveBufferSize = 64 * 1024;

using Records = std::array<ServerEntry*, kRecordCount>;

// The receive buffer, left uninitialised: recv writes what is then read.
class Buffer {
public:
    Buffer() : bytes_(std::make_unique_for_overwrite<std::uint8_t[]>(kReceiveBufferSize)) {}
    std::uint8_t* data() { return bytes_.get(); }
    std::size_t size() const { return kReceiveBufferSize; }

private:
    std::unique_ptr<std::uint8_t[]> bytes_;
};

// A UDP socket, closed until opened; its owner decides when it opens and
// closes, so that both can happen while a round trip is under way.
class Socket {
public:
    Socket() = default;
    ~Socket() { Close(); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    void Open() { fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0); }
    void Close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    bool Valid() const { return fd_ >= 0; }
    int Fd() const { return fd_; }

private:
    int fd_ = -1;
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

// The time of send `index` (from 0) when the time from `start` to
// `deadline` is cut into `divisor` equal spaces, one send at the start of each.
Clock::time_point SendTime(Clock::time_point start, Clock::time_point deadline, int divisor, int index)
{
    return start + (deadline - start) * index / divisor;
}

int32_t SocketErrorCode(int error)
{
    return error == ECONNREFUSED ? LOBBYDIR_ERROR_REFUSED : LOBBYDIR_ERROR_NETWORK;
}

bool IsTransient(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

// Fills `bytes` from the kernel's random source in one system call (a short
// read, only possible for a signal during a large request, is completed).
// Throws when the kernel gives none, which ends the call as a network failure.
void FillRandom(std::span<std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t got = ::getrandom(bytes.data(), bytes.size(), 0);
        if (got < 0 && errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "getrandom");
        if (got > 0)
            bytes = bytes.subspan(static_cast<std::size_t>(got));
    }
}

constexpr std::size_t kRandomPerChallenge = kMaxChallengeLength + 1;

// The random bytes of the challenges, drawn from the kernel in blocks that
// serve every getinfo of a list of up to sixteen servers, so that one draw
// can be made ahead, while the master's answer is on its way.
class RandomPool {
public:
    void Refill()
    {
        FillRandom(bytes_);
        used_ = 0;
    }
    std::span<const std::uint8_t, kRandomPerChallenge> TakeChallengeBytes()
    {
        if (used_ == bytes_.size())
            Refill();
        const auto piece = std::span(bytes_).subspan(used_).first<kRandomPerChallenge>();
        used_ += kRandomPerChallenge;
        return piece;
    }

private:
    std::array<std::uint8_t, kRecordCount * kSendsPerPeer * kRandomPerChallenge> bytes_;
    std::size_t used_ = bytes_.size();
};

using MasterResult = std::variant<int32_t, std::vector<Endpoint>>;

// Sends the list query, and again to a master that stays silent, and
// gathers the answer until the end mark. After each list datagram the wait
// is cut to a short extension, so a lost end mark costs little; the
// extensions stop where only the servers' time is left, so a master that
// drips or floods list datagrams cannot use it up.
// `onFirstSend` runs once, right after the first query is out, so that its
// work overlaps the master's round trip.
MasterResult QueryMaster(Socket& socket, const sockaddr_in& master, Clock::time_point callDeadline, Buffer& buffer,
    const std::function<void()>& onFirstSend)
{
    socket.Open();
    if (!socket.Valid()
        || ::connect(socket.Fd(), reinterpret_cast<const sockaddr*>(&master), sizeof master) != 0)
        return LOBBYDIR_ERROR_NETWORK;
    const std::string query = BuildListQuery();
    const auto start = Clock::now();
    const auto answerDeadline = EarlierOf(start + kMasterTime, callDeadline);
    const auto listDeadline = callDeadline - kServerQueryTime;
    ServerListCollector collector;
    bool answered = false;
    int sends = 0;
    auto deadline = start;
    while (!collector.Complete()) {
        if (!answered && Clock::now() >= deadline) {
            if (sends == kSendsPerPeer || Clock::now() >= answerDeadline)
                break;
            if (::send(socket.Fd(), query.data(), query.size(), 0) < 0)
                return SocketErrorCode(errno);
            deadline = SendTime(start, answerDeadline, kMasterSpacingDivisor, ++sends);
            if (sends == 1)
                onFirstSend();
        }
        const Wait wait = WaitReadable(socket.Fd(), deadline);
        if (wait == Wait::TimedOut) {
            if (answered)
                break;
            continue;
        }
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
            deadline = EarlierOf(Clock::now() + kMasterExtension, listDeadline);
        }
    }
    if (!answered)
        return LOBBYDIR_ERROR_TIMEOUT;
    return collector.Servers();
}

struct Answer {
    std::size_t server;
    ServerInfo info;
    std::uint32_t roundTripMs;
};

// One getinfo on its way: its bytes and where it goes.
struct Outgoing {
    std::string bytes;
    sockaddr_in to;
};

// Sends every datagram in `batch`, in as few system calls as the system
// allows. A datagram the network refuses is skipped: its server simply
// does not answer.
void SendAll(int fd, const std::vector<Outgoing>& batch)
{
#ifdef LOBBYDIR_HAVE_SENDMMSG
    std::vector<iovec> parts(batch.size());
    std::vector<mmsghdr> messages(batch.size());
    for (std::size_t i = 0; i < batch.size(); ++i) {
        parts[i] = {const_cast<char*>(batch[i].bytes.data()), batch[i].bytes.size()};
        messages[i] = {};
        messages[i].msg_hdr.msg_name = const_cast<sockaddr_in*>(&batch[i].to);
        messages[i].msg_hdr.msg_namelen = sizeof(sockaddr_in);
        messages[i].msg_hdr.msg_iov = &parts[i];
        messages[i].msg_hdr.msg_iovlen = 1;
    }
    std::size_t next = 0;
    while (next < messages.size()) {
        const int sent = ::sendmmsg(fd, messages.data() + next, static_cast<unsigned>(messages.size() - next), 0);
        if (sent < 0 && errno == EINTR)
            continue;
        next += sent > 0 ? static_cast<std::size_t>(sent) : 1;
    }
#else
    for (const Outgoing& datagram : batch)
        ::sendto(fd, datagram.bytes.data(), datagram.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&datagram.to), sizeof datagram.to);
#endif
}

// The servers of one refresh and what is known of each. Every getinfo
// carries a challenge of its own, so that no listed server can answer for
// another and an answer tells which send it answers.
class ServerQuery {
public:
    // Each challenge is made from `random` when its getinfo is sent.
    ServerQuery(const std::vector<Endpoint>& servers, RandomPool& random)
        : servers_(servers), random_(random), peers_(servers.size())
    {
        index_.reserve(servers.size());
        for (std::size_t i = 0; i < servers.size(); ++i)
            index_.push_back({EndpointKey(servers[i]), i});
        std::ranges::sort(index_);
    }

    // Sends the next getinfo to every server that has not answered.
    void SendToUnanswered(int fd)
    {
        std::vector<Outgoing> batch;
        std::vector<std::size_t> sentTo;
        batch.reserve(servers_.size());
        sentTo.reserve(servers_.size());
        for (std::size_t i = 0; i < servers_.size(); ++i) {
            Peer& peer = peers_[i];
            if (peer.answered || peer.sends == kSendsPerPeer)
                continue;
            peer.challenges[peer.sends] = MakeChallenge(random_.TakeChallengeBytes());
            batch.push_back({BuildInfoQuery(peer.challenges[peer.sends]), SocketAddress(servers_[i])});
            sentTo.push_back(i);
        }
        const auto sentAt = Clock::now();
        SendAll(fd, batch);
        for (std::size_t i : sentTo) {
            Peer& peer = peers_[i];
            peer.sentAt[peer.sends++] = sentAt;
        }
    }

    // The answer in `datagram` from `source`, or nothing when it does not
    // answer our question: an unknown source, a server that has already
    // answered, not an infoResponse, or a challenge not sent to that server.
    // The round trip counts from the send that was answered.
    std::optional<Answer> Match(const sockaddr_in& source, Bytes datagram)
    {
        const std::uint64_t key = EndpointKey(EndpointOf(source));
        const auto found = std::ranges::lower_bound(index_, key, {}, &IndexEntry::first);
        if (found == index_.end() || found->first != key || peers_[found->second].answered)
            return std::nullopt;
        Peer& peer = peers_[found->second];
        for (int send = 0; send < peer.sends; ++send) {
            auto info = ParseInfoResponse(datagram, peer.challenges[send]);
            if (!info)
                continue;
            peer.answered = true;
            const auto elapsed = std::chrono::round<std::chrono::milliseconds>(Clock::now() - peer.sentAt[send]);
            return Answer{found->second, std::move(*info), static_cast<std::uint32_t>(std::clamp<long long>(elapsed.count(), 0, 0xFFFF))};
        }
        return std::nullopt;
    }

private:
    // A server's key and its place in the list; the list holds no key twice.
    using IndexEntry = std::pair<std::uint64_t, std::size_t>;

    struct Peer {
        std::array<std::string, kSendsPerPeer> challenges;
        std::array<Clock::time_point, kSendsPerPeer> sentAt{};
        int sends = 0;
        bool answered = false;
    };

    const std::vector<Endpoint>& servers_;
    RandomPool& random_;
    // Sorted by key: one allocation, where a hash map makes one a server.
    std::vector<IndexEntry> index_;
    std::vector<Peer> peers_;
};

// The caller's records, filled in the order the answers arrive, each as
// soon as its answer is in, so that the writing is done while the next
// answer is on its way rather than after the last.
class RecordWriter {
public:
    RecordWriter(const Records& records, const std::vector<Endpoint>& servers) : records_(records), servers_(servers) {}

    void Write(const Answer& answer)
    {
        if (ServerEntry* record = records_[written_++])
            FillRecord(*record, servers_[answer.server], answer.info, answer.roundTripMs);
    }
    std::size_t Written() const { return written_; }

private:
    const Records& records_;
    const std::vector<Endpoint>& servers_;
    std::size_t written_ = 0;
};

// Reads the datagrams that are waiting, writing those that answer, until
// none is left, `wanted` answers are in, or the deadline has passed; one
// wait serves a whole burst of answers.
void ReceiveAnswers(int fd, ServerQuery& query, Buffer& buffer, RecordWriter& writer, std::size_t wanted,
    Clock::time_point deadline)
{
    while (writer.Written() < wanted && Clock::now() < deadline) {
        sockaddr_in source{};
        socklen_t sourceLength = sizeof source;
        const ssize_t received = ::recvfrom(fd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&source), &sourceLength);
        if (received < 0)
            return;
        if (source.sin_family != AF_INET)
            continue;
        if (const auto answer = query.Match(source, Bytes(buffer.data(), static_cast<std::size_t>(received))))
            writer.Write(*answer);
    }
}

// Asks every listed server at once, resends to the silent ones, and
// writes answers in arrival order until enough have come or time is up.
// Nothing is sent once the deadline has passed. `onFirstSend` runs once, right after the first getinfos are out,
// so that its work overlaps their round trips.
void QueryServers(const Socket& socket, const std::vector<Endpoint>& servers,
    Clock::time_point callDeadline, Buffer& buffer, RandomPool& random, RecordWriter& writer,
    const std::function<void()>& onFirstSend)
{
    ServerQuery query(servers, random);
    const auto start = Clock::now();
    const auto deadline = EarlierOf(start + kServerQueryTime, callDeadline);
    const std::size_t wanted = std::min(servers.size(), kRecordCount);
    int sends = 0;
    auto nextSend = start;
    while (writer.Written() < wanted) {
        if (sends < kSendsPerPeer && Clock::now() >= nextSend && Clock::now() < deadline) {
            query.SendToUnanswered(socket.Fd());
            nextSend = SendTime(start, deadline, kServerSpacingDivisor, ++sends);
            if (sends == 1)
                onFirstSend();
        }
        const Wait wait = WaitReadable(socket.Fd(), sends < kSendsPerPeer ? nextSend : deadline);
        if (wait == Wait::Failed)
            break;
        if (wait == Wait::TimedOut) {
            if (Clock::now() >= deadline)
                break;
            continue;
        }
        ReceiveAnswers(socket.Fd(), query, buffer, writer, wanted, deadline);
    }
}

int32_t RefreshServerList(const char* host, const char* port, const Records& records)
{
    const auto callDeadline = Clock::now() + kCallLimit;
    const auto master = ResolveIPv4(host, port, EarlierOf(Clock::now() + kResolveLimit, callDeadline));
    if (!master)
        return LOBBYDIR_ERROR_RESOLVE;
    Buffer buffer;
    Socket masterSocket;
    Socket serverSocket;
    RandomPool random;
    // What the getinfos need is made while the master's answer is on its
    // way, and the master's socket is closed while the servers' answers
    // are, so that neither costs time between the list and the answers.
    const MasterResult listed = QueryMaster(masterSocket, *master, callDeadline, buffer, [&] {
        serverSocket.Open();
        random.Refill();
    });
    if (const auto* error = std::get_if<int32_t>(&listed))
        return *error;
    const auto& servers = std::get<std::vector<Endpoint>>(listed);
    if (servers.empty())
        return 0;
    if (!serverSocket.Valid())
        return LOBBYDIR_ERROR_NETWORK;
    RecordWriter writer(records, servers);
    QueryServers(serverSocket, servers, callDeadline, buffer, random, writer, [&] { masterSocket.Close(); });
    return static_cast<int32_t>(writer.Written());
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

extern "C" int32_t GetServerListEx(const LobbydirRequest*, LobbydirServer*, uint32_t, LobbydirReport*)
{
    return LOBBYDIR_ERROR_NETWORK;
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
    case LOBBYDIR_ERROR_REQUEST:
        return "The request names no master or server, or one that is not well formed.";
    default:
        return code >= 0 ? "The server list was received." : "Unknown failure.";
    }
}
