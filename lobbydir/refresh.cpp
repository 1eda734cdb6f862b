// SPDX-License-Identifier: LGPL-2.1-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "lobbydir/refresh.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <system_error>
#include <tuple>
#include <utility>

namespace lobbydir {
namespace {

using namespace std::chrono_literals;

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
constexpr std::size_t kReceiveBufferSize = 64 * 1024;
// The getinfos in flight at once: each leaves the window when its server
// answers, or when it has been out for the hold time, so that a burst of
// answers fits the socket's receive buffer, and mute servers slow the
// sending only to a window per hold time.
constexpr std::size_t kSendWindow = 128;
constexpr auto kWindowHold = 5ms;
// Asked of the kernel for the servers' socket; it grants at most its own
// limit (net.core.rmem_max).
constexpr int kServerSocketBuffer = 4 * 1024 * 1024;
constexpr int kMasterDatagramsPerWake = 64;
// Records kept from one master's list: enough for a spread of the asked
// servers over a list four times their number, and a bound on what a
// hostile master can make us store.
constexpr std::size_t kMaxKeptServers = 4 * kMaxAskedServers;
// A ranked refresh waits at most this long after the capacity-th answer for
// answers that could still change its choice: long enough for the answer
// to the second getinfo of a server 50 ms away that lost its first.
constexpr auto kSettleTime = 250ms;
// A server is asked getstatus as soon as its getinfo answer puts it among
// the best so far, so that the chosen have mostly answered by the time the
// choice is made. It is sent a second getstatus when no answer has come a
// round trip and a resend margin after the first, and its status is waited
// for two round trips and a wait margin in all, and once the choice is
// made, no longer than the farthest chosen server's round trip and the
// resend margin, nor less than the wait margin from its first question. At most twice as many servers as the best so far can
// hold are asked before the choice; the chosen that are not among them are
// asked once it is made.
constexpr auto kStatusResendMargin = 20ms;
constexpr auto kStatusWaitMargin = 150ms;
constexpr int kStatusSends = 2;
constexpr std::size_t kStatusAskedAhead = 2 * kStatusAsked;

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
    Socket(Socket&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Socket& operator=(Socket&&) = delete;
    void Open(int family) { fd_ = ::socket(family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0); }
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
// A deadline that has passed still polls, without waiting, so that what
// has come is read.
Wait WaitReadable(std::vector<pollfd>& watched, Clock::time_point deadline)
{
    for (;;) {
        const auto left = std::max(deadline - Clock::now(), Clock::duration::zero());
        const int ready = ::poll(watched.data(), watched.size(),
            static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count()));
        if (ready > 0)
            return Wait::Readable;
        if (ready == 0)
            return Wait::TimedOut;
        if (errno != EINTR)
            return Wait::Failed;
    }
}

// The time of send `index` (from 0) when the time from `start` to
// `deadline` is cut into `divisor` equal spaces, one send at the start of each.
Clock::time_point SendTime(Clock::time_point start, Clock::time_point deadline, int divisor, int index)
{
    return start + (deadline - start) * index / divisor;
}

std::int32_t SocketErrorCode(int error)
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
constexpr std::size_t kChallengesPerDraw = LOBBYDIR_RECORD_COUNT * kSendsPerPeer;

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
    std::array<std::uint8_t, kChallengesPerDraw * kRandomPerChallenge> bytes_;
    std::size_t used_ = bytes_.size();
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

// One address of a master: its socket, what has been sent to it and what
// it has listed. A datagram that ends the wait for its answer shortens the
// wait to a short extension, so a lost end mark costs little; the
// extensions stop where only the servers' time is left, so a master that
// drips or floods list datagrams cannot use it up.
struct MasterPeer {
    SocketAddressAny address;
    Socket socket;
    ServerListCollector collector;
    Clock::time_point start;
    Clock::time_point answerDeadline;
    Clock::time_point deadline;  // the next send, or the end of the extension
    int sends = 0;
    bool answered = false;
    bool done = false;
    std::int32_t status = LOBBYDIR_ERROR_TIMEOUT;
};

// A server's key and its place among the asked servers.
using IndexEntry = std::pair<std::uint64_t, std::size_t>;

// What is known of one asked server.
struct ServerPeer {
    std::array<std::string, kSendsPerPeer> challenges;
    std::array<Clock::time_point, kSendsPerPeer> sentAt{};
    std::size_t wave = 0;
    std::optional<std::size_t> askedAs;  // its place among the plan's servers
    int sends = 0;
    int windowed = -1;  // the send that holds a place in the window, if any
    bool answered = false;
    bool pinned = false;
};

// A getinfo that holds a place in the send window.
struct InFlight {
    std::size_t server;
    int send;
    Clock::time_point sentAt;
};

// The servers that became known together (the plan's own, or the new ones
// of one master's list), asked on one schedule of their own. Each of its
// sends goes to every server not yet answered, as fast as the send window
// lets it.
struct Wave {
    std::size_t first = 0;
    std::size_t last = 0;
    std::size_t unanswered = 0;
    Clock::time_point start;
    Clock::time_point deadline;
    Clock::time_point nextSend;
    int sends = 0;            // begun
    std::size_t cursor = 0;   // the next server of the send under way
    bool sending = false;
    Clock::time_point lastSentAt;      // of its latest getinfo
    std::size_t unansweredPinned = 0;

