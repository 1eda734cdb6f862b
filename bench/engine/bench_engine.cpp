// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// GetServerListEx against zarvo-master-emu on loopback, beside a floor
// client on the same peers, run by run in turn. The floor client keeps the
// library's schedule (three list queries over 2 s, three getinfo sends over
// a server's first 0.4 s of 1 s, at most 128 getinfos in flight, each out of
// the window when answered or after 5 ms, and one getstatus to each of the
// first sixteen that answered as soon as it answers, sent again a round trip
// and 20 ms later and waited for two round trips and 150 ms, but once the
// answers are in, no longer than the farthest one's round trip and 20 ms
// unless its first getstatus left less than 150 ms ago)
// and does nothing else: it knows
// the servers from the emulator, takes a datagram with the end mark as a
// whole list, and an answer by its source alone. Both run on this thread,
// whose CPU time is read around each call.
#include "bench/kit/benchkit.h"

#include "lobbydir/lobbydir.h"
#include "lobbydir/protocol.h"
#include "tools/emu_child.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <tuple>
#include <vector>

namespace {

using benchkit::Clock;
using benchkit::median;
using namespace std::chrono_literals;
using lobbydir::Endpoint;

constexpr auto kMasterTime = 2000ms;
constexpr auto kServerTime = 1000ms;
constexpr auto kServerSpacing = 200ms;
constexpr int kSends = 3;
constexpr std::size_t kWindow = 128;
constexpr auto kHold = 5ms;
constexpr std::size_t kStatusAsked = 16;
constexpr auto kStatusResend = 20ms;
constexpr auto kStatusWait = 150ms;

// User and system time of the calling thread alone. Only the difference between two readings is of
// use.
double ThreadCpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_THREAD, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// One call's figures, with times in seconds. masterFailed has one entry for each master, in the
// order the scene lists them.
struct Sample {
    double wall = 0;
    double cpu = 0;
    std::size_t answers = 0;
    std::vector<bool> masterFailed;
};

// Port 0 lets the system pick a free port, which callers read back through Master(). A failed
// start ends the whole benchmark with status 2, so callers need no check of their own.
emu::EmulatorProcess Emulator(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), {"--listen", "127.0.0.1:0"});
    std::string error;
    auto process = emu::EmulatorProcess::Start(arguments, 20s, error);
    if (!process) {
        std::fprintf(stderr, "zarvo-master-emu: %s\n", error.c_str());
        std::exit(2);
    }
    return std::move(*process);
}

Sample LibraryCall(const std::vector<const emu::EmulatorProcess*>& masters, std::size_t capacity)
{
    std::vector<std::string> ports;
    for (const auto* master : masters)
        ports.push_back(std::to_string(master->Master()->port));
    // The request holds bare pointers into ports, so that vector must be complete before the first
    // c_str() and must outlive the call. Growing it later could move the strings.
    std::vector<LobbydirHostPort> texts;
    for (const std::string& port : ports)
        texts.push_back({"127.0.0.1", port.c_str()});
    LobbydirRequest request{};
    request.size = sizeof request;
    request.master_count = uint32_t(texts.size());
    request.masters = texts.data();
    std::vector<LobbydirServer> results(capacity);
    LobbydirReport report{};
    report.size = sizeof report;
    const double cpu = ThreadCpuSeconds();
    const auto start = Clock::now();
    const int32_t written = GetServerListEx(&request, results.data(), uint32_t(capacity), &report);
    // The braces evaluate from left to right, so the wall clock is read before the CPU clock. A
    // negative return counts as no answers.
    Sample sample{std::chrono::duration<double>(Clock::now() - start).count(), ThreadCpuSeconds() - cpu,
        written > 0 ? std::size_t(written) : 0, {}};
    for (std::size_t i = 0; i < masters.size(); ++i)
        sample.masterFailed.push_back(report.masters[i].status != 0);
    return sample;
}

