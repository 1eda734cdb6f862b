// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Times whole GetServerList calls against zarvo-master-emu on loopback,
// beside the wire floor on the same peers, measured run by run in turn;
// then counts what a lossy, internet-like link costs.
#include "bench/kit/benchkit.h"
#include "lobbydir/lobbydir.h"
#include "lobbydir/protocol.h"
#include "tools/emu_child.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using benchkit::Clock;
using Seconds = std::chrono::duration<double>;

// Run counts, with the defaults that hold when the command line names none. ReadOptions keeps each
// at 1 or more, so that the medians and the search for the slowest call have at least one sample.
struct Options {
    int refreshRuns = 300;
    int slowRuns = 5;
    int lossyRuns = 100;
};

// Takes the port in host byte order and converts it, like the address, to network order. Port 0
// given to bind leaves the choice of a free port to the kernel.
sockaddr_in Loopback(std::uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

// The kernel picks the port, so several of these sockets can exist side by side. The caller owns
// the descriptor; the two floor classes close theirs in their destructors.
int BoundLoopbackSocket()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Loopback(0);
    ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    return fd;
}

// The wire floor of a refresh on the same peers: the list query out and
// the master's one datagram back, then every server's getinfo out in one
// sendmmsg and all their answers back. No parsing, no deadlines, no
// challenge: what any client must wait for.
class WireFloor {
public:
    // The master's socket is connected, so plain send and recv deal with that one peer. The
    // servers' socket stays unconnected, because it exchanges datagrams with all of them and each
    // message carries its own address.
    WireFloor(std::uint16_t masterPort, const std::vector<lobbydir::Endpoint>& servers)
        : master_(BoundLoopbackSocket()), servers_(BoundLoopbackSocket()), query_(lobbydir::BuildListQuery()),
          getinfo_(lobbydir::BuildInfoQuery("2Hkg^rT0"))
    {
        const sockaddr_in masterAddress = Loopback(masterPort);
        ::connect(master_, reinterpret_cast<const sockaddr*>(&masterAddress), sizeof masterAddress);
        for (const lobbydir::Endpoint& server : servers)
            addresses_.push_back(lobbydir::SocketAddress(server));
        // An iovec has no const form, hence the cast; sending only reads the bytes. The pointer
        // leads into getinfo_, so that string must not change while part_ is in use.
        part_ = {const_cast<char*>(getinfo_.data()), getinfo_.size()};
        // A second loop, since each header keeps a pointer to an element of addresses_: growing
        // that vector afterwards could move the elements and leave the headers pointing at freed
        // memory.
        for (sockaddr_in& address : addresses_) {
            mmsghdr message{};
            message.msg_hdr.msg_name = &address;
            message.msg_hdr.msg_namelen = sizeof address;
            message.msg_hdr.msg_iov = &part_;
            message.msg_hdr.msg_iovlen = 1;
            messages_.push_back(message);
        }
    }
    ~WireFloor()
    {
        ::close(master_);
        ::close(servers_);
    }

    // Returns the seconds one complete exchange took. The receives block without a time limit, so
    // it suits only peers that all answer: a master that replies in one datagram and servers that
    // send one answer each.
    double Once()
    {
        // Larger than the biggest UDP payload over IPv4, 65507 bytes, so no answer is cut short.
        char reply[65536];
        const auto start = Clock::now();
        ::send(master_, query_.data(), query_.size(), 0);
        ::recv(master_, reply, sizeof reply, 0);
        ::sendmmsg(servers_, messages_.data(), static_cast<unsigned>(messages_.size()), 0);
        // Answers are counted, not matched to their senders: with 16 messages sent, the clock
        // stops after 16 receives, in whatever order the servers reply.
        for (std::size_t answers = 0; answers < messages_.size(); ++answers)
            ::recv(servers_, reply, sizeof reply, 0);
        return Seconds(Clock::now() - start).count();
    }

private:
    int master_;
    int servers_;
    std::string query_;
    std::string getinfo_;
    iovec part_{};
    std::vector<sockaddr_in> addresses_;
    std::vector<mmsghdr> messages_;
};