    // A wave whose servers have all answered or whose time is over asks
    // nothing more and waits for nothing.
    bool Live(Clock::time_point now) const { return unanswered != 0 && now < deadline; }
};

struct Answer {
    std::size_t server;
    ServerInfo info;
    std::uint32_t roundTripMs;
    std::optional<std::size_t> statusPeer;  // its place among the status questions, once asked
};

// The getstatus of one server: its place among the answers, what has been
// sent, and what came. Only a wanted server (among the best so far, or
// chosen) is sent a question or waited for.
struct StatusPeer {
    std::size_t answer = 0;
    std::array<std::string, kStatusSends> challenges;
    std::array<Clock::time_point, kStatusSends> sendAt;
    Clock::time_point deadline;
    int sends = 0;
    bool wanted = true;
    std::optional<ServerStatus> status;

    // A question of its is still to go out.
    bool Sending(Clock::time_point now) const { return wanted && !status && sends < kStatusSends && now < deadline; }
    // The call still waits for its answer.
    bool Awaited(Clock::time_point now) const { return wanted && !status && now < deadline; }
};

// Where an answer stands in the choice: its group and round trip, and its
// place among the answers for answers alike in both.
struct BestKey {
    RankGroup group;
    std::uint32_t roundTripMs;
    std::size_t answer;
    auto operator<=>(const BestKey&) const = default;
};

// A ranked refresh first collects answers, then asks the chosen servers
// for their status; every refresh ends done.
enum class Phase { Collecting, Status, Done };

class Refresher {
public:
    Refresher(const RefreshPlan& plan, AnswerSink& sink)
        : plan_(plan), sink_(sink), plainQuery_(BuildListQuery()), extendedQuery_(BuildExtendedListQuery())
    {
    }

    RefreshOutcome Run()
    {
        StartMasters();
        if (!plan_.servers.empty()) {
            if (!serverSocket_.Valid())
                OpenServerSocket();
            AskPlanServers();
        }
        while (!Finished()) {
            ++outcome_.wakes;
            const auto now = Clock::now();
            if (phase_ == Phase::Collecting && !Collect(now))
                break;
            if (phase_ == Phase::Status && !StepStatus(now))
                break;
            if (!WaitAndRead(now))
                break;
        }
        if (Ranked())
            WriteChosen();
        return Outcome();
    }

private:
    bool Ranked() const { return plan_.choice == Choice::Ranked; }

    bool Finished() const
    {
        const bool filled = Ranked() ? plan_.capacity == 0 : answers_ >= plan_.capacity;
        return outcome_.failure != 0 || filled || phase_ == Phase::Done || Clock::now() >= plan_.deadline;
    }

    // Asks the masters and servers as their times come; false once the
    // answers are all in. A ranked refresh then asks the chosen their status.
    bool Collect(Clock::time_point now)
    {
        for (MasterPeer& peer : peers_)
            StepMaster(peer, now);
        for (Wave& wave : waves_)
            StepWave(wave, now);
        if (Finished())
            return false;
        SendStatusQuestions(now);
        if (!Settled(now) && !ChoiceMade(now))
            return true;
        if (!Ranked())
            return false;
        StartStatus();
        return true;
    }

    // Every master is done and every asked server has answered or had its time.
    bool Settled(Clock::time_point now) const
    {
        return std::all_of(peers_.begin(), peers_.end(), [](const MasterPeer& peer) { return peer.done; })
            && std::all_of(waves_.begin(), waves_.end(),
                [now](const Wave& wave) { return wave.unanswered == 0 || now >= wave.deadline; });
    }

    // The places of the servers that can answer, in their order, each at
    // its first place.
    static std::vector<std::size_t> Distinct(const std::vector<Endpoint>& servers)
    {
        std::vector<std::size_t> distinct;
        std::vector<std::uint64_t> seen;
        for (std::size_t i = 0; i < servers.size(); ++i) {
            const std::uint64_t key = EndpointKey(servers[i]);
            const auto place = std::ranges::lower_bound(seen, key);
            if (!CanAnswer(servers[i]) || (place != seen.end() && *place == key))
                continue;
            seen.insert(place, key);
            distinct.push_back(i);
        }
        return distinct;
    }

    // The plan's servers are the first asked, each at the place it was
    // first given; a server given twice is pinned when its first place is.
    void AskPlanServers()
    {
        const std::vector<std::size_t> places = Distinct(plan_.servers);
        std::vector<Endpoint> servers;
        servers.reserve(places.size());
        for (std::size_t place : places)
            servers.push_back(plan_.servers[place]);
        AddListed(servers, kMaxAskedServers);
        if (waves_.empty())
            return;
        for (std::size_t i = 0; i < places.size(); ++i) {
            serverPeers_[i].askedAs = places[i];
            serverPeers_[i].pinned = places[i] < plan_.pinnedCount;
            waves_.front().unansweredPinned += serverPeers_[i].pinned;
        }
    }

