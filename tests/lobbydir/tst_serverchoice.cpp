// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Which servers GetServerListEx chooses when more answer than it has room
// for, the server each result was asked as, and what each chosen server's
// status answer adds, against zarvo-master-emu and scripted servers on
// loopback, hostile status answers among them.
#include "lobbydir/lobbydir.h"
#include "scripted_peers.h"

#include <QtTest>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using namespace scripted;

namespace {

constexpr auto kCallGuard = 3s;

struct Call {
    int32_t result = 0;
    std::vector<LobbydirServer> results;
    LobbydirReport report{};
    Clock::duration elapsed{};

    const LobbydirServerDetail* DetailOf(const QByteArray& name) const
    {
        for (int i = 0; i < std::min<int>(result, int(report.detail_count)); ++i) {
            if (QByteArray(results[i].name) == name)
                return &report.details[i];
        }
        return nullptr;
    }
    QList<QByteArray> Names() const
    {
        QList<QByteArray> names;
        for (int i = 0; i < result; ++i)
            names << QByteArray(results[i].name);
        return names;
    }
};

struct Request {
    std::vector<std::pair<std::string, std::string>> masters = {};
    std::vector<std::pair<std::string, std::string>> servers = {};
    uint32_t pinned = 0;
};

Call CallEx(const Request& given, uint32_t capacity = 16)
{
    std::vector<LobbydirHostPort> masters, servers;
    for (const auto& [host, port] : given.masters)
        masters.push_back({host.c_str(), port.c_str()});
    for (const auto& [host, port] : given.servers)
        servers.push_back({host.c_str(), port.c_str()});
    LobbydirRequest request{.size = sizeof request, .master_count = uint32_t(masters.size()), .masters = masters.data(),
        .server_count = uint32_t(servers.size()), .servers = servers.data(), .pinned_count = given.pinned};
    Call call;
    call.results.resize(capacity);
    call.report.size = sizeof call.report;
    const auto start = Clock::now();
    call.result = GetServerListEx(&request, call.results.data(), capacity, &call.report);
    call.elapsed = Clock::now() - start;
    return call;
}

std::pair<std::string, std::string> MasterOf(const emu::EmulatorProcess& emulator)
{
    return {"127.0.0.1", std::to_string(emulator.Master()->port)};
}

QStringList ServerOptions(const QList<QByteArray>& names, const QByteArray& players)
{
    QStringList options;
    for (const QByteArray& name : names)
        options << "--server" << QString::fromUtf8(name + ":1.0:" + players);
    return options;
}

QByteArray StatusChallengeOf(const QByteArray& getstatus)
{
    const QByteArray prefix = "\xFF\xFF\xFF\xFFgetstatus ";
    return getstatus.startsWith(prefix) ? getstatus.mid(prefix.size()) : QByteArray();
}

QByteArray StatusResponse(const QByteArray& player, const QByteArray& challenge)
{
    return "\xFF\xFF\xFF\xFFstatusResponse\n\\hostname\\x\\clients\\1\\sv_maxclients\\8\\challenge\\" + challenge + "\n7 40 \""
        + player + "\"\n";
}

}  // namespace

class TestServerChoice : public QObject {
    Q_OBJECT

private slots:
    void groupsComeInOrderEachByRoundTrip();
    void aPlayedServerThatAnswersLastIsChosen();
    void pinnedServersComeFirstAndTellWhereTheyWereAsked();
    void serversAskedByName();
    void olderRequestHasNoPinnedServer();
    void playersOfEachChosenServer();
    void hostileStatusAnswers_data();
    void hostileStatusAnswers();
    void statusFromAnotherServersPortIsRefused();
    void statusIsAskedBeforeTheChoiceIsMade();
    void statusQuestionsAreBoundedWhenTheBestKeepsChanging();
};

