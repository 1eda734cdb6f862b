// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The refresh engine against peers that make its waits hard: a silent
// master beside a mute server, a master that answers only its last query,
// a master whose long junk list comes before another's, and thousands of
// live servers answering at once.
#include "lobbydir/refresh.h"
#include "scripted_peers.h"

#include <QtTest>

#include <thread>

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using namespace scripted;
using lobbydir::Endpoint;

namespace {

constexpr auto kCallTime = 2450ms;

lobbydir::SocketAddressAny LoopbackMaster(std::uint16_t port)
{
    return lobbydir::AnyOf(lobbydir::SocketAddress({0x7F000001, port}));
}

class CountingSink final : public lobbydir::AnswerSink {
public:
    void Write(const Endpoint&, const lobbydir::ServerInfo& info, std::uint32_t) override
    {
        names << QString::fromStdString(info.name);
    }
    QStringList names;
};

struct Run {
    lobbydir::RefreshOutcome outcome;
    QStringList names;
};

Run RunPlan(std::vector<std::uint16_t> masterPorts, std::vector<Endpoint> servers, std::size_t capacity = 16)
{
    lobbydir::RefreshPlan plan;
    for (std::uint16_t port : masterPorts)
        plan.masters.push_back(std::vector{LoopbackMaster(port)});
    plan.servers = std::move(servers);
    plan.capacity = capacity;
    plan.deadline = Clock::now() + kCallTime;
    CountingSink sink;
    Run run{lobbydir::Refresh(plan, sink), {}};
    run.names = sink.names;
    run.names.sort();
    return run;
}

// A scripted master on a thread of its own: `answer` is given the number
// of each list query (from 1) and says what to send back, if anything. It
// reads on until the call has returned and no query is left.
class ScriptedMaster {
public:
    using Answer = std::function<std::vector<QByteArray>(int query)>;

    explicit ScriptedMaster(Answer answer) : answer_(std::move(answer)), thread_([this] { Serve(); }) {}
    ~ScriptedMaster() { Stop(); }

    std::uint16_t Port() const { return peer_.Local().port; }
    // The queries it received, counted to the end.
    int Stop()
    {
        returned_ = true;
        if (thread_.joinable())
            thread_.join();
        return queries_;
    }

private:
    void Serve()
    {
        for (;;) {
            const bool wasReturned = returned_;
            const auto query = peer_.Receive(20ms);
            if (!query && wasReturned)
                return;
            if (!query)
                continue;
            for (const QByteArray& datagram : answer_(++queries_))
                peer_.Send(query->from, datagram);
        }
    }

    Peer peer_;
    Answer answer_;
    int queries_ = 0;
    std::atomic<bool> returned_ = false;
    std::thread thread_;
};

// A list of `records`, `perDatagram` to a datagram, the last with the end mark.
std::vector<QByteArray> ListDatagrams(const QByteArray& records, int perDatagram = 100)
{
    const int size = perDatagram * int(lobbydir::kListRecordSize);
    std::vector<QByteArray> datagrams;
    for (int at = 0; at < records.size(); at += size)
        datagrams.push_back(kListHeader + records.mid(at, size));
    if (datagrams.empty())
        datagrams.push_back(kListHeader);
    datagrams.back() += kEndMark;
    return datagrams;
}

}  // namespace

class TestRefreshEngine : public QObject {
    Q_OBJECT
private slots:
    void silentMasterAndMuteServerDoNotSpin();
    void listOfTheLastQueryAfterAWaveHasEnded();
    void junkListFirstLeavesRoomForTheOthers();
    void everyAnswerOfManyServersIsRead();
};