    // One peer for each distinct address, in the order of the masters.
    void StartMasters()
    {
        const auto start = Clock::now();
        std::size_t count = 0;
        for (const auto& addresses : plan_.masters)
            count += addresses ? addresses->size() : 0;
        peers_.reserve(count);
        for (const auto& addresses : plan_.masters) {
            if (!addresses)
                continue;
            for (const SocketAddressAny& address : *addresses) {
                if (std::any_of(peers_.begin(), peers_.end(), [&](const MasterPeer& peer) { return peer.address == address; }))
                    continue;
                MasterPeer& peer = peers_.emplace_back();
                peer.address = address;
                const bool v6 = address.Family() == AF_INET6;
                peer.collector = ServerListCollector(
                    v6 ? ServerListCollector::Answers::PlainAndExtended : ServerListCollector::Answers::Plain, kMaxKeptServers);
                peer.start = start;
                peer.answerDeadline = std::min(start + kMasterTime, plan_.deadline);
                peer.deadline = start;
                peer.socket.Open(address.Family());
                if (!peer.socket.Valid() || ::connect(peer.socket.Fd(), address.Get(), address.length) != 0)
                    Finish(peer, LOBBYDIR_ERROR_NETWORK);
                // Each query leaves before the next socket is made, so
                // that the masters' round trips overlap the making.
                StepMaster(peer, Clock::now());
            }
        }
        // What the getinfos need is made once the queries are out, while
        // the masters' answers are on their way, so that it delays neither
        // a query nor the getinfos.
        if (std::ranges::any_of(peers_, [](const MasterPeer& peer) { return peer.sends > 0; }))
            OpenServerSocket();
    }

    // Over IPv6 both list queries go out, so that a master that knows
    // only one of them still answers; over IPv4 getservers, which every
    // master answers with the IPv4 servers.
    bool SendQueries(const MasterPeer& peer)
    {
        if (peer.address.Family() == AF_INET6
            && ::send(peer.socket.Fd(), extendedQuery_.data(), extendedQuery_.size(), 0) < 0)
            return false;
        return ::send(peer.socket.Fd(), plainQuery_.data(), plainQuery_.size(), 0) >= 0;
    }

    void StepMaster(MasterPeer& peer, Clock::time_point now)
    {
        if (peer.done)
            return;
        if (peer.answered) {
            if (now >= peer.deadline)
                Finish(peer, 0);
            return;
        }
        if (now < peer.deadline)
            return;
        if (peer.sends == kSendsPerPeer || now >= peer.answerDeadline) {
            Finish(peer, LOBBYDIR_ERROR_TIMEOUT);
            return;
        }
        if (!SendQueries(peer)) {
            Finish(peer, SocketErrorCode(errno));
            return;
        }
        peer.deadline = SendTime(peer.start, peer.answerDeadline, kMasterSpacingDivisor, ++peer.sends);
    }

    void OpenServerSocket()
    {
        serverSocket_.Open(AF_INET);
        if (serverSocket_.Valid())
            ::setsockopt(serverSocket_.Fd(), SOL_SOCKET, SO_RCVBUF, &kServerSocketBuffer, sizeof kServerSocketBuffer);
        random_.Refill();
    }

    // Reads what a master has sent until nothing is waiting, the wait for
    // its list is over, or a burst has been read, so that a flood can hold
    // neither the refresh nor the other sockets here.
    void ReadMaster(MasterPeer& peer)
    {
        for (int read = 0; read < kMasterDatagramsPerWake && !peer.done; ++read) {
            if (peer.answered && Clock::now() >= peer.deadline) {
                Finish(peer, 0);
                return;
            }
            const ssize_t received = ::recv(peer.socket.Fd(), buffer_.data(), buffer_.size(), 0);
            if (received < 0) {
                if (IsTransient(errno))
                    return;
                Finish(peer, peer.answered ? 0 : SocketErrorCode(errno));
                return;
            }
            const Bytes datagram(buffer_.data(), static_cast<std::size_t>(received));
            if (peer.collector.Add(datagram) != ServerListCollector::Outcome::Accepted)
                continue;
            peer.answered = true;
            peer.deadline = std::min(Clock::now() + kMasterExtension, plan_.deadline - kServerQueryTime);
            if (peer.collector.Complete())
                Finish(peer, 0);
        }
    }

    void Finish(MasterPeer& peer, std::int32_t status)
    {
        peer.done = true;
        peer.status = status;
        if (status != 0) {
            peer.socket.Close();
        } else {
            outcome_.unasked += peer.collector.Dropped();
            AddListed(peer.collector.Servers(), ShareOfRoom());
        }
        if (std::ranges::all_of(peers_, &MasterPeer::done))
            AskDeferred();
    }

    // The room a list that has just come may take: an equal share with
    // every master still to give one, so that a long list that comes first
    // leaves room for the others' servers.
    std::size_t ShareOfRoom() const
    {
        const auto waiting = static_cast<std::size_t>(std::ranges::count(peers_, false, &MasterPeer::done));
        return (kMaxAskedServers - servers_.size()) / (waiting + 1);
    }