// Two servers of each group and one pinned full one, with room for all:
// the pinned one, then those with players and a free slot, then the empty,
// then the full ones, each group by round trip.
void TestServerChoice::groupsComeInOrderEachByRoundTrip()
{
    QStringList options{"--listen", "127.0.0.1:0"};
    options << ServerOptions({"Full A", "Full B"}, "8/8") << ServerOptions({"Empty A", "Empty B"}, "0/8")
            << ServerOptions({"Playing A", "Playing B"}, "3/8") << ServerOptions({"Pinned"}, "8/8");
    const auto emulator = StartEmulator(options);
    const auto pinned = emulator.Servers().back();

    const Call call = CallEx({.masters = {MasterOf(emulator)}, .servers = {{"127.0.0.1", std::to_string(pinned.port)}}, .pinned = 1});

    QCOMPARE(call.result, 7);
    QCOMPARE(call.report.servers_answered, 7u);
    QCOMPARE(call.report.detail_count, 7u);
    const QList<uint32_t> groups{LOBBYDIR_GROUP_PINNED, LOBBYDIR_GROUP_PLAYING, LOBBYDIR_GROUP_PLAYING, LOBBYDIR_GROUP_EMPTY,
        LOBBYDIR_GROUP_EMPTY, LOBBYDIR_GROUP_FULL, LOBBYDIR_GROUP_FULL};
    const QList<QByteArray> prefixes{"Pinned", "Playing", "Playing", "Empty", "Empty", "Full", "Full"};
    for (int i = 0; i < 7; ++i) {
        QVERIFY2(QByteArray(call.results[i].name).startsWith(prefixes[i]), call.results[i].name);
        QCOMPARE(call.report.details[i].group, groups[i]);
        if (i > 0 && groups[i] == groups[i - 1])
            QVERIFY(call.results[i - 1].round_trip_ms <= call.results[i].round_trip_ms);
    }
}

// Twenty empty servers answer before the one server with players, which
// the first sixteen to answer would leave out: the call waits for it, as
// no result has players yet, and puts it first.
void TestServerChoice::aPlayedServerThatAnswersLastIsChosen()
{
    QList<QByteArray> empty;
    for (int i = 1; i <= 20; ++i)
        empty << "Empty " + QByteArray::number(i);
    QStringList options{"--listen", "127.0.0.1:0"};
    options << ServerOptions(empty, "0/8") << ServerOptions({"Busy"}, "2/8");
    const auto emulator = StartEmulator(options);

    const Call call = CallEx({.masters = {MasterOf(emulator)}});

    QCOMPARE(call.result, 16);
    QCOMPARE(call.report.servers_answered, 21u);
    QCOMPARE(QByteArray(call.results[0].name), QByteArray("Busy"));
    QCOMPARE(call.report.details[0].group, uint32_t(LOBBYDIR_GROUP_PLAYING));
    for (int i = 1; i < 16; ++i)
        QCOMPARE(call.report.details[i].group, uint32_t(LOBBYDIR_GROUP_EMPTY));
    QVERIFY(call.elapsed < kCallGuard);
}

// The pinned servers that answer come first whatever their players, each
// result names the request's server it answers for (the first place a
// server is given at), and a server only a master listed is asked as none.
// The scripted servers answer no getstatus.
void TestServerChoice::pinnedServersComeFirstAndTellWhereTheyWereAsked()
{
    ScriptedServers direct(3);
    const auto emulator = StartEmulator({"--listen", "127.0.0.1:0", "--server", "Listed:1.0:4/8"});
    const auto text = [&](int i) { return std::pair<std::string, std::string>{"127.0.0.1", direct[i].PortText()}; };
    // S3 pinned at 0, S2 pinned at 1, S1 at 2, S3 again at 3; S1 and S2 answer as servers with 1 of 8 players.
    const Call call = CallEx({.masters = {MasterOf(emulator)}, .servers = {text(2), text(1), text(0), text(2)}, .pinned = 2});

    QCOMPARE(call.result, 4);
    QCOMPARE(call.report.servers_listed, 4u);
    const QList<QByteArray> names = call.Names();
    QCOMPARE(QSet<QByteArray>(names.begin(), names.begin() + 2), (QSet<QByteArray>{"S2", "S3"}));
    QCOMPARE(call.DetailOf("S3")->asked_as, 0u);
    QCOMPARE(call.DetailOf("S2")->asked_as, 1u);
    QCOMPARE(call.DetailOf("S1")->asked_as, 2u);
    QCOMPARE(call.DetailOf("Listed")->asked_as, LOBBYDIR_NOT_ASKED_DIRECTLY);
    QCOMPARE(call.DetailOf("S3")->group, uint32_t(LOBBYDIR_GROUP_PINNED));
    QCOMPARE(call.DetailOf("S2")->group, uint32_t(LOBBYDIR_GROUP_PINNED));
    QCOMPARE(call.DetailOf("S1")->group, uint32_t(LOBBYDIR_GROUP_PLAYING));
    QCOMPARE(call.DetailOf("S1")->status_answered, 0u);
    QCOMPARE(call.DetailOf("S1")->player_count, 0u);
    QCOMPARE(call.DetailOf("Listed")->status_answered, 1u);
}

