// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// GetServerListEx's choice of sixteen, with the chosen servers' status,
// against GetServerList's first sixteen to answer, call by call in turn on
// one scene of zarvo-master-emu: 200 servers, each late by its own delay,
// players spread over empty, playing and full servers, a lossy link. The
// order the choice should give is computed from the servers' own figures:
// their players, their maximum, and their delay for the round trip.
#include "bench/kit/benchkit.h"

#include "lobbydir/lobbydir.h"
#include "lobbydir/protocol.h"
#include "lobbydir/ranking.h"
#include "tools/emu_child.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using benchkit::Clock;
using namespace std::chrono_literals;

constexpr int kServers = 200;
constexpr int kLowDelay = 20;
constexpr int kHighDelay = 300;
constexpr const char* kLoss = "0.05";
constexpr std::uint32_t kSeed = 7;

struct Figures {
    int players = 0;
    int maxPlayers = 0;
    int delayMs = 0;
};

// A quarter of the servers empty, a sixth full, the rest with 1 to max-1
// players; maxima of 8, 12 or 16.
std::vector<Figures> SpreadPlayers()
{
    std::mt19937 random(kSeed);
    std::vector<Figures> servers(kServers);
    for (Figures& server : servers) {
        server.maxPlayers = std::array{8, 12, 16}[std::uniform_int_distribution<int>(0, 2)(random)];
        const int kind = std::uniform_int_distribution<int>(0, 11)(random);
        server.players = kind < 3 ? 0 : kind < 5 ? server.maxPlayers
                                                 : std::uniform_int_distribution<int>(1, server.maxPlayers - 1)(random);
    }
    return servers;
}

// The emulator draws each server's delay from its own generator, seeded
// by --seed, in the servers' order; the same draw here gives the figures.
void DrawDelays(std::vector<Figures>& servers)
{
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> delay(kLowDelay, kHighDelay);
    for (Figures& server : servers)
        server.delayMs = delay(random);
}

std::vector<std::string> EmulatorArguments(const std::vector<Figures>& servers)
{
    std::vector<std::string> arguments{"--listen", "127.0.0.1:0", "--loss", kLoss, "--seed", std::to_string(kSeed),
        "--server-delay", std::to_string(kLowDelay) + "-" + std::to_string(kHighDelay)};
    for (std::size_t i = 0; i < servers.size(); ++i) {
        arguments.push_back("--server");
        arguments.push_back("S" + std::to_string(i) + ":1.0:" + std::to_string(servers[i].players) + "/"
            + std::to_string(servers[i].maxPlayers));
    }
    return arguments;
}

// The first sixteen server names in the order computed from the figures.
std::vector<std::string> ExpectedOrder(const std::vector<Figures>& servers)
{
    std::vector<lobbydir::RankedServer> ranked;
    for (const Figures& server : servers)
        ranked.push_back({.pinned = false, .players = server.players, .maxPlayers = server.maxPlayers, .roundTripMs = std::uint32_t(server.delayMs)});
    std::vector<std::string> names;
    for (std::size_t index : lobbydir::RankOrder(ranked)) {
        if (names.size() == LOBBYDIR_RECORD_COUNT)
            break;
        names.push_back("S" + std::to_string(index));
    }
    return names;
}

struct Sample {
    double ms = 0;
    int rows = 0;
    int matched = 0;      // rows among the first sixteen of the expected order
    int inPlace = 0;      // rows in the very place the expected order gives them
    int statuses = 0;     // rows whose status came
};

Sample Score(double ms, const std::vector<std::string>& rows, const std::vector<std::string>& expected)
{
    Sample sample{ms, int(rows.size()), 0, 0, 0};
    const std::set<std::string> first(expected.begin(), expected.end());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        sample.matched += first.count(rows[i]) != 0;
        sample.inPlace += i < expected.size() && rows[i] == expected[i];
    }
    return sample;
}

