// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "tools/emulator.h"

#include "tools/emu_commands.h"
#include "tools/master_server.h"

#include <arpa/inet.h>
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <set>
#include <utility>

namespace emu {
namespace {

using lobbydir::Endpoint;
using lobbydir::EndpointOf;
using lobbydir::SocketAddress;
using namespace std::chrono_literals;

constexpr auto kHeartbeatInterval = 300s;
// Until its master has challenged it, a server repeats its heartbeat, so a
// heartbeat lost in a crowded receive queue costs a second, not 300.
constexpr auto kUnansweredHeartbeatInterval = 1s;
// Heartbeats are sent in small batches between reads, so that hundreds of
// servers starting at once do not overflow the master's receive queue.
constexpr int kHeartbeatsPerWake = 32;
// 4 << 20 is 4 MiB. The kernel may grant less than is asked for.
constexpr int kMasterReceiveBuffer = 4 << 20;
// The longest sleep of the loop, so expiry in the master and the ready check run about once a
// second even without traffic.
constexpr auto kIdleWake = 1s;
// A datagram longer than the read limit is cut to it by recvfrom, and the remainder is lost.
constexpr std::size_t kMasterReadLimit = 2048;
constexpr std::size_t kServerReadLimit = 2048;
// The cap keeps one busy socket from holding up the others. What is left in its queue makes the
// next poll return at once.
constexpr int kDatagramsPerWake = 64;

// Sole owner of a descriptor, closed on destruction; -1 stands for none. Declaring the move
// operations removes the copies, so no descriptor can be closed twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        // The old descriptor moves into `other` and is closed when that object dies.
        std::swap(fd_, other.fd_);
        return *this;
    }
    int Get() const { return fd_; }

private:
    int fd_;
};

std::string EndpointText(const Endpoint& endpoint)
{
    return lobbydir::EndpointAddressText(endpoint) + ":" + std::to_string(endpoint.port);
}

struct BoundSocket {
    FileDescriptor fd;
    Endpoint local;
};

// Opens a non-blocking UDP socket and reads its address back with getsockname, so that `local`
// holds the real port when port 0 was wanted. On failure `error` is filled and the descriptor
// closes with `fd`.
std::optional<BoundSocket> Bind(const Endpoint& wanted, std::string& error)
{
    FileDescriptor fd(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    sockaddr_in address = SocketAddress(wanted);
    socklen_t length = sizeof address;
    if (fd.Get() < 0 || ::bind(fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::getsockname(fd.Get(), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        error = "cannot bind " + EndpointText(wanted) + ": " + std::strerror(errno);
        return std::nullopt;
    }
    return BoundSocket{std::move(fd), EndpointOf(address)};
}

// Where a datagram goes: an IPv4 endpoint, or the IPv6 client it answers.
struct Destination {
    // Large enough for either address family; `length` tells sendto how much of it is in use.
    sockaddr_storage address{};
    socklen_t length = 0;
};

Destination DestinationOf(const Endpoint& to)
{
    Destination destination;
    const sockaddr_in address = SocketAddress(to);
    std::memcpy(&destination.address, &address, sizeof address);
    destination.length = sizeof address;
    return destination;
}

void SendTo(int fd, const Destination& to, std::string_view bytes)
{
    ::sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to.address), to.length);
}

void SendTo(int fd, const Endpoint& to, std::string_view bytes)
{
    SendTo(fd, DestinationOf(to), bytes);
}

struct Received {
    Endpoint from;
    std::string bytes;
};

// Returns nullopt on any receive error, which includes an empty queue on these non-blocking
// sockets; the read loops end on that. A datagram of zero bytes is still returned, with empty
// `bytes`.
std::optional<Received> ReceiveFrom(int fd, std::size_t limit)
{
    std::string buffer(limit, '\0');
    sockaddr_in source{};
    socklen_t length = sizeof source;
    const ssize_t size = ::recvfrom(fd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&source), &length);
    if (size < 0)
        return std::nullopt;
    buffer.resize(static_cast<std::size_t>(size));
    return Received{EndpointOf(source), std::move(buffer)};
}