// A server may be given by a name: these are loopback in forms that only
// the lookup reads, so they go through the resolver without a name server.
// Each is asked at its address and answers for its own place.
void TestServerChoice::serversAskedByName()
{
    ScriptedServers servers(3);
    const Call call = CallEx({.servers = {{"127.1", servers[0].PortText()}, {"2130706433", servers[1].PortText()},
                                  {"0x7f000001", servers[2].PortText()}}, .pinned = 1});

    QCOMPARE(call.result, 3);
    QCOMPARE(QByteArray(call.results[0].name), QByteArray("S1"));
    for (uint32_t i = 0; i < 3; ++i) {
        const LobbydirServerDetail* detail = call.DetailOf(ScriptedServers::Name(int(i)));
        QVERIFY(detail);
        QCOMPARE(detail->asked_as, i);
    }
    QCOMPARE(QByteArray(call.results[0].entry.Address), QByteArray("127.0.0.1"));
    QCOMPARE(QByteArray(call.results[0].entry.Port), QByteArray::fromStdString(servers[0].PortText()));
}

// A caller built against the first request, which ends before
// pinned_count: what lies beyond its size is not read, so no server is
// pinned, and the call goes on as before.
void TestServerChoice::olderRequestHasNoPinnedServer()
{
    ScriptedServers servers(2);
    const std::string first = servers[0].PortText(), second = servers[1].PortText();
    const LobbydirHostPort texts[] = {{"127.0.0.1", first.c_str()}, {"127.0.0.1", second.c_str()}};
    LobbydirRequest request;
    std::memset(&request, 0xA5, sizeof request);
    request.size = offsetof(LobbydirRequest, pinned_count);
    request.master_count = 0;
    request.masters = nullptr;
    request.server_count = 2;
    request.servers = texts;
    LobbydirServer results[2];
    LobbydirReport report{};
    report.size = sizeof report;

    QCOMPARE(GetServerListEx(&request, results, 2, &report), 2);
    QCOMPARE(report.details[0].group, uint32_t(LOBBYDIR_GROUP_PLAYING));
    QCOMPARE(report.details[1].group, uint32_t(LOBBYDIR_GROUP_PLAYING));
}

// Each chosen server's players, in its order, with their scores and
// pings: at most 16 kept, the count of them all beside.
void TestServerChoice::playersOfEachChosenServer()
{
    QStringList options{"--listen", "127.0.0.1:0", "--server", "Trio:1.0:0/8", "--player", "30:12:Ann", "--player",
        "-5:250:Bob \xC3\xA9", "--player", "7:0:Cy:d", "--server", "Crowd:1.0:0/32"};
    for (int i = 1; i <= 20; ++i)
        options << "--player" << QString("%1:%2:P%1").arg(i).arg(i * 10);
    const auto emulator = StartEmulator(options);

    const Call call = CallEx({.masters = {MasterOf(emulator)}});

    QCOMPARE(call.result, 2);
    const LobbydirServerDetail* trio = call.DetailOf("Trio");
    QVERIFY(trio);
    QCOMPARE(trio->status_answered, 1u);
    QCOMPARE(trio->player_count, 3u);
    const QList<QByteArray> names{"Ann", "Bob \xC3\xA9", "Cy:d"};
    const QList<int> scores{30, -5, 7}, pings{12, 250, 0};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(QByteArray(trio->players[i].name), names[i]);
        QCOMPARE(trio->players[i].score, scores[i]);
        QCOMPARE(int(trio->players[i].ping), pings[i]);
    }
    QCOMPARE(trio->players[3].name[0], '\0');
    const LobbydirServerDetail* crowd = call.DetailOf("Crowd");
    QVERIFY(crowd);
    QCOMPARE(crowd->status_answered, 1u);
    QCOMPARE(crowd->player_count, 20u);
    QCOMPARE(QByteArray(crowd->players[15].name), QByteArray("P16"));
    QCOMPARE(crowd->players[15].score, 16);
}