    // Once no master is left to list, the room the shares kept asks an even
    // spread of the servers they left out.
    void AskDeferred()
    {
        const std::size_t room = kMaxAskedServers - servers_.size();
        if (deferred_.empty() || room == 0)
            return;
        std::vector<Endpoint> deferred = std::move(deferred_);
        deferred_.clear();
        AddWave(SpreadOf(deferred, room));
    }

    // `servers` when they fit in `room`, else an even spread of `room` of them.
    static std::vector<Endpoint> SpreadOf(const std::vector<Endpoint>& servers, std::size_t room)
    {
        if (servers.size() <= room)
            return servers;
        std::vector<Endpoint> spread;
        spread.reserve(room);
        for (std::size_t index : SpreadIndexes(servers.size(), room, RandomOffset()))
            spread.push_back(servers[index]);
        return spread;
    }

    // Takes the servers of a list (which holds each once) that no earlier
    // list or the plan named, and asks them, or an even spread of `share`
    // of them; the others wait for the room the masters still listing leave.
    void AddListed(const std::vector<Endpoint>& servers, std::size_t share)
    {
        std::vector<Endpoint> fresh;
        fresh.reserve(servers.size());
        const std::size_t middle = listedKeys_.size();
        for (const Endpoint& server : servers) {
            const std::uint64_t key = EndpointKey(server);
            if (std::binary_search(listedKeys_.begin(), listedKeys_.begin() + static_cast<std::ptrdiff_t>(middle), key))
                continue;
            fresh.push_back(server);
            listedKeys_.push_back(key);
        }
        std::sort(listedKeys_.begin() + static_cast<std::ptrdiff_t>(middle), listedKeys_.end());
        std::inplace_merge(listedKeys_.begin(), listedKeys_.begin() + static_cast<std::ptrdiff_t>(middle), listedKeys_.end());
        outcome_.listed += fresh.size();
        if (fresh.size() <= share) {
            AddWave(fresh);
            return;
        }
        const auto picked = SpreadIndexes(fresh.size(), share, RandomOffset());
        std::vector<Endpoint> asked;
        asked.reserve(share);
        for (std::size_t i = 0, next = 0; i < fresh.size(); ++i) {
            if (next < picked.size() && picked[next] == i) {
                asked.push_back(fresh[i]);
                ++next;
            } else
                deferred_.push_back(fresh[i]);
        }
        AddWave(asked);
    }

    static std::uint64_t RandomOffset()
    {
        std::array<std::uint8_t, sizeof(std::uint64_t)> bytes;
        FillRandom(bytes);
        std::uint64_t offset = 0;
        for (std::uint8_t byte : bytes)
            offset = offset << 8 | byte;
        return offset;
    }

    void AddWave(const std::vector<Endpoint>& servers)
    {
        if (servers.empty())
            return;
        if (!serverSocket_.Valid()) {
            outcome_.failure = LOBBYDIR_ERROR_NETWORK;
            return;
        }
        Wave& wave = waves_.emplace_back();
        wave.first = servers_.size();
        wave.last = wave.first + servers.size();
        wave.unanswered = servers.size();
        wave.start = Clock::now();
        wave.deadline = std::min(wave.start + kServerQueryTime, plan_.deadline);
        wave.nextSend = wave.start;
        const std::size_t middle = index_.size();
        index_.reserve(middle + servers.size());
        servers_.reserve(servers_.size() + servers.size());
        serverPeers_.reserve(serverPeers_.size() + servers.size());
        for (const Endpoint& server : servers) {
            index_.push_back({EndpointKey(server), servers_.size()});
            servers_.push_back(server);
            serverPeers_.emplace_back().wave = waves_.size() - 1;
        }
        std::sort(index_.begin() + static_cast<std::ptrdiff_t>(middle), index_.end());
        std::inplace_merge(index_.begin(), index_.begin() + static_cast<std::ptrdiff_t>(middle), index_.end());
    }

    // Begins the wave's next send when it is due, and goes on with the send
    // under way as far as the window lets it: a getinfo to each server not
    // yet answered, each with a challenge of its own, so that no listed
    // server can answer for another and an answer tells which send it
    // answers. Nothing is sent once the wave's time has passed.
    void StepWave(Wave& wave, Clock::time_point now)
    {
        if (!wave.Live(now))
            return;
        if (!wave.sending) {
            if (wave.sends == kSendsPerPeer || now < wave.nextSend)
                return;
            wave.sending = true;
            wave.cursor = wave.first;
            wave.nextSend = SendTime(wave.start, wave.deadline, kServerSpacingDivisor, ++wave.sends);
            // The sockets of the masters that are done close while the
            // servers' answers are on their way.
            if (wave.sends == 1)
                CloseDoneMasters();
        }
        SendWithinWindow(wave, now);
    }