lobbydir::Bytes AsBytes(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// SIGTERM, SIGINT and SIGUSR1 arrive through a descriptor polled with the sockets.
std::optional<FileDescriptor> SignalDescriptor()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGUSR1);
    // The signals have to be blocked, or their default action would end the process instead of
    // leaving them to be read from the descriptor.
    if (sigprocmask(SIG_BLOCK, &signals, nullptr) != 0)
        return std::nullopt;
    FileDescriptor fd(signalfd(-1, &signals, SFD_NONBLOCK | SFD_CLOEXEC));
    if (fd.Get() < 0)
        return std::nullopt;
    return fd;
}

struct RunningServer {
    GameServerConfig config;
    BoundSocket socket;
    // Set once the server has answered a datagram from its master, and not cleared afterwards. It
    // selects the heartbeat interval and is needed for the ready report.
    bool answeredMaster = false;
    // A default time_point lies in the past, which makes the heartbeat due at the next pass.
    Clock::time_point nextHeartbeat;
};

// `fd` is borrowed from a socket that the Emulator holds, so those sockets must stay open while
// answers are queued.
struct DelayedAnswer {
    Clock::time_point due;
    int fd;
    Destination to;
    std::string bytes;
};

// The master's socket on [::1]: clients there can only ask for the list.
std::optional<FileDescriptor> BindIPv6Loopback(std::uint16_t port, std::uint16_t& bound, std::string& error)
{
    FileDescriptor fd(::socket(AF_INET6, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_addr = in6addr_loopback;
    address.sin6_port = htons(port);
    socklen_t length = sizeof address;
    if (fd.Get() < 0 || ::bind(fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::getsockname(fd.Get(), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        error = "cannot bind [::1]:" + std::to_string(port) + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // `bound` is written only on success, and holds the port the system chose if `port` was 0.
    bound = ntohs(address.sin6_port);
    return fd;
}

// Runs an optional master and any number of game servers in a single thread. Start binds the
// sockets and must succeed before Run, which sends what is due, polls all descriptors and passes
// each readable one to its handler. Handlers answer at once or queue in delayed_, and heartbeats
// follow each server's nextHeartbeat; NextWake turns both into the poll timeout.
class Emulator {
public:
    explicit Emulator(const EmulatorOptions& options) : options_(options), random_(options.seed), loss_(options.loss) {}

    bool Start(std::string& error);
    void Run();

private:
    void OnSignal(bool& stop);
    void OnMasterReadable(Clock::time_point now);
    void OnIPv6MasterReadable(Clock::time_point now);
    void OnServerReadable(RunningServer& server, Clock::time_point now);
    void OnCommandsReadable();
    void RunCommand(std::string_view line);
    void SendDueMessages(Clock::time_point now);
    void ReportWhenReady();
    bool Ready() const;
    Clock::time_point NextWake(Clock::time_point now) const;
    void LogDatagram(const char* who, const Received& received) const;
    bool IsOwnServer(const Endpoint& endpoint) const;
    bool Lost();
    void SendToClient(int fd, const Destination& to, std::string bytes, std::chrono::milliseconds delay, Clock::time_point now);

    // Held by reference, so the options must outlive the emulator.
    const EmulatorOptions& options_;
    std::optional<FileDescriptor> signals_;
    std::optional<BoundSocket> masterSocket_;
    std::optional<FileDescriptor> masterIPv6Socket_;
    std::unique_ptr<MasterServer> master_;
    // The master that the servers register with. A datagram from exactly this address and port
    // counts as coming from the master.
    Endpoint heartbeatTarget_;
    std::vector<RunningServer> servers_;
    std::vector<DelayedAnswer> delayed_;
    // Keys of our servers' bound endpoints, by which the master's socket tells registration
    // traffic from clients.
    std::set<std::uint64_t> ownServers_;
    // Seeded from the options, so the same seed and the same order of draws give the same losses.
    std::mt19937 random_;
    std::bernoulli_distribution loss_;
    bool reported_ = false;
    bool readCommands_ = false;
    std::string commandText_;
};

// The order matters: signals are blocked first so that one arriving during startup waits for Run,
// and the master is bound before the servers so that its port is known as the heartbeat target. On
// false, `error` says why.
bool Emulator::Start(std::string& error)
{
    signals_ = SignalDescriptor();
    if (!signals_) {
        error = "cannot take over the signals";
        return false;
    }
    // Flushes after each output, so a parent reading through a pipe sees every report line without
    // delay.
    std::cout << std::unitbuf;
    if (options_.listen) {
        masterSocket_ = Bind(*options_.listen, error);
        if (!masterSocket_)
            return false;
        ::setsockopt(masterSocket_->fd.Get(), SOL_SOCKET, SO_RCVBUF, &kMasterReceiveBuffer, sizeof kMasterReceiveBuffer);
        master_ = std::make_unique<MasterServer>(options_.acceptedGames, std::random_device{}(),
            options_.verbose ? &std::clog : nullptr, options_.listing);
        std::cout << "master " << EndpointText(masterSocket_->local) << '\n';
        if (options_.listenIPv6Port) {
            std::uint16_t port = 0;
            masterIPv6Socket_ = BindIPv6Loopback(*options_.listenIPv6Port, port, error);
            if (!masterIPv6Socket_)
                return false;
            std::cout << "master [::1]:" << port << '\n';
        }
        heartbeatTarget_ = masterSocket_->local;
        if (heartbeatTarget_.address == 0)
            heartbeatTarget_.address = 0x7F000001;
    }
    // An explicitly given master takes precedence over our own as the target, even when both are
    // set.
    if (options_.master)
        heartbeatTarget_ = *options_.master;
    readCommands_ = options_.commands;
    for (std::size_t i = 0; i < options_.servers.size(); ++i) {
        // `ports` is indexed in step with `servers` and must have at least as many entries.
        auto socket = Bind({options_.serverAddress, options_.ports[i]}, error);
        if (!socket)
            return false;
        servers_.push_back({options_.servers[i], std::move(*socket), false, Clock::time_point{}});
        // Taken after push_back, which may move the elements, and used only until the next one is
        // added.
        const RunningServer& server = servers_.back();
        ownServers_.insert(lobbydir::EndpointKey(server.socket.local));
        std::cout << "server " << EndpointText(server.socket.local) << ' ' << server.config.version << ' '
                  << server.config.hostname << '\n';
    }
    return true;
}

// Due messages and the ready check come before the poll, so nothing already due waits through a
// sleep. Returns after SIGTERM or SIGINT, or when poll fails for a reason other than an
// interruption.
void Emulator::Run()
{
    bool stop = false;
    while (!stop) {
        const auto now = Clock::now();
        SendDueMessages(now);
        if (master_)
            master_->Expire(now);
        ReportWhenReady();
        // The entries are pushed in the same order as they are checked after the poll. Optional
        // sockets are tested first in both places, so `next` advances only past entries that were
        // really added; a new descriptor needs both steps at the same position.
        std::vector<pollfd> watched{{signals_->Get(), POLLIN, 0}};
        if (masterSocket_)
            watched.push_back({masterSocket_->fd.Get(), POLLIN, 0});
        if (masterIPv6Socket_)
            watched.push_back({masterIPv6Socket_->Get(), POLLIN, 0});
        for (const RunningServer& server : servers_)
            watched.push_back({server.socket.fd.Get(), POLLIN, 0});
        // One copy of the flag serves both the push and the check, so the two agree within a pass.
        const bool commands = readCommands_;
        if (commands)
            watched.push_back({STDIN_FILENO, POLLIN, 0});
        // Rounded up, because 0.4 ms cut to 0 would make the loop spin until the time came. A wake
        // time already past gives a negative wait, which is raised to 0 below; poll would take a
        // negative timeout as endless.
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(NextWake(now) - Clock::now());
        if (::poll(watched.data(), watched.size(), static_cast<int>(std::max<long long>(wait.count(), 0))) < 0 && errno != EINTR)
            return;
        // Read again because the poll may have slept; delays and heartbeats set by the handlers
        // count from here.
        const auto woken = Clock::now();
        std::size_t next = 0;
        if (watched[next++].revents)
            OnSignal(stop);
        if (masterSocket_ && watched[next++].revents)
            OnMasterReadable(woken);
        if (masterIPv6Socket_ && watched[next++].revents)
            OnIPv6MasterReadable(woken);
        for (RunningServer& server : servers_) {
            if (watched[next++].revents)
                OnServerReadable(server, woken);
        }
        if (commands && watched[next++].revents)
            OnCommandsReadable();
    }
}

// Reads what standard input holds; at its end, commands are no longer read.
void Emulator::OnCommandsReadable()
{
    char chunk[4096];
    // One read per wake: poll has reported input, while a second read could block the whole loop
    // on a standard input that is in blocking mode.
    const ssize_t size = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (size < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (size <= 0) {
        readCommands_ = false;
        return;
    }
    // A command may arrive in pieces. "ab" followed by "c\n" runs as "abc" once its line end is
    // there, and several lines in one chunk run in order.
    commandText_.append(chunk, static_cast<std::size_t>(size));
    for (std::size_t end = commandText_.find('\n'); end != std::string::npos; end = commandText_.find('\n')) {
        // The view points into commandText_, so the line may be erased only after the command has
        // run.
        RunCommand(std::string_view(commandText_).substr(0, end));
        commandText_.erase(0, end + 1);
    }
}

// A server whose players change tells its master at once, as a game server
// does when it becomes empty, occupied or full.
void Emulator::RunCommand(std::string_view line)
{
    const auto command = ReadCommand(line);
    if (!command) {
        std::cerr << "zarvo-master-emu: unknown command: " << line << '\n';
        return;
    }
    // The first server with this hostname is taken if several share it.
    const auto server = std::find_if(servers_.begin(), servers_.end(),
        [&](const RunningServer& running) { return running.config.hostname == command->server; });
    if (server == servers_.end()) {
        std::cerr << "zarvo-master-emu: no server named " << command->server << '\n';
        return;
    }
    if (ApplyCommand(*command, server->config)) {
        SendTo(server->socket.fd.Get(), heartbeatTarget_, HeartbeatDatagram());
        // The heartbeat just sent replaces the scheduled one, so the interval starts anew.
        server->nextHeartbeat = Clock::now() + (server->answeredMaster ? kHeartbeatInterval : kUnansweredHeartbeatInterval);
    }
    // Printed whether or not a heartbeat was sent, so each command that finds its server gets an
    // answer line.
    std::cout << PlayersReport(server->config) << '\n';
}

void Emulator::OnSignal(bool& stop)
{
    signalfd_siginfo info;
    // Reads until the non-blocking descriptor is empty, as several signals may be waiting.
    while (::read(signals_->Get(), &info, sizeof info) == sizeof info) {
        if (info.ssi_signo == SIGUSR1) {
            // SIGUSR1 makes every server's heartbeat due at once; SendDueMessages still spreads
            // them over its batches.
            for (RunningServer& server : servers_)
                server.nextHeartbeat = Clock::time_point{};
        } else {
            stop = true;
        }
    }
}

void Emulator::OnMasterReadable(Clock::time_point now)
{
    for (int i = 0; i < kDatagramsPerWake; ++i) {
        const auto received = ReceiveFrom(masterSocket_->fd.Get(), kMasterReadLimit);
        if (!received)
            return;
        // Datagrams from our own servers skip both the loss and the delay, so an impaired link
        // does not disturb registration.
        const bool fromClient = !IsOwnServer(received->from);
        if (fromClient && Lost())
            continue;
        LogDatagram("master", *received);
        // A silent master still handles what it receives and keeps its state up to date; only the
        // answers are dropped.
        auto answers = master_->Handle(received->from, AsBytes(received->bytes), now);
        if (options_.masterSilent)
            continue;
        for (Datagram& answer : answers) {
            if (fromClient)
                SendToClient(masterSocket_->fd.Get(), DestinationOf(answer.to), std::move(answer.bytes), std::chrono::milliseconds(options_.masterDelayMs), now);
            else
                SendTo(masterSocket_->fd.Get(), answer.to, answer.bytes);
        }
    }
}

void Emulator::OnIPv6MasterReadable(Clock::time_point now)
{
    for (int i = 0; i < kDatagramsPerWake; ++i) {
        std::string buffer(kMasterReadLimit, '\0');
        Destination from;
        // recvfrom overwrites the length with the size of the sender's address, so it is set to
        // the full capacity before each call.
        from.length = sizeof from.address;
        const ssize_t size = ::recvfrom(masterIPv6Socket_->Get(), buffer.data(), buffer.size(), 0,
            reinterpret_cast<sockaddr*>(&from.address), &from.length);
        if (size < 0)
            return;
        buffer.resize(static_cast<std::size_t>(size));
        // No check for our own servers is needed here, since they are bound to IPv4 sockets.
        if (Lost())
            continue;
        if (options_.verbose)
            std::clog << "master: " << size << " bytes over IPv6" << std::endl;
        auto answers = master_->HandleListQueryOnly(AsBytes(buffer));
        if (options_.masterSilent)
            continue;
        for (std::string& answer : answers)
            SendToClient(masterIPv6Socket_->Get(), from, std::move(answer), std::chrono::milliseconds(options_.masterDelayMs), now);
    }
}

void Emulator::OnServerReadable(RunningServer& server, Clock::time_point now)
{
    for (int i = 0; i < kDatagramsPerWake; ++i) {
        const auto received = ReceiveFrom(server.socket.fd.Get(), kServerReadLimit);
        if (!received)
            return;
        const bool fromMaster = received->from == heartbeatTarget_;
        if (!fromMaster && Lost())
            continue;
        LogDatagram(server.config.hostname.c_str(), *received);
        auto answers = AnswerQuery(server.config, AsBytes(received->bytes));
        // A datagram that yields no answer ends here, so one from the master does not count as its
        // challenge.
        if (answers.empty())
            continue;
        if (fromMaster) {
            // Challenged once: the next heartbeat is the regular one.
            if (!server.answeredMaster)
                server.nextHeartbeat = now + kHeartbeatInterval;
            // Marks the server as known to its master. Later challenges are answered too, but
            // leave the heartbeat schedule alone.
            server.answeredMaster = true;
            for (const std::string& answer : answers)
                SendTo(server.socket.fd.Get(), received->from, answer);
        } else if (!server.config.silent) {
            // `silent` and `slowMs` touch clients only; the master was answered above without
            // either.
            for (std::string& answer : answers)
                SendToClient(server.socket.fd.Get(), DestinationOf(received->from), std::move(answer), std::chrono::milliseconds(server.config.slowMs), now);
        }
    }
}

// An answer to a client crosses the impaired link: it may be lost, and it
// leaves `delay` late.
void Emulator::SendToClient(int fd, const Destination& to, std::string bytes, std::chrono::milliseconds delay, Clock::time_point now)
{
    // Drawn for each answer, on top of the draw for the incoming query. With a loss of 0.1, a
    // query with one answer gets through with probability 0.9 * 0.9 = 0.81.
    if (Lost())
        return;
    if (delay > 0ms)
        delayed_.push_back({now + delay, fd, to, std::move(bytes)});
    else
        SendTo(fd, to, bytes);
}

bool Emulator::Lost()
{
    // Without loss no random number is drawn.
    return options_.loss > 0 && loss_(random_);
}

bool Emulator::IsOwnServer(const Endpoint& endpoint) const
{
    return ownServers_.contains(lobbydir::EndpointKey(endpoint));
}

// Sends the heartbeats and delayed answers whose time has come, and sets each server's next
// heartbeat.
void Emulator::SendDueMessages(Clock::time_point now)
{
    int sent = 0;
    for (RunningServer& server : servers_) {
        // Servers beyond the batch keep their past due time, so NextWake makes the next poll
        // return at once. With 100 servers due together, four passes send 32, 32, 32 and 4, with
        // reads in between.
        if (server.nextHeartbeat > now || sent == kHeartbeatsPerWake)
            continue;
        SendTo(server.socket.fd.Get(), heartbeatTarget_, HeartbeatDatagram());
        server.nextHeartbeat = now + (server.answeredMaster ? kHeartbeatInterval : kUnansweredHeartbeatInterval);
        ++sent;
    }
    // The predicate sends as well as selects: an answer that is due goes out and is removed in the
    // same step. Answers due in the same pass leave in the order they were queued, not by due
    // time.
    std::erase_if(delayed_, [now](const DelayedAnswer& answer) {
        if (answer.due > now)
            return false;
        SendTo(answer.fd, answer.to, answer.bytes);
        return true;
    });
}

// Our own silent master never lists anyone, so waiting for it would be endless.
bool Emulator::Ready() const
{
    const bool ownMaster = masterSocket_ && heartbeatTarget_ == masterSocket_->local;
    if (ownMaster && options_.masterSilent)
        return true;
    // Having answered the challenge is not enough with our own master as target, which must also
    // list the server. Without any servers this is true at once.
    return std::all_of(servers_.begin(), servers_.end(), [&](const RunningServer& server) {
        return server.answeredMaster && (!ownMaster || master_->IsListed(server.socket.local));
    });
}

void Emulator::ReportWhenReady()
{
    if (reported_ || !Ready())
        return;
    // Set before reporting, so "ready" is written once, even if a server later drops off the list.
    reported_ = true;
    std::cout << "ready" << std::endl;
    if (!options_.readyFile.empty())
        std::ofstream(options_.readyFile) << "ready\n";
}

// The earliest of the idle limit, the next heartbeat and the next delayed answer. It may lie in
// the past, which Run turns into a poll that does not wait.
Clock::time_point Emulator::NextWake(Clock::time_point now) const
{
    auto wake = now + kIdleWake;
    for (const RunningServer& server : servers_)
        wake = std::min(wake, server.nextHeartbeat);
    for (const DelayedAnswer& answer : delayed_)
        wake = std::min(wake, answer.due);
    return wake;
}

void Emulator::LogDatagram(const char* who, const Received& received) const
{
    if (!options_.verbose)
        return;
    std::clog << who << ": " << received.bytes.size() << " bytes from " << EndpointText(received.from) << ": ";
    // Bytes outside printable ASCII show as dots, so binary datagrams cannot upset the terminal or
    // break the log line.
    for (char c : received.bytes)
        std::clog << (c >= 32 && c < 127 ? c : '.');
    std::clog << std::endl;
}

}  // namespace

// Returns 1 if startup fails, with the reason on standard error, and 0 once the loop ends. SIGPIPE
// is ignored so that writing a report to a closed pipe fails instead of ending the process.
int RunEmulator(const EmulatorOptions& options)
{
    ::signal(SIGPIPE, SIG_IGN);
    Emulator emulator(options);
    std::string error;
    if (!emulator.Start(error)) {
        std::cerr << "zarvo-master-emu: " << error << '\n';
        return 1;
    }
    emulator.Run();
    return 0;
}

}  // namespace emu