// The wire floor of the merged refresh: the list queries out to every
// master at once, and as each answering master's datagram comes back, the
// getinfos to the servers it lists that no earlier list named, in one
// sendmmsg; then every answer back. No parsing, no deadlines, no challenge.
class MergedWireFloor {
public:
    // List i belongs to port i, and there may be fewer lists than ports, so answering masters come
    // first and silent ones last. With three ports and two lists, the third master is sent a query
    // but never waited for.
    MergedWireFloor(const std::vector<std::uint16_t>& masterPorts, std::vector<std::vector<lobbydir::Endpoint>> lists)
        : servers_(BoundLoopbackSocket()), query_(lobbydir::BuildListQuery()), getinfo_(lobbydir::BuildInfoQuery("2Hkg^rT0")),
          lists_(std::move(lists))
    {
        for (std::uint16_t port : masterPorts) {
            masters_.push_back(BoundLoopbackSocket());
            const sockaddr_in address = Loopback(port);
            ::connect(masters_.back(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
        }
        part_ = {const_cast<char*>(getinfo_.data()), getinfo_.size()};
        // A server named by two lists counts twice, so this is an upper bound on the answers: two
        // lists of 10 that share 4 give 20, though only 16 servers are asked.
        for (const auto& list : lists_)
            total_ += list.size();
    }
    ~MergedWireFloor()
    {
        for (int fd : masters_)
            ::close(fd);
        ::close(servers_);
    }

    // The content of a master's datagram is ignored; its arrival only releases the getinfos for
    // the list the constructor was given. The poll and the final receives have no time limit, so
    // every master with a list and every listed server has to answer.
    double Once()
    {
        char reply[65536];
        const auto start = Clock::now();
        for (int fd : masters_)
            ::send(fd, query_.data(), query_.size(), 0);
        // Holds only the masters that have a list. Index i means the same master here, in masters_
        // and in lists_, which the SendNew call below relies on.
        std::vector<pollfd> watched;
        for (std::size_t i = 0; i < lists_.size(); ++i)
            watched.push_back({masters_[i], POLLIN, 0});
        // Keys of the servers asked so far in this run; its size is also the number of answers to
        // expect. It starts empty, so every run asks all servers again.
        std::vector<std::uint64_t> sent;
        std::size_t answers = 0;
        // The counter advances inside the body, once for each master heard from, as one poll can
        // report several.
        for (std::size_t lists = 0; lists < lists_.size();) {
            ::poll(watched.data(), watched.size(), -1);
            for (std::size_t i = 0; i < watched.size(); ++i) {
                if (!watched[i].revents)
                    continue;
                ::recv(watched[i].fd, reply, sizeof reply, 0);
                // poll skips negative descriptors and clears their revents, so a master that has
                // answered is neither waited for nor counted again.
                watched[i].fd = -1;
                ++lists;
                SendNew(lists_[i], sent);
            }
            // Takes the answers that are already there without blocking, because another master
            // may still be due. On an empty socket recv returns -1, which ends this loop and leads
            // back to poll.
            for (; answers < sent.size() && ::recv(servers_, reply, sizeof reply, MSG_DONTWAIT) > 0; ++answers) {
            }
        }
        // Every list has been handled, so no more getinfos follow and blocking is fine. With 16
        // keys in `sent` and 9 answers already taken, seven receives remain.
        for (; answers < total_ && answers < sent.size(); ++answers)
            ::recv(servers_, reply, sizeof reply, 0);
        return Seconds(Clock::now() - start).count();
    }

private:
    // Records the key of each server it asks in `sent`, which is how later lists skip it. Two
    // lists of 10 that share 4 lead to 10 getinfos and then 6, whichever master answers first.
    void SendNew(const std::vector<lobbydir::Endpoint>& list, std::vector<std::uint64_t>& sent)
    {
        std::vector<sockaddr_in> addresses;
        for (const lobbydir::Endpoint& server : list) {
            if (std::find(sent.begin(), sent.end(), lobbydir::EndpointKey(server)) != sent.end())
                continue;
            sent.push_back(lobbydir::EndpointKey(server));
            addresses.push_back(lobbydir::SocketAddress(server));
        }
        // Built once `addresses` is complete, because the headers point to its elements.
        std::vector<mmsghdr> messages(addresses.size());
        for (std::size_t i = 0; i < addresses.size(); ++i) {
            messages[i].msg_hdr.msg_name = &addresses[i];
            messages[i].msg_hdr.msg_namelen = sizeof addresses[i];
            messages[i].msg_hdr.msg_iov = &part_;
            messages[i].msg_hdr.msg_iovlen = 1;
        }
        ::sendmmsg(servers_, messages.data(), static_cast<unsigned>(messages.size()), 0);
    }

    std::vector<int> masters_;
    int servers_;
    std::string query_;
    std::string getinfo_;
    iovec part_{};
    // The lists of the answering masters, in the order of `masters_`; the
    // masters beyond them are silent.
    std::vector<std::vector<lobbydir::Endpoint>> lists_;
    std::size_t total_ = 0;
};

// Outcome of one timed call. A negative result is an error, which is how ReportLossyScene
// recognises a missed master; otherwise it is the number of servers filled.
struct Call {
    double seconds;
    int result;
};

// The sixteen output entries are set up before the clock starts, so only the call itself is timed.
// The indices up to 15 need LOBBYDIR_RECORD_COUNT to be at least 16.
Call Refresh(const std::string& port)
{
    std::array<ServerEntry, LOBBYDIR_RECORD_COUNT> r{};
    const auto start = Clock::now();
    const int result = GetServerList("127.0.0.1", port.c_str(), &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6], &r[7],
        &r[8], &r[9], &r[10], &r[11], &r[12], &r[13], &r[14], &r[15]);
    return {Seconds(Clock::now() - start).count(), result};
}

// A GetServerListEx call of 16 results to the given masters.
Call RefreshFrom(const std::vector<std::string>& ports)
{
    // The entries hold bare pointers into the strings of `ports`, which the caller keeps alive
    // during the call. The vector has to be full before its data() goes into the request, as
    // growing could move it.
    std::vector<LobbydirHostPort> masters;
    for (const std::string& port : ports)
        masters.push_back({"127.0.0.1", port.c_str()});
    LobbydirRequest request{};
    request.size = sizeof request;
    request.master_count = static_cast<uint32_t>(masters.size());
    request.masters = masters.data();
    std::array<LobbydirServer, 16> results;
    const auto start = Clock::now();
    const int result = GetServerListEx(&request, results.data(), results.size(), nullptr);
    return {Seconds(Clock::now() - start).count(), result};
}

// Two parallel vectors, where index i is the same call in both. They are kept apart because the
// median needs only the times and AllEqual only the results.
struct Calls {
    std::vector<double> seconds;
    std::vector<int> results;
    void Add(const Call& call)
    {
        seconds.push_back(call.seconds);
        results.push_back(call.result);
    }
};

Calls TimeRefreshes(const std::string& port, int runs)
{
    Calls calls;
    for (int i = 0; i < runs; ++i)
        calls.Add(Refresh(port));
    return calls;
}

// Ends the whole program with status 1 when the emulator does not start, so callers use the
// returned process without a check.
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

// An empty vector would count as all equal; the callers make at least one run, so this does not
// arise.
bool AllEqual(const std::vector<int>& results, int expected)
{
    return std::all_of(results.begin(), results.end(), [expected](int result) { return result == expected; });
}

// Reads the arguments in pairs of name and value. An unknown name is skipped together with its
// value, and a last name without a value is ignored. Text that is not a number becomes 0 in atoi
// and then 1, so "--runs abc" means one run.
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
        else if (name == "--lossy-runs")
            options.lossyRuns = value;
    }
    return options;
}