    void SendWithinWindow(Wave& wave, Clock::time_point now)
    {
        ExpireWindow(now);
        batch_.clear();
        sentTo_.clear();
        for (; wave.cursor < wave.last && windowed_ < kSendWindow; ++wave.cursor) {
            ServerPeer& peer = serverPeers_[wave.cursor];
            if (peer.answered)
                continue;
            peer.challenges[peer.sends] = MakeChallenge(random_.TakeChallengeBytes());
            batch_.push_back({BuildInfoQuery(peer.challenges[peer.sends]), SocketAddress(servers_[wave.cursor])});
            sentTo_.push_back(wave.cursor);
            if (peer.windowed < 0)
                ++windowed_;
            peer.windowed = peer.sends;
        }
        wave.sending = wave.cursor < wave.last;
        if (batch_.empty())
            return;
        const auto sentAt = Clock::now();
        SendAll(serverSocket_.Fd(), batch_);
        wave.lastSentAt = sentAt;
        for (std::size_t i : sentTo_) {
            ServerPeer& peer = serverPeers_[i];
            window_.push_back({i, peer.sends, sentAt});
            peer.sentAt[peer.sends++] = sentAt;
        }
    }

    // Frees the places of the getinfos that have been out for the hold time.
    void ExpireWindow(Clock::time_point now)
    {
        while (!window_.empty()) {
            const InFlight& oldest = window_.front();
            ServerPeer& peer = serverPeers_[oldest.server];
            const bool holds = peer.windowed == oldest.send;
            if (holds && now < oldest.sentAt + kWindowHold)
                return;
            if (holds)
                LeaveWindow(peer);
            window_.pop_front();
        }
    }

    void LeaveWindow(ServerPeer& peer)
    {
        if (peer.windowed < 0)
            return;
        peer.windowed = -1;
        --windowed_;
    }

    void CloseDoneMasters()
    {
        for (MasterPeer& peer : peers_) {
            if (peer.done)
                peer.socket.Close();
        }
    }

    // The next time something is due: a master's send or end, the next
    // send of a live wave, a place in the window for the send under way, or
    // the end of a live wave. A wave that is over adds nothing, so no past
    // time can make the wait return at once again and again.
    Clock::time_point NextWake(Clock::time_point now) const
    {
        auto wake = NextStatusWake(now);
        if (phase_ == Phase::Status)
            return wake;
        if (Ranked() && settleEnd_)
            wake = std::min(wake, ChoiceWake(now));
        for (const MasterPeer& peer : peers_) {
            if (!peer.done)
                wake = std::min(wake, peer.deadline);
        }
        for (const Wave& wave : waves_) {
            if (!wave.Live(now))
                continue;
            if (wave.sending)
                wake = std::min(wake, windowed_ < kSendWindow ? now : window_.front().sentAt + kWindowHold);
            else
                wake = std::min(wake, wave.sends < kSendsPerPeer ? wave.nextSend : wave.deadline);
        }
        return wake;
    }

    // Waits for a datagram or the next thing to do, and reads what came.
    bool WaitAndRead(Clock::time_point now)
    {
        watched_.clear();
        watchedPeers_.clear();
        for (std::size_t i = 0; i < peers_.size() && phase_ == Phase::Collecting; ++i) {
            if (!peers_[i].done) {
                watched_.push_back({peers_[i].socket.Fd(), POLLIN, 0});
                watchedPeers_.push_back(i);
            }
        }
        if (!waves_.empty())
            watched_.push_back({serverSocket_.Fd(), POLLIN, 0});
        const Wait wait = WaitReadable(watched_, NextWake(now));
        if (wait == Wait::Failed)
            return false;
        if (wait == Wait::TimedOut)
            return true;
        for (std::size_t i = 0; i < watchedPeers_.size(); ++i) {
            if (watched_[i].revents)
                ReadMaster(peers_[watchedPeers_[i]]);
        }
        if (!waves_.empty() && watched_.back().revents)
            ReceiveAnswers();
        return true;
    }

    // Reads the datagrams that are waiting, writing those that answer and
    // taking the status answers, until none is left, enough answers are
    // in, or the deadline has passed; one wait serves a whole burst of
    // answers. Once the choice is made, only status answers are taken.
    void ReceiveAnswers()
    {
        while ((Ranked() || answers_ < plan_.capacity) && Clock::now() < plan_.deadline) {
            sockaddr_in source{};
            socklen_t sourceLength = sizeof source;
            const ssize_t received = ::recvfrom(serverSocket_.Fd(), buffer_.data(), buffer_.size(), 0,
                reinterpret_cast<sockaddr*>(&source), &sourceLength);
            if (received < 0)
                return;
            if (source.sin_family != AF_INET)
                continue;
            const Bytes datagram(buffer_.data(), static_cast<std::size_t>(received));
            if (phase_ == Phase::Collecting) {
                if (auto answer = Match(source, datagram)) {
                    Take(std::move(*answer));
                    continue;
                }
            }
            if (Ranked())
                TakeStatus(source, datagram);
        }
    }

