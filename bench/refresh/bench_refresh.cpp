// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Times whole GetServerList calls against zarvo-master-emu on loopback,
// beside the loopback round trip measured in the same run.
#include "lobbydir/lobbydir.h"
#include "tools/emu_child.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

struct Options {
    int refreshRuns = 300;
    int echoRuns = 3000;
    int slowRuns = 5;
};

double Median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

sockaddr_in Loopback(std::uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

int BoundLoopbackSocket()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Loopback(0);
    ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    return fd;
}

std::uint16_t LocalPort(int fd)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

// One datagram of a getinfo's size to a local echo and back: the floor
// under any query on loopback.
std::vector<double> LoopbackRoundTrips(int runs)
{
    const int echo = BoundLoopbackSocket();
    const int client = BoundLoopbackSocket();
    const sockaddr_in echoAddress = Loopback(LocalPort(echo));
    ::connect(client, reinterpret_cast<const sockaddr*>(&echoAddress), sizeof echoAddress);
    std::thread echoer([echo, runs] {
        char buffer[2048];
        for (int i = 0; i < runs; ++i) {
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t size = ::recvfrom(echo, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
            if (size >= 0)
                ::sendto(echo, buffer, size_t(size), 0, reinterpret_cast<sockaddr*>(&from), length);
        }
    });
    const std::string datagram = "\xFF\xFF\xFF\xFFgetinfo 2Hkg^rT0";
    std::vector<double> samples;
    char reply[2048];
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        ::send(client, datagram.data(), datagram.size(), 0);
        ::recv(client, reply, sizeof reply, 0);
        samples.push_back(Seconds(Clock::now() - start).count());
    }
    echoer.join();
    ::close(client);
    ::close(echo);
    return samples;
}

struct Calls {
    std::vector<double> seconds;
    std::vector<int> results;
};

Calls TimeRefreshes(const std::string& port, int runs)
{
    Calls calls;
    std::array<ServerEntry, 16> r{};
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        const int result = GetServerList("127.0.0.1", port.c_str(), &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6],
            &r[7], &r[8], &r[9], &r[10], &r[11], &r[12], &r[13], &r[14], &r[15]);
        calls.seconds.push_back(Seconds(Clock::now() - start).count());
        calls.results.push_back(result);
    }
    return calls;
}

emu::EmulatorProcess StartEmulator(const std::vector<std::string>& arguments)
{
    std::string error;
    auto process = emu::EmulatorProcess::Start(arguments, std::chrono::seconds(10), error);
    if (!process) {
        std::fprintf(stderr, "bench_refresh: zarvo-master-emu: %s\n", error.c_str());
        std::exit(1);
    }
    return std::move(*process);
}

bool AllEqual(const std::vector<int>& results, int expected)
{
    return std::all_of(results.begin(), results.end(), [expected](int result) { return result == expected; });
}

Options ReadOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const int value = std::max(1, std::atoi(argv[i + 1]));
        if (name == "--runs")
            options.refreshRuns = value;
        else if (name == "--slow-runs")
            options.slowRuns = value;
    }
    return options;
}

}  // namespace

int main(int argc, char** argv)
{
    const Options options = ReadOptions(argc, argv);
    int failures = 0;

    const auto live = StartEmulator({"--listen", "127.0.0.1:0", "--servers", "16"});
    TimeRefreshes(live.MasterPortText(), 10);
    const double floor = Median(LoopbackRoundTrips(options.echoRuns));
    const Calls full = TimeRefreshes(live.MasterPortText(), options.refreshRuns);
    const double refresh = Median(full.seconds);
    std::printf("loopback round trip:       median %8.1f us over %d runs\n", floor * 1e6, options.echoRuns);
    std::printf("16 live servers:           median %8.1f us over %d runs, %s\n", refresh * 1e6, options.refreshRuns,
        AllEqual(full.results, 16) ? "16 filled every time" : "NOT 16 filled every time");
    std::printf("ratio refresh / round trip: %.1f (aim: under 20)\n", refresh / floor);
    failures += !AllEqual(full.results, 16);

    const auto oneSilent = StartEmulator({"--listen", "127.0.0.1:0", "--servers", "16", "--silent", "1"});
    const Calls silentServer = TimeRefreshes(oneSilent.MasterPortText(), options.slowRuns);
    std::printf("1 silent among 16 servers: median %8.3f s over %d runs (server deadline 1.0 s), %s\n",
        Median(silentServer.seconds), options.slowRuns, AllEqual(silentServer.results, 15) ? "15 filled" : "NOT 15 filled");
    failures += !AllEqual(silentServer.results, 15);

    const auto silentMaster = StartEmulator({"--listen", "127.0.0.1:0", "--master-silent"});
    const Calls noMaster = TimeRefreshes(silentMaster.MasterPortText(), options.slowRuns);
    std::printf("silent master:             median %8.3f s over %d runs (master deadline 2 x 1.0 s), %s\n",
        Median(noMaster.seconds), options.slowRuns,
        AllEqual(noMaster.results, LOBBYDIR_ERROR_TIMEOUT) ? "timeout reported" : "NOT reported as timeout");
    failures += !AllEqual(noMaster.results, LOBBYDIR_ERROR_TIMEOUT);
    return failures == 0 ? 0 : 1;
}