// One lossy scene: how often the master was missed, how many of the
// listed servers were shown, and the slowest call, beside the goals.
void ReportLossyScene(const char* name, const std::vector<std::string>& impairment, int servers, int runs)
{
    std::vector<std::string> arguments{"--listen", "127.0.0.1:0", "--servers", std::to_string(servers)};
    arguments.insert(arguments.end(), impairment.begin(), impairment.end());
    const auto emulator = StartEmulator(arguments);
    const Calls calls = TimeRefreshes(emulator.MasterPortText(), runs);
    int missed = 0;
    long shown = 0;
    // An error adds one to the missed calls and nothing to the servers shown, since its negative
    // value is raised to 0.
    for (int result : calls.results) {
        missed += result < 0;
        shown += std::max(result, 0);
    }
    // Calls that missed the master are left out, so the two shares measure separate losses. With
    // 16 servers, 100 runs and 1 miss, 16 * 99 = 1584 are listed; 1570 shown give 99.12 % and meet
    // the goal. If every call missed, the check for 0 below avoids the division and the share is
    // reported as 0.
    const long listed = long(servers) * (runs - missed);
    const double missedShare = 100.0 * missed / runs;
    const double shownShare = listed ? 100.0 * shown / listed : 0;
    const double slowest = *std::max_element(calls.seconds.begin(), calls.seconds.end());
    std::printf("%s, %d calls:\n", name, runs);
    std::printf("  master missed   %4d calls   %6.2f %%  (goal: at most 1 %%)    %s\n", missed, missedShare,
        missedShare <= 1 ? "met" : "NOT met");
    std::printf("  servers shown %6ld of %-5ld %6.2f %%  (goal: at least 99 %%)  %s\n", shown, listed, shownShare,
        shownShare >= 99 ? "met" : "NOT met");
    std::printf("  slowest call    %7.3f s, median %.3f s  (goal: no call over 2.5 s) %s\n", slowest, benchkit::median(calls.seconds),
        slowest <= 2.5 ? "met" : "NOT met");
}