    // Hands an answer on at once, or keeps it for the choice.
    void Take(Answer answer)
    {
        ++answers_;
        if (!Ranked()) {
            sink_.Write(servers_[answer.server], answer.info, answer.roundTripMs);
            return;
        }
        ServerPeer& peer = serverPeers_[answer.server];
        waves_[peer.wave].unansweredPinned -= peer.pinned;
        collected_.push_back(std::move(answer));
        if (answers_ == plan_.capacity) {
            settleEnd_ = Clock::now() + kSettleTime;
            HastenSecondSends();
        }
        KeepAmongBest(collected_.size() - 1);
    }

    // Once the capacity is filled, a server nearer than the answers in that
    // has not answered has lost its getinfo or its answer: each wave asked
    // once is asked again at once rather than at its fixed time, so that a
    // lost answer of a server that ranks among the chosen comes before the
    // choice is made.
    void HastenSecondSends()
    {
        const auto now = Clock::now();
        for (Wave& wave : waves_) {
            if (wave.sends == 1)
                wave.nextSend = std::min(wave.nextSend, now);
        }
    }

    // How many of the best so far are asked getstatus ahead of the choice.
    std::size_t BestCount() const { return std::min(plan_.capacity, kStatusAsked); }

    // Puts an answer among the best so far when it ranks there, and asks
    // it getstatus at once while the questions asked ahead are within their
    // bound; the answer it pushes out is no longer waited for.
    void KeepAmongBest(std::size_t answer)
    {
        const BestKey key{GroupOf(RankedOf(collected_[answer])), collected_[answer].roundTripMs, answer};
        const auto place = std::ranges::upper_bound(best_, key);
        if (place - best_.begin() >= static_cast<std::ptrdiff_t>(BestCount()))
            return;
        best_.insert(place, key);
        if (best_.size() > BestCount()) {
            if (const auto pushedOut = collected_[best_.back().answer].statusPeer)
                statusPeers_[*pushedOut].wanted = false;
            best_.pop_back();
        }
        if (statusPeers_.size() < kStatusAskedAhead)
            AskStatus(answer, Clock::now());
    }

    // Plans a server's getstatus from `start`, each with a challenge of its
    // own when it goes, and waits for it about twice its round trip.
    void AskStatus(std::size_t answer, Clock::time_point start)
    {
        collected_[answer].statusPeer = statusPeers_.size();
        StatusPeer& peer = statusPeers_.emplace_back();
        peer.answer = answer;
        const auto roundTrip = std::chrono::milliseconds(collected_[answer].roundTripMs);
        peer.sendAt = {start, start + roundTrip + kStatusResendMargin};
        peer.deadline = std::min(start + 2 * roundTrip + kStatusWaitMargin, plan_.deadline);
    }

    RankedServer RankedOf(const Answer& answer) const
    {
        return {.pinned = serverPeers_[answer.server].pinned, .players = answer.info.clients,
            .maxPlayers = answer.info.maxClients, .roundTripMs = answer.roundTripMs};
    }

    std::vector<RankedServer> RankedAnswers() const
    {
        std::vector<RankedServer> ranked;
        ranked.reserve(collected_.size());
        for (const Answer& answer : collected_)
            ranked.push_back(RankedOf(answer));
        return ranked;
    }

    // The answers in the order of the choice, the first `capacity` of them.
    std::vector<std::size_t> Chosen() const
    {
        std::vector<std::size_t> order = RankOrder(RankedAnswers());
        order.resize(std::min(order.size(), plan_.capacity));
        return order;
    }

    // The choice is made once the capacity is filled and either the
    // settling time has passed or no answer still to come can rank before
    // the last one chosen: each live wave's servers are of a group after
    // it, or of its group and out for longer than its round trip (an answer
    // later than that is farther).
    bool ChoiceMade(Clock::time_point now) const
    {
        if (!Ranked() || !settleEnd_)
            return false;
        if (now >= *settleEnd_)
            return true;
        return ChoiceWake(now) <= now;
    }

    // When the answers still to come can no longer rank before the last one
    // chosen: at once when none can; the end of the settling time when a
    // live wave may hold a server of a group before it; else once each live
    // wave's latest getinfo has been out longer than the last chosen's round
    // trip. A master still listing does not hold the choice: a silent one
    // would hold every refresh for the settling time, so it is reported as
    // not waited for, as when the records fill first.
    Clock::time_point ChoiceWake(Clock::time_point now) const
    {
        const RankedServer last = LastChosen();
        const RankGroup lastGroup = GroupOf(last);
        const auto lastRoundTrip = std::chrono::milliseconds(last.roundTripMs + 1);
        auto wake = now;
        for (const Wave& wave : waves_) {
            if (!wave.Live(now))
                continue;
            const RankGroup best = wave.unansweredPinned ? RankGroup::Pinned : RankGroup::Playing;
            if (best < lastGroup || (best == lastGroup && (wave.sending || wave.sends == 0)))
                return *settleEnd_;
            if (best == lastGroup)
                wake = std::max(wake, wave.lastSentAt + lastRoundTrip);
        }
        return std::min(wake, *settleEnd_);
    }