// Nothing ever answers: the master has its three sends and the server its
// three, then only deadlines are left. Each turn of the loop waits for the
// next thing due; a loop that turns without waiting makes thousands.
void TestRefreshEngine::silentMasterAndMuteServerDoNotSpin()
{
    ScriptedMaster master([](int) { return std::vector<QByteArray>{}; });
    ScriptedServers mute(1, [](ScriptedServers&, int, const Peer::Message&) {});

    const Run run = RunPlan({master.Port()}, {mute[0].Local()});

    QCOMPARE(run.outcome.written, 0u);
    QCOMPARE(run.outcome.masters[0].status, int(LOBBYDIR_ERROR_TIMEOUT));
    QVERIFY2(run.outcome.wakes < 100, QByteArray::number(qulonglong(run.outcome.wakes)));
    QCOMPARE(master.Stop(), 3);
    QVERIFY(mute.WaitForQueries(3));
    QCOMPARE(mute.Queries(0), 3);
}

// The first master lists a mute server at once, whose wave is over after a
// second; the second master answers only its third query, after that. Its
// list is read and its server asked.
void TestRefreshEngine::listOfTheLastQueryAfterAWaveHasEnded()
{
    ScriptedServers servers(2, [](ScriptedServers& self, int server, const Peer::Message& query) {
        if (server == 1)
            ScriptedServers::Answer(self, server, query);
    });
    const QByteArray muteRecord = Record(servers[0].Local());
    const QByteArray liveRecord = Record(servers[1].Local());
    ScriptedMaster quick([&](int query) { return query == 1 ? ListDatagrams(muteRecord) : std::vector<QByteArray>{}; });
    ScriptedMaster late([&](int query) { return query == 3 ? ListDatagrams(liveRecord) : std::vector<QByteArray>{}; });

    const Run run = RunPlan({quick.Port(), late.Port()}, {});

    QCOMPARE(late.Stop(), 3);
    QCOMPARE(run.outcome.masters[0].status, 0);
    QCOMPARE(run.outcome.masters[1].status, 0);
    QCOMPARE(run.outcome.masters[1].servers, 1u);
    QCOMPARE(run.names, QStringList{"S2"});
}

// The first master lists as many junk addresses as a call asks, before the
// second master lists its live servers: the room is shared, so the live
// servers are asked, and the room they leave goes to the junk after all.
void TestRefreshEngine::junkListFirstLeavesRoomForTheOthers()
{
    QByteArray junk;
    for (std::uint32_t i = 0; i < lobbydir::kMaxAskedServers; ++i)
        junk += Record({0x7F010001 + i, std::uint16_t(9)});
    ScriptedServers live(3);
    ScriptedMaster flooding([&](int query) { return query == 1 ? ListDatagrams(junk) : std::vector<QByteArray>{}; });
    ScriptedMaster later([&](int query) { return query == 2 ? ListDatagrams(live.Records()) : std::vector<QByteArray>{}; });

    const Run run = RunPlan({flooding.Port(), later.Port()}, {});

    QCOMPARE(run.names, (QStringList{"S1", "S2", "S3"}));
    QCOMPARE(run.outcome.listed, lobbydir::kMaxAskedServers + 3);
    QCOMPARE(run.outcome.asked, lobbydir::kMaxAskedServers);
    QCOMPARE(run.outcome.unasked, 3u);
}

// Every server answers at once, far more than a socket's receive buffer
// holds: four emulators, each with its own master, answer side by side.
// Each answer is read.
void TestRefreshEngine::everyAnswerOfManyServersIsRead()
{
    constexpr int kEmulators = 4;
    constexpr int kServersEach = int(lobbydir::kMaxAskedServers) / kEmulators;
    std::vector<emu::EmulatorProcess> emulators;
    std::vector<std::uint16_t> masters;
    for (int i = 0; i < kEmulators; ++i) {
        emulators.push_back(StartEmulator({"--listen", "127.0.0.1:0", "--servers", QString::number(kServersEach)}));
        masters.push_back(emulators.back().Master()->port);
    }

    const Run run = RunPlan(masters, {}, lobbydir::kMaxAskedServers);

    for (int i = 0; i < kEmulators; ++i)
        QCOMPARE(run.outcome.masters[i].servers, std::size_t(kServersEach));
    QCOMPARE(run.outcome.asked, lobbydir::kMaxAskedServers);
    QCOMPARE(run.outcome.written, lobbydir::kMaxAskedServers);
}

QTEST_GUILESS_MAIN(TestRefreshEngine)
#include "tst_refreshengine.moc"