// The address:port form that the emulator's --list argument is given.
std::string ListText(const lobbydir::Endpoint& server)
{
    return lobbydir::EndpointAddressText(server) + ":" + std::to_string(server.port);
}

// Three masters at once, one of them silent: the first lists 10 servers,
// the second 6 of its own and 4 of the first's, so that the 16 results
// need both lists. `delays` is added to each answering master's arguments.
struct MergeMasters {
    emu::EmulatorProcess first;
    emu::EmulatorProcess second;
    emu::EmulatorProcess silent;
    std::vector<lobbydir::Endpoint> secondListed;

    // The silent master comes last, the same order ReportMerge uses for the ports of its merged
    // floor.
    std::vector<std::string> Texts() const
    {
        return {first.MasterPortText(), second.MasterPortText(), silent.MasterPortText()};
    }
};

// The first emulator must be running before the second is started, because the second's arguments
// name servers of the first. Together they list 10 + 6 = 16 different servers, exactly what a
// merged call has room for.
MergeMasters StartMergeMasters(const std::vector<std::string>& firstDelays, const std::vector<std::string>& secondDelays)
{
    std::vector<std::string> firstArguments{"--listen", "127.0.0.1:0", "--servers", "10"};
    firstArguments.insert(firstArguments.end(), firstDelays.begin(), firstDelays.end());
    auto first = StartEmulator(firstArguments);
    std::vector<std::string> secondArguments{"--listen", "127.0.0.1:0", "--servers", "6"};
    secondArguments.insert(secondArguments.end(), secondDelays.begin(), secondDelays.end());
    std::vector<lobbydir::Endpoint> secondListed;
    // The four shared servers go both into the arguments and into `secondListed`, so that the
    // floor asks the same servers as the second master lists; its own six are added once it runs.
    for (int i = 0; i < 4; ++i) {
        secondArguments.insert(secondArguments.end(), {"--list", ListText(first.Servers()[i])});
        secondListed.push_back(first.Servers()[i]);
    }
    auto second = StartEmulator(secondArguments);
    secondListed.insert(secondListed.end(), second.Servers().begin(), second.Servers().end());
    auto silent = StartEmulator({"--listen", "127.0.0.1:0", "--master-silent"});
    return {std::move(first), std::move(second), std::move(silent), std::move(secondListed)};
}