    // The answer that ranks `capacity`-th.
    RankedServer LastChosen() const
    {
        std::vector<RankedServer> ranked = RankedAnswers();
        const auto key = [](const RankedServer& server) { return std::tuple(GroupOf(server), server.roundTripMs); };
        const auto last = ranked.begin() + static_cast<std::ptrdiff_t>(plan_.capacity - 1);
        std::nth_element(ranked.begin(), last, ranked.end(), [&](const RankedServer& a, const RankedServer& b) { return key(a) < key(b); });
        return *last;
    }

    // Once the choice is made, only the first kStatusAsked chosen servers
    // are waited for; those not asked ahead are asked now. The list waits
    // for the last of their status answers, or for its time to pass, but no
    // longer than a question asked now takes to the farthest of them and
    // back: most were asked ahead, and a lost status costs that server its
    // players' names, not the whole list the time of a second question.
    // Each status still has the wait margin from its first question, so
    // that a server that answers slowly from near by is still waited for.
    void StartStatus()
    {
        phase_ = Phase::Status;
        chosen_ = Chosen();
        for (StatusPeer& peer : statusPeers_)
            peer.wanted = false;
        const auto start = Clock::now();
        const std::size_t waited = std::min(chosen_.size(), kStatusAsked);
        std::uint32_t farthest = 0;
        for (std::size_t i = 0; i < waited; ++i) {
            Answer& answer = collected_[chosen_[i]];
            farthest = std::max(farthest, answer.roundTripMs);
            if (!answer.statusPeer)
                AskStatus(chosen_[i], start);
            statusPeers_[*answer.statusPeer].wanted = true;
        }
        const auto waitEnd = start + std::chrono::milliseconds(farthest) + kStatusResendMargin;
        for (StatusPeer& peer : statusPeers_)
            peer.deadline = std::min(peer.deadline, std::max(waitEnd, peer.sendAt[0] + kStatusWaitMargin));
        SendStatusQuestions(start);
    }

    // Sends each status question of a wanted server that is due.
    void SendStatusQuestions(Clock::time_point now)
    {
        batch_.clear();
        for (StatusPeer& peer : statusPeers_) {
            if (!peer.Sending(now) || now < peer.sendAt[peer.sends])
                continue;
            peer.challenges[peer.sends] = MakeChallenge(random_.TakeChallengeBytes());
            batch_.push_back({BuildStatusQuery(peer.challenges[peer.sends]),
                SocketAddress(servers_[collected_[peer.answer].server])});
            ++peer.sends;
        }
        if (!batch_.empty())
            SendAll(serverSocket_.Fd(), batch_);
    }

    // Sends what is due; false once every chosen server waited for has
    // answered or had its time.
    bool StepStatus(Clock::time_point now)
    {
        SendStatusQuestions(now);
        if (std::ranges::none_of(statusPeers_, [now](const StatusPeer& peer) { return peer.Awaited(now); })) {
            phase_ = Phase::Done;
            return false;
        }
        return true;
    }

    // The next status question due; once the choice is made, also the end
    // of the wait for each chosen server's answer. A question or wait that
    // is over adds nothing.
    Clock::time_point NextStatusWake(Clock::time_point now) const
    {
        auto wake = plan_.deadline;
        for (const StatusPeer& peer : statusPeers_) {
            if (peer.Sending(now))
                wake = std::min(wake, peer.sendAt[peer.sends]);
            else if (phase_ == Phase::Status && peer.Awaited(now))
                wake = std::min(wake, peer.deadline);
        }
        return wake;
    }

    // Takes a status answer: only from a server asked getstatus, with a
    // challenge sent to it, and once.
    void TakeStatus(const sockaddr_in& source, Bytes datagram)
    {
        const Endpoint from = EndpointOf(source);
        const auto peer = std::ranges::find_if(statusPeers_,
            [&](const StatusPeer& p) { return !p.status && servers_[collected_[p.answer].server] == from; });
        if (peer == statusPeers_.end())
            return;
        for (int send = 0; send < peer->sends && !peer->status; ++send)
            peer->status = ParseStatusResponse(datagram, peer->challenges[send]);
    }

    // The chosen answers in the order chosen, each with what the refresh
    // learnt of it.
    void WriteChosen()
    {
        if (phase_ == Phase::Collecting)
            chosen_ = Chosen();
        for (std::size_t i = 0; i < chosen_.size(); ++i) {
            const Answer& answer = collected_[chosen_[i]];
            const ServerPeer& peer = serverPeers_[answer.server];
            sink_.Write(servers_[answer.server], answer.info, answer.roundTripMs);
            ChosenDetail detail{.askedAs = peer.askedAs, .group = GroupOf(RankedOf(answer)), .status = std::nullopt};
            if (i < kStatusAsked && answer.statusPeer)
                detail.status = std::move(statusPeers_[*answer.statusPeer].status);
            sink_.Describe(detail);
        }
        written_ = chosen_.size();
    }