// Each hostile form of a status answer beside a server that answers as it
// should: the call ends in time, the hostile server keeps its row, its
// status is taken only when whole and its own, and the other server's
// status is its own.
void TestServerChoice::hostileStatusAnswers_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<uint32_t>("answered");
    QTest::addColumn<uint32_t>("players");
    QTest::addColumn<QByteArray>("firstName");

    QTest::newRow("silent") << "silent" << 0u << 0u << QByteArray();
    QTest::newRow("truncated") << "truncated" << 0u << 0u << QByteArray();
    QTest::newRow("forged challenge") << "forged" << 0u << 0u << QByteArray();
    QTest::newRow("ten thousand announced") << "crowd" << 0u << 0u << QByteArray();
    QTest::newRow("huge, names cut") << "huge" << 1u << 0u << QByteArray(63, 'p');
    QTest::newRow("flood, then the true answer") << "flood" << 1u << 2u << QByteArray("Player1");
    QTest::newRow("control and format characters kept as bytes")
        << "hostile-names" << 1u << 6u << QByteArray("\x1b[31mRed\x07");
}

void TestServerChoice::hostileStatusAnswers()
{
    QFETCH(QString, form);
    QFETCH(uint32_t, answered);
    QFETCH(uint32_t, players);
    QFETCH(QByteArray, firstName);

    const auto emulator = StartEmulator({"--listen", "127.0.0.1:0", "--server", "Hostile:1.0:2/8", "--status", form,
        "--server", "Good:1.0:0/8", "--player", "1:2:Gina"});

    const Call call = CallEx({.masters = {MasterOf(emulator)}});

    QCOMPARE(call.result, 2);
    QVERIFY(call.elapsed < kCallGuard);
    const LobbydirServerDetail* hostile = call.DetailOf("Hostile");
    QVERIFY(hostile);
    QCOMPARE(hostile->status_answered, answered);
    if (players)
        QCOMPARE(hostile->player_count, players);
    else if (answered)
        QVERIFY(hostile->player_count > LOBBYDIR_MAX_DETAIL_PLAYERS);
    QCOMPARE(QByteArray(hostile->players[0].name), firstName);
    const LobbydirServerDetail* good = call.DetailOf("Good");
    QVERIFY(good);
    QCOMPARE(good->status_answered, 1u);
    QCOMPARE(good->player_count, 1u);
    QCOMPARE(QByteArray(good->players[0].name), QByteArray("Gina"));
}

// A status answer that carries one server's challenge but comes from
// another server's port is taken for neither.
void TestServerChoice::statusFromAnotherServersPortIsRefused()
{
    ScriptedServers servers(2, [](ScriptedServers& all, int server, const Peer::Message& query) {
        if (IsGetinfo(query.bytes)) {
            ScriptedServers::Answer(all, server, query);
            return;
        }
        const QByteArray challenge = StatusChallengeOf(query.bytes);
        if (server == 0)
            all[1].Send(query.from, StatusResponse("Intruder", challenge));
        else
            all[1].Send(query.from, StatusResponse("Own", challenge));
    });

    const Call call = CallEx({.servers = {{"127.0.0.1", servers[0].PortText()}, {"127.0.0.1", servers[1].PortText()}}});

    QCOMPARE(call.result, 2);
    QCOMPARE(call.DetailOf("S1")->status_answered, 0u);
    QCOMPARE(call.DetailOf("S2")->status_answered, 1u);
    QCOMPARE(QByteArray(call.DetailOf("S2")->players[0].name), QByteArray("Own"));
    QCOMPARE(call.DetailOf("S2")->player_count, 1u);
}