// The merge on loopback, beside, in turn, the wire floor of each answering
// master with the servers it lists, the merged exchange's floor, and
// GetServerListEx and GetServerList of one master with 16 servers. Returns 1
// when a call fills the wrong number of results.
int ReportMerge(int runs)
{
    const MergeMasters masters = StartMergeMasters({}, {});
    const auto& first = masters.first;
    const auto& second = masters.second;
    const auto& silent = masters.silent;
    const auto& secondListed = masters.secondListed;
    const auto single = StartEmulator({"--listen", "127.0.0.1:0", "--servers", "16"});
    WireFloor firstFloor(first.Master()->port, first.Servers());
    WireFloor secondFloor(second.Master()->port, secondListed);
    // The ports of the two answering masters come first, matching the two lists; the silent one
    // has no list.
    MergedWireFloor mergedFloor({first.Master()->port, second.Master()->port, silent.Master()->port},
        {first.Servers(), secondListed});
    const std::vector<std::string> three = masters.Texts();
    const std::vector<std::string> one{single.MasterPortText()};
    // Ten unrecorded rounds, so that first-use costs stay out of the medians.
    for (int i = 0; i < 10; ++i) {
        RefreshFrom(three);
        firstFloor.Once();
        secondFloor.Once();
        mergedFloor.Once();
    }
    std::vector<double> slowestFloor;
    std::vector<double> mergedWire;
    Calls merged;
    Calls singleEx;
    Calls singlePlain;
    for (int i = 0; i < runs; ++i) {
        // The larger of the two floors is taken within each run, before the median: 180 and 210 us
        // count as 210. Taking turns inside one loop lets a change in machine load touch all the
        // measurements alike.
        slowestFloor.push_back(std::max(firstFloor.Once(), secondFloor.Once()));
        merged.Add(RefreshFrom(three));
        mergedWire.push_back(mergedFloor.Once());
        singleEx.Add(RefreshFrom(one));
        singlePlain.Add(Refresh(single.MasterPortText()));
    }
    const double floor = benchkit::median(slowestFloor);
    std::printf("slowest answering master's wire floor, 10 servers: median %8.1f us over %d runs\n", floor * 1e6, runs);
    std::printf("3 masters (1 silent), 16 merged:  median %8.1f us, %s\n", benchkit::median(merged.seconds) * 1e6,
        AllEqual(merged.results, 16) ? "16 filled every time" : "NOT 16 filled every time");
    benchkit::reportRatio("3 masters / slowest floor", benchkit::median(merged.seconds) / floor, "at most 1.1");
    std::printf("merged wire floor, 3 masters:     median %8.1f us; ratio 3 masters / merged floor: %.2f\n",
        benchkit::median(mergedWire) * 1e6, benchkit::median(merged.seconds) / benchkit::median(mergedWire));
    std::printf("1 master, 16 servers, GetServerListEx: median %8.1f us; GetServerList: median %8.1f us; ratio %.2f\n",
        benchkit::median(singleEx.seconds) * 1e6, benchkit::median(singlePlain.seconds) * 1e6, benchkit::median(singleEx.seconds) / benchkit::median(singlePlain.seconds));
    std::printf("ratio 3 masters / 1 master (GetServerListEx): %.2f\n", benchkit::median(merged.seconds) / benchkit::median(singleEx.seconds));
    return !AllEqual(merged.results, 16) || !AllEqual(singleEx.results, 16);
}

// The merge where the network, not the processes, takes the time: the
// answering masters answer 20 and 30 ms late and their servers 5 to 15 ms
// late. Asked at the same time, the masters' waits overlap, so the call
// should take about as long as the slowest answering master with its
// servers alone. Returns 1 when a call fills the wrong number of results.
int ReportMergeOverDelays(int runs)
{
    // The fixed seeds differ, so that the two emulators need not draw the same delays.
    const MergeMasters masters = StartMergeMasters({"--master-delay", "20", "--server-delay", "5-15", "--seed", "3"},
        {"--master-delay", "30", "--server-delay", "5-15", "--seed", "4"});
    WireFloor firstFloor(masters.first.Master()->port, masters.first.Servers());
    WireFloor secondFloor(masters.second.Master()->port, masters.secondListed);
    const std::vector<std::string> three = masters.Texts();
    std::vector<double> slowestFloor;
    Calls merged;
    for (int i = 0; i < runs; ++i) {
        // With servers up to 15 ms late, the floors reach about 20 + 15 = 35 and 30 + 15 = 45 ms,
        // so 45 counts. Asking the masters one after the other would take near 80 ms and show up
        // clearly in the ratio.
        slowestFloor.push_back(std::max(firstFloor.Once(), secondFloor.Once()));
        merged.Add(RefreshFrom(three));
    }
    const double floor = benchkit::median(slowestFloor);
    std::printf("masters 20 and 30 ms late, servers 5-15 ms: slowest answering master's wire floor median %6.1f ms,"
                " 3 masters (1 silent) median %6.1f ms, %s\n",
        floor * 1e3, benchkit::median(merged.seconds) * 1e3,
        AllEqual(merged.results, 16) ? "16 filled every time" : "NOT 16 filled every time");
    benchkit::reportRatio("3 masters / slowest floor over delays", benchkit::median(merged.seconds) / floor, "at most 1.1");
    return !AllEqual(merged.results, 16);
}

}  // namespace