    // The answer in `datagram` from `source`, or nothing when it does not
    // answer our question: an unknown source, a server that has already
    // answered, not an infoResponse, or a challenge not sent to that server.
    // The round trip counts from the send that was answered.
    std::optional<Answer> Match(const sockaddr_in& source, Bytes datagram)
    {
        const std::uint64_t key = EndpointKey(EndpointOf(source));
        const auto found = std::ranges::lower_bound(index_, key, {}, &IndexEntry::first);
        if (found == index_.end() || found->first != key || serverPeers_[found->second].answered)
            return std::nullopt;
        ServerPeer& peer = serverPeers_[found->second];
        for (int send = 0; send < peer.sends; ++send) {
            auto info = ParseInfoResponse(datagram, peer.challenges[send]);
            if (!info)
                continue;
            peer.answered = true;
            LeaveWindow(peer);
            --waves_[peer.wave].unanswered;
            const auto elapsed = std::chrono::round<std::chrono::milliseconds>(Clock::now() - peer.sentAt[send]);
            return Answer{found->second, std::move(*info),
                static_cast<std::uint32_t>(std::clamp<long long>(elapsed.count(), 0, 0xFFFF)), std::nullopt};
        }
        return std::nullopt;
    }

    // A master still listing when the refresh ended gave what it gave; one
    // whose list had not come when the answers wanted were all in was not
    // waited for; else its time ran out.
    std::int32_t UnfinishedStatus(const MasterPeer& peer) const
    {
        if (peer.answered)
            return 0;
        return answers_ >= plan_.capacity ? LOBBYDIR_ERROR_NOT_WAITED : LOBBYDIR_ERROR_TIMEOUT;
    }

    RefreshOutcome Outcome()
    {
        for (const auto& addresses : plan_.masters) {
            MasterOutcome& master = outcome_.masters.emplace_back();
            if (!addresses)
                continue;
            std::vector<std::uint64_t> keys;
            for (const SocketAddressAny& address : *addresses) {
                const MasterPeer& peer = *std::ranges::find(peers_, address, &MasterPeer::address);
                const std::int32_t status = peer.done ? peer.status : UnfinishedStatus(peer);
                master.addresses.push_back({address, status, status == 0 ? peer.collector.Servers().size() : 0});
                if (status != 0)
                    continue;
                for (const Endpoint& server : peer.collector.Servers())
                    keys.push_back(EndpointKey(server));
            }
            std::ranges::sort(keys);
            master.servers = static_cast<std::size_t>(std::unique(keys.begin(), keys.end()) - keys.begin());
            const bool listed = std::ranges::any_of(master.addresses, [](const AddressOutcome& a) { return a.status == 0; });
            master.status = listed ? 0 : master.addresses.empty() ? LOBBYDIR_ERROR_RESOLVE : master.addresses.front().status;
        }
        outcome_.asked = servers_.size();
        outcome_.unasked += outcome_.listed - outcome_.asked;
        outcome_.answered = answers_;
        outcome_.written = Ranked() ? written_ : answers_;
        return std::move(outcome_);
    }

    const RefreshPlan& plan_;
    AnswerSink& sink_;
    RefreshOutcome outcome_;
    Buffer buffer_;
    RandomPool random_;
    std::string plainQuery_;
    std::string extendedQuery_;
    std::vector<MasterPeer> peers_;
    Socket serverSocket_;
    // The keys of every listed server, sorted; the asked ones with their
    // place, sorted by key: one allocation each, where a hash map makes one a server.
    std::vector<std::uint64_t> listedKeys_;
    std::vector<IndexEntry> index_;
    std::vector<Endpoint> servers_;
    std::vector<ServerPeer> serverPeers_;
    std::vector<Wave> waves_;
    std::vector<Endpoint> deferred_;  // listed, left for the room of masters still listing
    std::deque<InFlight> window_;
    std::size_t windowed_ = 0;        // getinfos that hold a place in the window
    std::size_t answers_ = 0;
    std::size_t written_ = 0;         // results of a ranked refresh
    Phase phase_ = Phase::Collecting;
    // A ranked refresh's answers, in the order they came; the best so far,
    // in the order of the choice; the choice among them; the end of the
    // settling time once the capacity is filled; the status questions.
    std::vector<Answer> collected_;
    std::vector<BestKey> best_;
    std::vector<std::size_t> chosen_;
    std::optional<Clock::time_point> settleEnd_;
    std::vector<StatusPeer> statusPeers_;
    std::vector<Outgoing> batch_;
    std::vector<std::size_t> sentTo_;
    std::vector<pollfd> watched_;
    std::vector<std::size_t> watchedPeers_;
};

}  // namespace

std::vector<std::size_t> SpreadIndexes(std::size_t size, std::size_t count, std::uint64_t offset)
{
    std::vector<std::size_t> indexes;
    indexes.reserve(count);
    const std::size_t shift = static_cast<std::size_t>(offset % size);
    for (std::size_t k = 0; k < count; ++k)
        indexes.push_back((k * size + shift) / count);
    return indexes;
}

RefreshOutcome Refresh(const RefreshPlan& plan, AnswerSink& sink)
{
    return Refresher(plan, sink).Run();
}

}  // namespace lobbydir