// The floor client: the library's schedule, nothing more.
class Floor {
public:
    // The sockets, the queries and the port table are made here, before Run reads its clocks, so
    // their cost is not in the sample. A Floor keeps the state of one run, and Run is to be called
    // once on each.
    Floor(const std::vector<const emu::EmulatorProcess*>& masters, std::size_t capacity)
        : capacity_(capacity), query_(lobbydir::BuildListQuery()), getinfo_(lobbydir::BuildInfoQuery("2Hkg^rT0")),
          getstatus_(lobbydir::BuildStatusQuery("2Hkg^rT0")),
          byPort_(65536, -1)
    {
        for (const auto* emulator : masters) {
            Master& master = masters_.emplace_back();
            // Non-blocking, because the readers call recv until it fails and would otherwise hang
            // once the queue is empty.
            master.fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            const sockaddr_in address = lobbydir::SocketAddress(*emulator->Master());
            ::connect(master.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
            master.servers = emulator->Servers();
        }
        serverFd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        // Room for bursts of answers from thousands of servers; the system may grant less than is
        // asked for.
        const int buffer = 4 * 1024 * 1024;
        ::setsockopt(serverFd_, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
    }
    ~Floor()
    {
        for (Master& master : masters_)
            ::close(master.fd);
        ::close(serverFd_);
    }

    Sample Run()
    {
        const double cpu = ThreadCpuSeconds();
        start_ = Clock::now();
        // Each turn uses one reading of the clock for all its decisions: send what is due, stop if
        // nothing is pending, else sleep until the next deadline or datagram. Reaching the
        // capacity ends the loop even while masters or waves are still open.
        while (answers_ < capacity_) {
            const auto now = Clock::now();
            StepMasters(now);
            StepWaves(now);
            if (Settled(now))
                break;
            Wait(now);
        }
        // Comes before the final clock readings, so the wait for statuses is part of both the wall
        // and the CPU figure.
        AwaitStatus();
        Sample sample{std::chrono::duration<double>(Clock::now() - start_).count(), ThreadCpuSeconds() - cpu, answers_, {}};
        for (const Master& master : masters_)
            sample.masterFailed.push_back(!master.listed);
        return sample;
    }

private:
    struct Master {
        int fd = -1;
        std::vector<Endpoint> servers;
        int sends = 0;
        bool listed = false;
    };
    // The servers one master's list added, as the range [first, last) of endpoints_. A round of
    // sends can stop at a full window; sending then stays true and cursor holds the place where
    // the next step goes on.
    struct Wave {
        std::size_t first = 0, last = 0, unanswered = 0, cursor = 0;
        Clock::time_point start;
        int sends = 0;
        bool sending = false;
    };
    // windowed is the number of the getinfo that holds this server's place in the window, or -1
    // when none does. Sends are numbered from 0, and roundTrip is counted from the latest of them.
    struct Server {
        bool answered = false;
        int windowed = -1;
        int sends = 0;
        std::size_t wave = 0;
        Clock::time_point lastSent = {};
        Clock::duration roundTrip = {};
        bool statusAnswered = false;
        int statusSends = 0;
        Clock::time_point statusAskedAt = {};
    };

    void SendStatus(std::size_t index)
    {
        const sockaddr_in to = lobbydir::SocketAddress(endpoints_[index]);
        ::sendto(serverFd_, getstatus_.data(), getstatus_.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        ++servers_[index].statusSends;
    }

    // The rest of the status round once the answers are in: the first
    // sixteen that answered, each asked again when no answer has come a
    // round trip and a margin after its first getstatus.
    void AwaitStatus()
    {
        const std::size_t count = std::min(answeredOrder_.size(), kStatusAsked);
        Clock::duration farthest{};
        for (std::size_t i = 0; i < count; ++i)
            farthest = std::max(farthest, servers_[answeredOrder_[i]].roundTrip);
        // Taken once, when the getinfo phase ends, so that passes of the loop below do not push
        // the limit back.
        const auto waitEnd = Clock::now() + farthest + kStatusResend;
        for (;;) {
            const auto now = Clock::now();
            auto wake = now + 1s;
            std::size_t open = 0;
            for (std::size_t i = 0; i < count; ++i) {
                Server& server = servers_[answeredOrder_[i]];
                // For example, with a getstatus at 0 ms, a round trip of 100 ms that is also the
                // farthest, and this wait begun at 200 ms: the first limit is 350 ms, the second
                // is the later of 320 and 150 ms, and the deadline is 320 ms.
                const auto deadline = std::min(server.statusAskedAt + 2 * server.roundTrip + kStatusWait,
                    std::max(waitEnd, server.statusAskedAt + kStatusWait));
                if (server.statusAnswered || now >= deadline)
                    continue;
                ++open;
                // Never later than the deadline, as farthest is at least this server's round trip
                // and waitEnd is counted from a moment after its first getstatus. In the example
                // above the resend is due at 120 ms, so it goes out on the first pass.
                const auto resendAt = server.statusAskedAt + server.roundTrip + kStatusResend;
                if (server.statusSends < 2 && now >= resendAt)
                    SendStatus(answeredOrder_[i]);
                wake = std::min(wake, server.statusSends < 2 ? resendAt : deadline);
            }
            if (open == 0)
                return;
            pollfd watched{serverFd_, POLLIN, 0};
            // Rounded up to whole milliseconds for poll; rounding down would wake it just before
            // the deadline and spin with a timeout of zero.
            const auto left = std::max(wake - Clock::now(), Clock::duration::zero());
            if (::poll(&watched, 1, int(std::chrono::ceil<std::chrono::milliseconds>(left).count())) <= 0)
                continue;
            char datagram[65536];
            sockaddr_in source{};
            socklen_t length = sizeof source;
            while (::recvfrom(serverFd_, datagram, sizeof datagram, 0, reinterpret_cast<sockaddr*>(&source), &length) > 0)
                TakeStatus(source, datagram);
        }
    }

    void TakeStatus(const sockaddr_in& source, const char* datagram)
    {
        const int index = byPort_[ntohs(source.sin_port)];
        // Four 0xFF bytes and the 14 letters of statusResponse make the 18 compared. A repeated
        // getinfo answer from a known server fails this test and is dropped.
        if (index >= 0 && std::memcmp(datagram, "\xFF\xFF\xFF\xFFstatusResponse", 18) == 0)
            servers_[std::size_t(index)].statusAnswered = true;
    }

    bool MasterDone(const Master& master, Clock::time_point now) const
    {
        return master.listed || now >= start_ + kMasterTime;
    }
    // A wave ends when its last server has answered or one second after its list came, whichever
    // is first. A wave that added no servers is never live.
    static bool WaveLive(const Wave& wave, Clock::time_point now)
    {
        return wave.unanswered != 0 && now < wave.start + kServerTime;
    }
    bool Settled(Clock::time_point now) const
    {
        return std::all_of(masters_.begin(), masters_.end(), [&](const Master& m) { return MasterDone(m, now); })
            && std::none_of(waves_.begin(), waves_.end(), [&](const Wave& w) { return WaveLive(w, now); });
    }

    void StepMasters(Clock::time_point now)
    {
        for (Master& master : masters_) {
            // The product is taken before the division, in whole milliseconds, which puts the
            // sends at 0, 666 and 1333 ms. A listed master gets no further query.
            if (!MasterDone(master, now) && master.sends < kSends && now >= start_ + kMasterTime * master.sends / kSends) {
                ::send(master.fd, query_.data(), query_.size(), 0);
                ++master.sends;
            }
        }
    }

    void StepWaves(Clock::time_point now)
    {
        // Entries are queued in the order they were sent and all have the same hold, so the front
        // expires first and the loop can stop at the first one still held.
        while (!window_.empty()) {
            const auto& [server, send, at] = window_.front();
            if (servers_[server].windowed == send && now < at + kHold)
                break;
            // An entry whose number no longer matches was answered or replaced by a later send.
            // Its place was already given back or passed on, so it is popped without lowering the
            // count a second time.
            if (servers_[server].windowed == send) {
                servers_[server].windowed = -1;
                --windowed_;
            }
            window_.pop_front();
        }
        for (Wave& wave : waves_) {
            if (!WaveLive(wave, now))
                continue;
            // Rounds fall due at 0, 200 and 400 ms after the list. One still held up by the window
            // must finish before the next begins, or cursor would be reset and the servers behind
            // it skipped.
            if (!wave.sending && wave.sends < kSends && now >= wave.start + kServerSpacing * wave.sends) {
                wave.sending = true;
                wave.cursor = wave.first;
                ++wave.sends;
            }
            for (; wave.sending && wave.cursor < wave.last && windowed_ < kWindow; ++wave.cursor) {
                Server& server = servers_[wave.cursor];
                if (server.answered)
                    continue;
                const sockaddr_in to = lobbydir::SocketAddress(endpoints_[wave.cursor]);
                ::sendto(serverFd_, getinfo_.data(), getinfo_.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
                // A server sent to again while still in the window keeps its one place. The new
                // number below makes its older entry stale.
                if (server.windowed < 0)
                    ++windowed_;
                server.windowed = server.sends;
                server.lastSent = now;
                // The number stored is the one before the increment, equal to the windowed value
                // set above; StepWaves depends on that match.
                window_.push_back({wave.cursor, server.sends++, now});
            }
            wave.sending = wave.sending && wave.cursor < wave.last;
        }
    }

    Clock::time_point NextWake(Clock::time_point now) const
    {
        auto wake = start_ + kMasterTime;
        for (const Master& master : masters_) {
            if (!MasterDone(master, now) && master.sends < kSends)
                wake = std::min(wake, start_ + kMasterTime * master.sends / kSends);
        }
        for (const Wave& wave : waves_) {
            if (!WaveLive(wave, now))
                continue;
            // A full window has an entry for each place it counts, so front() is valid here, and
            // the end of its hold is when a place may come free.
            if (wave.sending)
                wake = std::min(wake, windowed_ < kWindow ? now : std::get<2>(window_.front()) + kHold);
            else
                wake = std::min(wake, wave.sends < kSends ? wave.start + kServerSpacing * wave.sends : wave.start + kServerTime);
        }
        return wake;
    }

    void Wait(Clock::time_point now)
    {
        std::vector<pollfd> watched;
        // A finished master keeps its slot with no events asked for, so that watched[i] still
        // belongs to masters_[i] and the server socket stays last.
        for (const Master& master : masters_)
            watched.push_back({master.fd, short(MasterDone(master, now) ? 0 : POLLIN), 0});
        watched.push_back({serverFd_, POLLIN, 0});
        const auto left = std::max(NextWake(now) - Clock::now(), Clock::duration::zero());
        if (::poll(watched.data(), watched.size(), int(std::chrono::ceil<std::chrono::milliseconds>(left).count())) <= 0)
            return;
        for (std::size_t i = 0; i < masters_.size(); ++i) {
            if (watched[i].revents)
                ReadMaster(masters_[i]);
        }
        if (watched.back().revents)
            ReadAnswers();
    }

    void ReadMaster(Master& master)
    {
        char datagram[65536];
        ssize_t size;
        while (!master.listed && (size = ::recv(master.fd, datagram, sizeof datagram, 0)) > 0) {
            // A backslash, the letters EOT and three zero bytes make 7. The size is tested first,
            // so that the comparison does not start before the buffer, and memcmp is needed
            // because the mark contains zeros.
            if (size >= 7 && std::memcmp(datagram + size - 7, "\\EOT\0\0\0", 7) == 0) {
                master.listed = true;
                AddWave(master.servers);
            }
        }
    }

    void AddWave(const std::vector<Endpoint>& servers)
    {
        Wave& wave = waves_.emplace_back();
        wave.first = endpoints_.size();
        for (const Endpoint& server : servers) {
            // A server that an earlier list named stays in that list's wave and is not asked
            // twice. The peers are told apart by port alone, which works because they share the
            // loopback address.
            if (byPort_[server.port] >= 0)
                continue;
            byPort_[server.port] = int(endpoints_.size());
            endpoints_.push_back(server);
            // endpoints_ and servers_ grow together, so one index serves both, and byPort_ stores
            // that same index.
            servers_.push_back({.wave = waves_.size() - 1});
        }
        wave.last = endpoints_.size();
        wave.unanswered = wave.last - wave.first;
        wave.start = Clock::now();
    }

    void ReadAnswers()
    {
        char datagram[65536];
        sockaddr_in source{};
        socklen_t length = sizeof source;
        while (answers_ < capacity_
            && ::recvfrom(serverFd_, datagram, sizeof datagram, 0, reinterpret_cast<sockaddr*>(&source), &length) > 0) {
            const int index = byPort_[ntohs(source.sin_port)];
            // A server gets its first getstatus only after its getinfo answer, so the first
            // datagram from it is taken as that answer and later ones can only be statuses or
            // repeats.
            if (index < 0 || servers_[std::size_t(index)].answered) {
                TakeStatus(source, datagram);
                continue;
            }
            Server& server = servers_[std::size_t(index)];
            server.answered = true;
            server.roundTrip = Clock::now() - server.lastSent;
            answeredOrder_.push_back(std::size_t(index));
            // Only the first sixteen get a statusAskedAt, and AwaitStatus looks at the same
            // sixteen through answeredOrder_.
            if (answeredOrder_.size() <= kStatusAsked) {
                server.statusAskedAt = Clock::now();
                SendStatus(std::size_t(index));
            }
            // Frees the place at once rather than after the 5 ms. The queue entry stays behind,
            // and StepWaves discards it because -1 matches no send number.
            if (server.windowed >= 0) {
                server.windowed = -1;
                --windowed_;
            }
            --waves_[server.wave].unanswered;
            ++answers_;
        }
    }

    std::size_t capacity_;
    std::string query_;
    std::string getinfo_;
    std::string getstatus_;
    std::vector<Master> masters_;
    int serverFd_;
    // Index into endpoints_ and servers_ for each UDP port, or -1 where no listed server has it.
    std::vector<int> byPort_;
    std::vector<Endpoint> endpoints_;
    std::vector<Server> servers_;
    std::vector<Wave> waves_;
    // Server index, send number and send time, oldest first. Stale entries remain until they reach
    // the front, so the size can exceed windowed_, which counts the places really taken.
    std::deque<std::tuple<std::size_t, int, Clock::time_point>> window_;
    std::size_t windowed_ = 0;
    std::size_t answers_ = 0;
    std::vector<std::size_t> answeredOrder_;
    Clock::time_point start_;
};

// Borrows the name and the emulators, so both must outlive the scene.
struct Scene {
    const char* name;
    std::vector<const emu::EmulatorProcess*> masters;
    std::size_t capacity;
    int runs;
};

struct Figures {
    std::vector<Sample> library;
    std::vector<Sample> floor;
};

double MaxWall(const std::vector<Sample>& samples)
{
    double slowest = 0;
    for (const Sample& sample : samples)
        slowest = std::max(slowest, sample.wall);
    return slowest;
}

std::vector<double> Of(const std::vector<Sample>& samples, double Sample::*field)
{
    std::vector<double> values;
    for (const Sample& sample : samples)
        values.push_back(sample.*field);
    return values;
}

// Counts each master of each call: 30 calls to 3 masters give 90 chances to fail.
double FailureShare(const std::vector<Sample>& samples)
{
    std::size_t failed = 0, all = 0;
    for (const Sample& sample : samples) {
        all += sample.masterFailed.size();
        failed += std::size_t(std::count(sample.masterFailed.begin(), sample.masterFailed.end(), true));
    }
    return all ? double(failed) / double(all) : 0;
}

std::size_t FewestAnswers(const std::vector<Sample>& samples)
{
    // The starting value survives only when there are no samples; Runs returns at least 1 for a
    // given option, and the fallbacks are positive.
    std::size_t fewest = SIZE_MAX;
    for (const Sample& sample : samples)
        fewest = std::min(fewest, sample.answers);
    return fewest;
}

// The library and the floor, call by call in turn.
Figures Measure(const Scene& scene)
{
    Figures figures;
    for (int run = 0; run < scene.runs; ++run) {
        figures.library.push_back(LibraryCall(scene.masters, scene.capacity));
        // A new client for each run, since its state cannot be reused. The temporary closes its
        // sockets at the end of the statement, before the next library call.
        figures.floor.push_back(Floor(scene.masters, scene.capacity).Run());
    }
    return figures;
}

void Print(const Scene& scene, const Figures& f, double predictedFailure)
{
    // The ratios printed are of the two medians, not the median of the ratios of single runs.
    const double libraryWall = median(Of(f.library, &Sample::wall)), floorWall = median(Of(f.floor, &Sample::wall));
    const double libraryCpu = median(Of(f.library, &Sample::cpu)), floorCpu = median(Of(f.floor, &Sample::cpu));
    std::printf("%-34s %4d | wall %9.1f us / %9.1f us = %5.2f | cpu %8.1f us / %8.1f us = %5.2f | answers >= %zu / %zu"
                " | master failed %5.1f %% / %5.1f %% (independent %5.1f %%) | slowest call %.3f s\n",
        scene.name, scene.runs, libraryWall * 1e6, floorWall * 1e6, libraryWall / floorWall, libraryCpu * 1e6, floorCpu * 1e6,
        libraryCpu / floorCpu, FewestAnswers(f.library), FewestAnswers(f.floor), 100 * FailureShare(f.library),
        100 * FailureShare(f.floor), 100 * predictedFailure, MaxWall(f.library));
}

int Runs(int argc, char** argv, const char* option, int fallback)
{
    // Stops one short of the end, so an option without a value is ignored. A value that is not a
    // number reads as 0 and is raised to 1.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], option) == 0)
            return std::max(1, std::atoi(argv[i + 1]));
    }
    return fallback;
}

}  // namespace

int main(int argc, char** argv)
{
    const int liveRuns = Runs(argc, argv, "--runs", 200);
    const int lossyRuns = Runs(argc, argv, "--lossy-runs", 30);
    const int slowRuns = Runs(argc, argv, "--slow-runs", 5);
    const int manyRuns = Runs(argc, argv, "--many-runs", 10);
    std::printf("scene                              runs | library / floor (medians) ...\n");

    {
        const auto one = Emulator({"--servers", "16"});
        const Scene scene{"16 servers, no loss", {&one}, 16, liveRuns};
        Print(scene, Measure(scene), 0);
    }
    for (const double loss : {0.0, 0.05, 0.2}) {
        std::vector<emu::EmulatorProcess> emulators;
        for (int i = 0; i < 3; ++i) {
            emulators.push_back(Emulator({"--servers", "16", "--loss", std::to_string(loss), "--seed", std::to_string(i + 1),
                "--server-delay", "1-20", "--master-delay", "10"}));
        }
        char name[64];
        std::snprintf(name, sizeof name, "3 masters x 16, loss %.0f %%", loss * 100);
        // The pointers are taken only after the vector has stopped growing. A capacity of 64 is
        // above the 48 servers, so the floor client runs until its masters and waves are done, not
        // until the results are full.
        const Scene scene{name, {&emulators[0], &emulators[1], &emulators[2]}, 64, lossyRuns};
        // A try is lost when either the query or its answer is. At a loss of 0.2 that is 1 - 0.8 *
        // 0.8 = 0.36, and three lost tries in a row give 0.36 cubed, about 4.7 %.
        const double tryLost = 1 - (1 - loss) * (1 - loss);
        Print(scene, Measure(scene), std::pow(tryLost, kSends));
    }
    {
        const auto silent = Emulator({"--master-silent"});
        const auto mute = Emulator({"--servers", "4", "--silent", "2"});
        // A master that sends no list holds the floor client for the full two seconds, which is
        // why this scene has few runs by default.
        const Scene scene{"silent master, 2 of 4 servers mute", {&silent, &mute}, 16, slowRuns};
        Print(scene, Measure(scene), 0);
    }
    {
        std::vector<emu::EmulatorProcess> emulators;
        for (int i = 0; i < 4; ++i)
            emulators.push_back(Emulator({"--servers", "1024"}));
        // The capacity equals the number of servers, so a call in which all of them answer can end
        // at the last answer without waiting out a wave.
        const Scene scene{"4096 live servers, 4 masters", {&emulators[0], &emulators[1], &emulators[2], &emulators[3]}, 4096,
            manyRuns};
        const Figures figures = Measure(scene);
        Print(scene, figures, 0);
        std::printf("4096 live servers: cpu per server %.2f us / %.2f us = %.2f\n",
            median(Of(figures.library, &Sample::cpu)) / 4096 * 1e6, median(Of(figures.floor, &Sample::cpu)) / 4096 * 1e6,
            median(Of(figures.library, &Sample::cpu)) / median(Of(figures.floor, &Sample::cpu)));
    }
    return 0;
}