// The exit status is 1 when a section that checks its results finds a wrong one. Ratios and the
// goals of the lossy scenes are only printed, so a slow machine does not fail the run.
int main(int argc, char** argv)
{
    const Options options = ReadOptions(argc, argv);
    int failures = 0;

    const auto live = StartEmulator({"--listen", "127.0.0.1:0", "--servers", "16"});
    WireFloor wire(live.Master()->port, live.Servers());
    // Ten calls and ten floors go unrecorded before the measured loop starts.
    TimeRefreshes(live.MasterPortText(), 10);
    for (int i = 0; i < 10; ++i)
        wire.Once();
    std::vector<double> floor;
    Calls full;
    for (int i = 0; i < options.refreshRuns; ++i) {
        floor.push_back(wire.Once());
        full.Add(Refresh(live.MasterPortText()));
    }
    const double refresh = benchkit::median(full.seconds);
    std::printf("wire floor, 16 servers:    median %8.1f us over %d runs\n", benchkit::median(floor) * 1e6, options.refreshRuns);
    std::printf("16 live servers:           median %8.1f us over %d runs, %s\n", refresh * 1e6, options.refreshRuns,
        AllEqual(full.results, 16) ? "16 filled every time" : "NOT 16 filled every time");
    benchkit::reportRatio("refresh / wire floor", refresh / benchkit::median(floor), "at most 1.1");
    failures += !AllEqual(full.results, 16);

    failures += ReportMerge(options.refreshRuns);
    // Ten times the slow count, 50 by default: these calls take tens of milliseconds, not whole
    // seconds.
    failures += ReportMergeOverDelays(options.slowRuns * 10);

    // The silent server is listed but never answers, so the call has to wait out its deadline and
    // return 15 of 16. That wait is why the small run count is used.
    const auto oneSilent = StartEmulator({"--listen", "127.0.0.1:0", "--servers", "16", "--silent", "1"});
    const Calls silentServer = TimeRefreshes(oneSilent.MasterPortText(), options.slowRuns);
    std::printf("1 silent among 16 servers: median %8.3f s over %d runs (server deadline 1.0 s, 3 sends), %s\n",
        benchkit::median(silentServer.seconds), options.slowRuns, AllEqual(silentServer.results, 15) ? "15 filled" : "NOT 15 filled");
    failures += !AllEqual(silentServer.results, 15);

    // Here the expected result is the timeout error itself, so a call that returns any count, even
    // 0, is a failure.
    const auto silentMaster = StartEmulator({"--listen", "127.0.0.1:0", "--master-silent"});
    const Calls noMaster = TimeRefreshes(silentMaster.MasterPortText(), options.slowRuns);
    std::printf("silent master:             median %8.3f s over %d runs (master deadline 2.0 s, 3 sends), %s\n",
        benchkit::median(noMaster.seconds), options.slowRuns,
        AllEqual(noMaster.results, LOBBYDIR_ERROR_TIMEOUT) ? "timeout reported" : "NOT reported as timeout");
    failures += !AllEqual(noMaster.results, LOBBYDIR_ERROR_TIMEOUT);

    ReportLossyScene("lossy link: 10 % loss each way, master 150 ms, servers 40-300 ms",
        {"--loss", "0.1", "--master-delay", "150", "--server-delay", "40-300", "--seed", "1"}, 16, options.lossyRuns);
    ReportLossyScene("slower lossy link: 10 % loss each way, master 300 ms, servers 200-600 ms",
        {"--loss", "0.1", "--master-delay", "300", "--server-delay", "200-600", "--seed", "2"}, 16, options.lossyRuns);
    return failures == 0 ? 0 : 1;
}