Sample Choice(const std::string& port, const std::vector<std::string>& expected)
{
    const LobbydirHostPort master{"127.0.0.1", port.c_str()};
    const LobbydirRequest request{
        .size = sizeof request, .master_count = 1, .masters = &master, .server_count = 0, .servers = nullptr, .pinned_count = 0};
    std::vector<LobbydirServer> results(LOBBYDIR_RECORD_COUNT);
    LobbydirReport report{};
    report.size = sizeof report;
    const auto start = Clock::now();
    const int32_t count = GetServerListEx(&request, results.data(), LOBBYDIR_RECORD_COUNT, &report);
    const double ms = benchkit::millisecondsSince(start);
    std::vector<std::string> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(results[i].name);
    Sample sample = Score(ms, rows, expected);
    for (uint32_t i = 0; i < report.detail_count; ++i)
        sample.statuses += int(report.details[i].status_answered);
    return sample;
}

Sample FirstSixteen(const std::string& port, const std::vector<std::string>& expected)
{
    std::array<ServerEntry, LOBBYDIR_RECORD_COUNT> r{};
    const auto start = Clock::now();
    const int32_t count = GetServerList("127.0.0.1", port.c_str(), &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6], &r[7],
        &r[8], &r[9], &r[10], &r[11], &r[12], &r[13], &r[14], &r[15]);
    const double ms = benchkit::millisecondsSince(start);
    std::vector<std::string> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(r[std::size_t(i)].Name);
    return Score(ms, rows, expected);
}

std::vector<double> Of(const std::vector<Sample>& samples, int Sample::*field)
{
    std::vector<double> values;
    for (const Sample& sample : samples)
        values.push_back(sample.*field);
    return values;
}

// The share of calls with at least `least` of sixteen rows matched.
double ShareAtLeast(const std::vector<Sample>& samples, int Sample::*field, int least)
{
    const auto count = std::count_if(samples.begin(), samples.end(), [&](const Sample& s) { return s.*field >= least; });
    return 100.0 * double(count) / double(samples.size());
}

void Print(const char* label, const std::vector<Sample>& samples)
{
    std::vector<double> ms;
    for (const Sample& sample : samples)
        ms.push_back(sample.ms);
    std::printf("%-22s time median %7.1f ms, slowest %7.1f ms | rows median %4.1f | matched median %4.1f, >= 15 in %5.1f %% "
                "| in place median %4.1f | status median %4.1f\n",
        label, benchkit::median(ms), *std::max_element(ms.begin(), ms.end()), benchkit::median(Of(samples, &Sample::rows)),
        benchkit::median(Of(samples, &Sample::matched)), ShareAtLeast(samples, &Sample::matched, 15),
        benchkit::median(Of(samples, &Sample::inPlace)), benchkit::median(Of(samples, &Sample::statuses)));
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = benchkit::runsOfEach(argc, argv, 60);
    std::vector<Figures> servers = SpreadPlayers();
    DrawDelays(servers);
    const std::vector<std::string> expected = ExpectedOrder(servers);
    std::string error;
    auto emulator = emu::EmulatorProcess::Start(EmulatorArguments(servers), 30s, error);
    if (!emulator) {
        std::fprintf(stderr, "zarvo-master-emu: %s\n", error.c_str());
        return 2;
    }
    const std::string port = std::to_string(emulator->Master()->port);
    std::vector<Sample> choice, first;
    for (int run = 0; run < runs; ++run) {
        choice.push_back(Choice(port, expected));
        first.push_back(FirstSixteen(port, expected));
    }
    Print("choice (Ex)", choice);
    Print("first sixteen", first);
    std::vector<double> choiceMs, firstMs;
    for (int run = 0; run < runs; ++run) {
        choiceMs.push_back(choice[std::size_t(run)].ms);
        firstMs.push_back(first[std::size_t(run)].ms);
    }
    benchkit::reportRatio("time to the list, choice / first sixteen", benchkit::median(choiceMs) / benchkit::median(firstMs),
        "at most 1.15");
    std::printf("calls with at least 15 of 16 rows matched: %.1f %% (goal: at least 95 %%)\n",
        ShareAtLeast(choice, &Sample::matched, 15));
    return 0;
}