// A server is asked getstatus as soon as its getinfo answer puts it among
// the best so far, not once the choice is made: S2 answers its getinfo only
// after S1 has been asked its status, so S2 is among the results only when
// S1's getstatus came while the answers were still being collected.
void TestServerChoice::statusIsAskedBeforeTheChoiceIsMade()
{
    bool statusAsked = false;
    std::optional<Peer::Message> heldGetinfo;
    ScriptedServers servers(2, [&](ScriptedServers& all, int server, const Peer::Message& query) {
        if (server == 1 && IsGetinfo(query.bytes) && !statusAsked) {
            heldGetinfo = query;
            return;
        }
        if (IsGetinfo(query.bytes)) {
            ScriptedServers::Answer(all, server, query);
            return;
        }
        statusAsked = true;
        all[server].Send(query.from, StatusResponse("Early", StatusChallengeOf(query.bytes)));
        if (heldGetinfo)
            ScriptedServers::Answer(all, 1, *heldGetinfo);
    });

    const Call call = CallEx({.servers = {{"127.0.0.1", servers[0].PortText()}, {"127.0.0.1", servers[1].PortText()}}});

    QCOMPARE(call.result, 2);
    const QList<QByteArray> names = call.Names();
    QCOMPARE(QSet<QByteArray>(names.begin(), names.end()), (QSet<QByteArray>{"S1", "S2"}));
    QCOMPARE(call.DetailOf("S1")->status_answered, 1u);
    QCOMPARE(QByteArray(call.DetailOf("S1")->players[0].name), QByteArray("Early"));
    QVERIFY(call.elapsed < kCallGuard);
}

// Servers that answer one by one in the order that changes the best so far
// most often (sixteen full, sixteen empty, sixteen with players, then
// sixteen pinned), each only once the one before has been asked its
// status, are asked getstatus ahead of the choice only up to twice the
// records; the chosen that were not among them are asked once the choice is
// made, and no server is asked more than twice.
void TestServerChoice::statusQuestionsAreBoundedWhenTheBestKeepsChanging()
{
    constexpr int kEach = 16;
    constexpr int kServers = 4 * kEach;
    // The pinned servers come first in the request and answer last.
    const auto players = [](int server) { return server < kEach ? 3 : server < 2 * kEach ? 8 : server < 3 * kEach ? 0 : 3; };
    const auto answerOrder = [](int i) { return (i + kEach) % kServers; };
    std::vector<std::optional<Peer::Message>> held(kServers);
    int heldCount = 0;
    int released = 0;
    std::array<std::atomic<int>, kServers> statusQuestions{};
    const auto releaseNext = [&](ScriptedServers& all) {
        if (released == kServers)
            return;
        const int next = answerOrder(released++);
        const Peer::Message& first = *held[std::size_t(next)];
        all[next].Send(first.from, "\xFF\xFF\xFF\xFFinfoResponse\n\\hostname\\" + ScriptedServers::Name(next)
                + "\\clients\\" + QByteArray::number(players(next)) + "\\sv_maxclients\\8\\challenge\\"
                + ChallengeOf(first.bytes));
    };
    ScriptedServers servers(kServers, [&](ScriptedServers& all, int server, const Peer::Message& query) {
        if (!IsGetinfo(query.bytes)) {
            ++statusQuestions[std::size_t(server)];
            all[server].Send(query.from, StatusResponse("P", StatusChallengeOf(query.bytes)));
            if (released > 0 && server == answerOrder(released - 1))
                releaseNext(all);
            return;
        }
        if (held[std::size_t(server)])
            return;
        held[std::size_t(server)] = query;
        if (++heldCount == kServers)
            releaseNext(all);
    });
    Request request{.pinned = kEach};
    for (int i = 0; i < kServers; ++i)
        request.servers.push_back({"127.0.0.1", servers[i].PortText()});

    const Call call = CallEx(request);

    QCOMPARE(call.result, kEach);
    for (int i = 0; i < kEach; ++i)
        QCOMPARE(call.report.details[i].status_answered, 1u);
    int asked = 0;
    for (int i = 0; i < kServers; ++i) {
        QVERIFY2(statusQuestions[std::size_t(i)] <= 2, qPrintable(ScriptedServers::Name(i)));
        asked += statusQuestions[std::size_t(i)] > 0;
    }
    QVERIFY2(asked <= 3 * kEach, qPrintable(QString::number(asked)));
    QVERIFY(call.elapsed < kCallGuard);
}

QTEST_GUILESS_MAIN(TestServerChoice)
#include "tst_serverchoice.moc"
