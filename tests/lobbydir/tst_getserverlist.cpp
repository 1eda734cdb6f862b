// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// GetServerList over loopback: against zarvo-master-emu started as a child
// process, and against scripted peers in this process for the answers that
// no well-behaved server gives.
#include "lobbydir/lobbydir.h"
#include "lobbydir/protocol.h"
#include "tools/emu_child.h"
#include "scripted_peers.h"

#include <QtTest>

#include <arpa/inet.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstring>
#include <atomic>
#include <functional>
#include <set>
#include <thread>

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using lobbydir::Endpoint;
using namespace scripted;

namespace {

// Calls GetServerList and checks its result, its records and its duration against a master and
// game servers on loopback; two tests check the emulator itself instead. CallGetServerList fills
// the sixteen records with this pattern first, so that KeepsUnwrittenBytes can tell which bytes
// the library wrote. The call blocks its thread, so CallScripted plays the master on a second one,
// while ScriptedServers answers on a thread of its own. Sockets and emulators are set up before
// the call, because the call needs their ports.
constexpr unsigned char kPattern = 0xA5;
// The library promises about 2 s; this only guards against a hang.
constexpr auto kCallGuard = 3s;

// What one call left behind: its return value, which is a number of servers or an error code, the
// sixteen records and the time taken.
struct Refresh {
    int32_t result = 0;
    std::array<ServerEntry, 16> records;
    Clock::duration elapsed;

    // Reads up to the terminating NUL and at most 32 bytes, the width of the widest text field, so
    // an unwritten name yields 32 pattern bytes instead of running on.
    QByteArray Text(const char* field) const { return QByteArray(field, qsizetype(strnlen(field, 32))); }
    QByteArray Name(int i) const { return Text(records[i].Name); }
    QByteArray Version(int i) const { return Text(records[i].Version); }
    QByteArray Address(int i) const { return Text(records[i].Address) + ':' + Text(records[i].Port); }
    // The time is stored low byte first: 300 ms is 0x012C, held as 2C in Extra[2] and 01 in
    // Extra[3], and 0x2C + 256 gives 300 again.
    unsigned RoundTrip(int i) const { return records[i].Extra[2] | records[i].Extra[3] << 8; }
};

// Calls GetServerList with every record filled with a pattern first.
Refresh CallGetServerList(const char* host, const std::string& port, std::set<int> nullRecords = {})
{
    Refresh refresh;
    std::memset(refresh.records.data(), kPattern, sizeof refresh.records);
    std::array<ServerEntry*, 16> pointers;
    // A null pointer takes the slot's place in the argument list, while the record behind it keeps
    // its pattern, so a test can still look at it.
    for (int i = 0; i < 16; ++i)
        pointers[i] = nullRecords.contains(i) ? nullptr : &refresh.records[i];
    const auto start = Clock::now();
    refresh.result = GetServerList(host, port.c_str(), pointers[0], pointers[1], pointers[2], pointers[3], pointers[4], pointers[5],
        pointers[6], pointers[7], pointers[8], pointers[9], pointers[10], pointers[11], pointers[12], pointers[13], pointers[14], pointers[15]);
    refresh.elapsed = Clock::now() - start;
    return refresh;
}

// Every byte after the terminating NUL of each text field still holds the
// pattern, and so do records from `firstUntouched` on.
bool KeepsUnwrittenBytes(const Refresh& refresh, int firstUntouched)
{
    for (int i = 0; i < 16; ++i) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&refresh.records[i]);
        // Records the call had no server for must be untouched to the last byte. With
        // firstUntouched at 0, as after a failure, this covers all sixteen.
        if (i >= firstUntouched) {
            if (std::any_of(bytes, bytes + sizeof(ServerEntry), [](unsigned char b) { return b != kPattern; }))
                return false;
            continue;
        }
        // Offset and width of the four text fields, which follow one another without gaps: 16 + 6
        // + 32 + 16 puts their end at byte 70. In filled records the bytes after that are not
        // compared.
        for (const auto& [offset, width] : {std::pair{0, 16}, {16, 6}, {22, 32}, {54, 16}}) {
            const auto* field = bytes + offset;
            const auto* end = std::find(field, field + width, '\0');
            // A field without a NUL fails at once. Otherwise everything after the NUL must be
            // untouched: a text of seven characters in a 16-byte field ends at index 7, so bytes 8
            // to 15 must still hold 0xA5.
            if (end == field + width || std::any_of(end + 1, field + width, [](unsigned char b) { return b != kPattern; }))
                return false;
        }
    }
    return true;
}

// Runs `script` beside a GetServerList call to the scripted master; the
// script is told when the call has returned.
Refresh CallScripted(const Peer& master, const std::function<void(const std::atomic<bool>& returned)>& script)
{
    std::atomic<bool> returned = false;
    std::thread peer([&] { script(returned); });
    Refresh refresh = CallGetServerList("127.0.0.1", master.PortText());
    // Must be set before the join, because some scripts keep sending or reading until they see it
    // and would otherwise never end.
    returned = true;
    // The script refers to locals of this function and of its caller, so it must have finished
    // before either returns. After the join the caller can also read what the script counted
    // without a lock.
    peer.join();
    return refresh;
}

// A master that answers the list query with `records` and an end mark.
void AnswerList(const Peer& master, const QByteArray& records)
{
    // If no query comes within two seconds the script ends without answering, so the join in
    // CallScripted cannot wait forever.
    if (const auto query = master.Receive(2000ms))
        master.Send(query->from, kListHeader + records + kEndMark);
}

}  // namespace

class TestGetServerList : public QObject {
    Q_OBJECT

private slots:
    void listedServers_data();
    void listedServers();
    void demoServersOfBothVersions();
    void masterFailures_data();
    void masterFailures();
    void lostQueriesAreSentAgain_data();
    void lostQueriesAreSentAgain();
    void hostileMasterLeavesTheServersTheirTime_data();
    void hostileMasterLeavesTheServersTheirTime();
    void serverCannotAnswerForAnother();
    void addressesThatCannotAnswerCostNothing();
    void slowAndSilentServers_data();
    void slowAndSilentServers();
    void listOverSeveralEmulatorDatagrams();
    void listOverSeveralScriptedDatagrams_data();
    void listOverSeveralScriptedDatagrams();
    void recordBytesEqualToBackslash();
    void nullRecordsAreSkipped();
    void answersToOtherQuestionsAreIgnored();
    void emulatorExitsCleanlyOnSigterm();
    void emulatorLossyLink_data();
    void emulatorLossyLink();
    void emulatorSendsOneHeartbeat();
};

void TestGetServerList::listedServers_data()
{
    QTest::addColumn<int>("listed");
    QTest::addColumn<int>("filled");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("sixteen") << 16 << 16;
    // More servers than the call has records for: sixteen are filled and the result is 16, not 40.
    QTest::newRow("forty") << 40 << 16;
}

void TestGetServerList::listedServers()
{
    QFETCH(int, listed);
    QFETCH(int, filled);
    // Port 0 lets the system pick a free port, so tests can run side by side. The port in use is
    // read back through MasterPortText.
    QStringList arguments{"--listen", "127.0.0.1:0"};
    if (listed > 0)
        arguments << "--servers" << QString::number(listed) << "--version" << "3.17.33";
    const auto emulator = StartEmulator(arguments);
    std::set<QByteArray> servers;
    for (const Endpoint& server : emulator.Servers())
        servers.insert(QByteArray::fromStdString(lobbydir::EndpointAddressText(server)) + ':' + QByteArray::number(server.port));

    const Refresh refresh = CallGetServerList("127.0.0.1", emulator.MasterPortText());

    QCOMPARE(refresh.result, filled);
    std::set<QByteArray> names;
    std::set<QByteArray> addresses;
    for (int i = 0; i < filled; ++i) {
        QVERIFY(refresh.Name(i).startsWith("Zarvo Server "));
        names.insert(refresh.Name(i));
        addresses.insert(refresh.Address(i));
        QCOMPARE(refresh.Version(i), QByteArray("3.17.33"));
        QCOMPARE(int(refresh.records[i].Extra[0]), 0);
        QCOMPARE(int(refresh.records[i].Extra[1]), 16);
    }
    // A server reported twice would add its name to the set only once and leave it smaller than
    // the result.
    QCOMPARE(int(names.size()), filled);
    // std::includes needs sorted ranges, which the sets provide. It asks for a subset because
    // sixteen of forty servers may be any sixteen.
    QVERIFY(std::includes(servers.begin(), servers.end(), addresses.begin(), addresses.end()));
    QVERIFY(KeepsUnwrittenBytes(refresh, filled));
    QVERIFY(refresh.elapsed < kCallGuard);
}

void TestGetServerList::demoServersOfBothVersions()
{
    const auto emulator = StartEmulator({"--listen", "127.0.0.1:0", "--demo"});
    // A host name instead of a numeric address, so this call also goes through name resolution.
    const Refresh refresh = CallGetServerList("localhost", emulator.MasterPortText());
    QCOMPARE(refresh.result, 6);
    QList<QByteArray> versions;
    for (int i = 0; i < refresh.result; ++i) {
        versions << refresh.Version(i);
        if (refresh.Name(i) == "Veltro Valley")
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(refresh.records[i].Extra), 2), QByteArray("\x0C\x0C"));
    }
    QCOMPARE(versions.count("3.17.40"), 3);
    QCOMPARE(versions.count("3.17.33"), 3);
}

void TestGetServerList::masterFailures_data()
{
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<QByteArray>("port");
    QTest::addColumn<bool>("silentMaster");
    QTest::addColumn<int>("result");

    // With nobody bound to the port, the loopback interface reports the query as refused, which
    // lets the call tell this case from a master that stays silent.
    const QByteArray unused = QByteArray::number(emu::UnusedLoopbackPort());
    QTest::newRow("silent master") << QByteArray("127.0.0.1") << QByteArray() << true << int(LOBBYDIR_ERROR_TIMEOUT);
    QTest::newRow("nothing listening") << QByteArray("127.0.0.1") << unused << false << int(LOBBYDIR_ERROR_REFUSED);
    // The '!' is refused before any query is sent, so no resolver is asked.
    QTest::newRow("unresolvable host") << QByteArray("nonexistent!.invalid") << QByteArray("28910") << false
                                       << int(LOBBYDIR_ERROR_RESOLVE);
    QTest::newRow("empty host") << QByteArray("") << QByteArray("28910") << false << int(LOBBYDIR_ERROR_RESOLVE);
    QTest::newRow("port text not a number") << QByteArray("127.0.0.1") << QByteArray("28910x") << false
                                            << int(LOBBYDIR_ERROR_RESOLVE);
    QTest::newRow("port zero") << QByteArray("127.0.0.1") << QByteArray("0") << false << int(LOBBYDIR_ERROR_RESOLVE);
    QTest::newRow("port out of range") << QByteArray("127.0.0.1") << QByteArray("99999") << false
                                       << int(LOBBYDIR_ERROR_RESOLVE);
}

void TestGetServerList::masterFailures()
{
    QFETCH(QByteArray, host);
    QFETCH(QByteArray, port);
    QFETCH(bool, silentMaster);
    QFETCH(int, result);

    // Declared outside the branch so that the emulator is still running when the call is made.
    std::optional<emu::EmulatorProcess> emulator;
    if (silentMaster) {
        emulator.emplace(StartEmulator({"--listen", "127.0.0.1:0", "--master-silent"}));
        // The row leaves the port empty because it is known only once the emulator has started.
        port = QByteArray::fromStdString(emulator->MasterPortText());
    }
    const Refresh refresh = CallGetServerList(host.constData(), port.toStdString());
    QCOMPARE(refresh.result, result);
    // On failure no record may be touched, not even the first.
    QVERIFY(KeepsUnwrittenBytes(refresh, 0));
    QVERIFY(refresh.elapsed < kCallGuard);
    QVERIFY(QByteArray(GetServerListErrorText(refresh.result)).size() > 0);
}

// The scripted master and server drop the first queries they receive, as
// a lossy link would; each is sent at most three.
void TestGetServerList::lostQueriesAreSentAgain_data()
{
    QTest::addColumn<int>("masterLosses");
    QTest::addColumn<int>("serverLosses");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("listQueries");
    QTest::addColumn<int>("infoQueries");

    QTest::newRow("nothing lost") << 0 << 0 << 1 << 1 << 1;
    QTest::newRow("first list query lost") << 1 << 0 << 1 << 2 << 1;
    QTest::newRow("two list queries lost") << 2 << 0 << 1 << 3 << 1;
    // Three losses use up all the list queries, so the call ends with a timeout and the server is
    // never asked.
    QTest::newRow("silent master") << 3 << 0 << int(LOBBYDIR_ERROR_TIMEOUT) << 3 << 0;
    QTest::newRow("first getinfo lost") << 0 << 1 << 1 << 1 << 2;
    QTest::newRow("two getinfos lost") << 0 << 2 << 1 << 1 << 3;
    // Once the list has arrived, servers that stay silent are no error: the result is 0, not a
    // timeout.
    QTest::newRow("silent server") << 0 << 3 << 0 << 1 << 3;
}

void TestGetServerList::lostQueriesAreSentAgain()
{
    QFETCH(int, masterLosses);
    QFETCH(int, serverLosses);
    QFETCH(int, result);
    QFETCH(int, listQueries);
    QFETCH(int, infoQueries);

    Peer master;
    ScriptedServers servers(1, [serverLosses](ScriptedServers& self, int server, const Peer::Message& query) {
        // The query being handled is already in the count. With one loss the first query gives 1 >
        // 1 and is dropped, and the second gives 2 > 1 and is answered.
        if (self.Queries(server) > serverLosses)
            ScriptedServers::Answer(self, server, query);
    });
    int queries = 0;
    // Each query the call sent is in the socket by the time it returns, so
    // the script reads on until the call has returned and none is left.
    const Refresh refresh = CallScripted(master, [&](const std::atomic<bool>& returned) {
        for (;;) {
            // Read before the wait for a datagram. If it were read afterwards, the call could send
            // its last query and return in between, and that query would be left uncounted in the
            // socket.
            const bool wasReturned = returned;
            const auto query = master.Receive(20ms);
            if (!query && wasReturned)
                return;
            if (!query || query->bytes != QByteArray::fromStdString(lobbydir::BuildListQuery()))
                continue;
            // Every list query is counted, including the dropped ones, and the first masterLosses
            // of them get no reply.
            if (++queries > masterLosses)
                master.Send(query->from, kListHeader + servers.Records() + kEndMark);
        }
    });
    QCOMPARE(refresh.result, result);
    QCOMPARE(queries, listQueries);
    // The server's thread may still be behind when the call returns, so the test waits for the
    // expected number first. The exact comparison that follows then catches a query too many.
    QVERIFY(servers.WaitForQueries(infoQueries));
    QCOMPARE(servers.Queries(0), infoQueries);
    // A lost getinfo puts at least 200 ms between the first query and the answer, so a round trip
    // measured from the first one would exceed the limit of 150.
    if (result == 1) {
        QCOMPARE(refresh.Name(0), QByteArray("S1"));
        // Counted from the getinfo that was answered, which the server
        // answered at once; resends are a fifth of a second apart.
        QVERIFY2(refresh.RoundTrip(0) < 150, QByteArray::number(refresh.RoundTrip(0)));
    }
    QVERIFY(refresh.elapsed < kCallGuard);
}

// The master sends part of the list and then never its end mark: it drips
// one more datagram every 100 ms, or floods 64 KiB datagrams, until the call
// returns. The servers still get their time and answer.
void TestGetServerList::hostileMasterLeavesTheServersTheirTime_data()
{
    QTest::addColumn<bool>("flood");
    QTest::newRow("dripping master") << false;
    QTest::newRow("flooding master") << true;
}

void TestGetServerList::hostileMasterLeavesTheServersTheirTime()
{
    QFETCH(bool, flood);

    // Thirteen servers cannot fill the sixteen records, so the call cannot finish early by running
    // out of room.
    constexpr int kServers = 13;
    Peer master;
    ScriptedServers servers(kServers);
    const QByteArray part = kListHeader + servers.Records();
    QByteArray big = kListHeader;
    // Thirteen records of seven bytes make 91 bytes. After the 22-byte header 714 such blocks fit,
    // giving 64996 bytes, just below what one UDP datagram over IPv4 can carry. The repeats name
    // no new server.
    while (big.size() + servers.Records().size() < 65000)
        big += servers.Records();
    const Refresh refresh = CallScripted(master, [&](const std::atomic<bool>& returned) {
        const auto query = master.Receive(2000ms);
        if (!query)
            return;
        master.Send(query->from, part);
        // Runs until CallScripted reports that the call has returned. The call must therefore end
        // by its own deadline, since neither an end mark nor a pause in the flood will come.
        while (!returned) {
            if (!flood)
                std::this_thread::sleep_for(100ms);
            master.Send(query->from, flood ? big : part);
        }
    });
    QCOMPARE(refresh.result, kServers);
    QList<QByteArray> names;
    for (int i = 0; i < kServers; ++i)
        names << refresh.Name(i);
    // Both sides are sorted before they are compared, so the order in which the servers answered
    // does not matter.
    QCOMPARE(Joined(names), servers.Names(kServers));
    QVERIFY(refresh.elapsed < kCallGuard);
}

// S1 answers for itself and also forges an answer from S2's address with
// the challenge it was sent; S2's own answer comes a little later.
void TestGetServerList::serverCannotAnswerForAnother()
{
    Peer master;
    ScriptedServers servers(2, [](ScriptedServers& self, int server, const Peer::Message& query) {
        if (server == 0) {
            // The sender's address is right for S2, but the challenge is the one given to S1. An
            // implementation that checked only the address would take this as S2's answer and
            // record the name "forged".
            self[1].Send(query.from, InfoResponse("forged", ChallengeOf(query.bytes)));
            ScriptedServers::Answer(self, 0, query);
            return;
        }
        // The delay leaves the forged answer time to arrive first, so the test does not pass
        // merely because S2 was quicker.
        std::this_thread::sleep_for(50ms);
        ScriptedServers::Answer(self, 1, query);
    });
    const Refresh refresh = CallScripted(master, [&](const std::atomic<bool>&) { AnswerList(master, servers.Records()); });
    QCOMPARE(refresh.result, 2);
    QCOMPARE(Joined({refresh.Name(0), refresh.Name(1)}), servers.Names(2));
    QCOMPARE(refresh.Address(1), QByteArray("127.0.0.1:") + QByteArray::number(servers[1].Local().port));
}

// The broadcast address, multicast, 0.0.0.0/8 and 240.0.0.0/4 are listed
// beside one live server: the call ends as soon as that one has answered,
// well before the servers' deadline of a second.
void TestGetServerList::addressesThatCannotAnswerCostNothing()
{
    Peer master;
    ScriptedServers servers(1);
    QByteArray records;
    for (std::uint32_t address : {0xFFFFFFFFu, 0xE0000001u, 0xEFFFFFFAu, 0x00010203u, 0xF0000001u})
        records += Record({address, 27960});
    records += servers.Records();
    const Refresh refresh = CallScripted(master, [&](const std::atomic<bool>&) { AnswerList(master, records); });
    QCOMPARE(refresh.result, 1);
    QCOMPARE(refresh.Name(0), QByteArray("S1"));
    // Waiting for any of the five would hold the call until the servers' deadline of one second,
    // so 800 ms tells the two cases apart.
    QVERIFY2(refresh.elapsed < 800ms, QByteArray::number(std::chrono::duration<double>(refresh.elapsed).count()));
}

void TestGetServerList::slowAndSilentServers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("lastName");
    QTest::addColumn<unsigned>("minimumRoundTrip");

    QTest::newRow("one silent") << QStringList{"--silent", "1"} << 3 << QByteArray() << 0u;
    // A delay of 300 ms is within the servers' deadline, so all four are listed. The lower bound
    // of 250 leaves some slack for timing.
    QTest::newRow("one slow") << QStringList{"--slow", "1", "--slow-ms", "300"} << 4 << QByteArray("Zarvo Server 4") << 250u;
    // 1500 ms is past the deadline, so this server is left out just like a silent one.
    QTest::newRow("one too slow") << QStringList{"--slow", "1", "--slow-ms", "1500"} << 3 << QByteArray() << 0u;
}

void TestGetServerList::slowAndSilentServers()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, result);
    QFETCH(QByteArray, lastName);
    QFETCH(unsigned, minimumRoundTrip);

    const auto emulator = StartEmulator(QStringList{"--listen", "127.0.0.1:0", "--servers", "4"} + arguments);
    const Refresh refresh = CallGetServerList("127.0.0.1", emulator.MasterPortText());
    QCOMPARE(refresh.result, result);
    QList<QByteArray> names;
    for (int i = 0; i < result; ++i)
        names << refresh.Name(i);
    // The fourth server is the one the options slow down or silence. It may appear only in the row
    // that expects it.
    QVERIFY(!names.contains("Zarvo Server 4") || lastName == "Zarvo Server 4");
    if (!lastName.isEmpty()) {
        // Records are filled in the order the answers come in, so the delayed server has to be the
        // last.
        QCOMPARE(names.last(), lastName);
        QVERIFY(refresh.RoundTrip(result - 1) >= minimumRoundTrip);
    }
    QVERIFY(KeepsUnwrittenBytes(refresh, result));
    QVERIFY(refresh.elapsed < kCallGuard);
}

// 392 servers fill exactly two datagrams, so the end mark comes in a third.
// Only the first 16 servers answer; the master lists them from a random
// starting point, so they are spread over the datagrams.
void TestGetServerList::listOverSeveralEmulatorDatagrams()
{
    // 392 less 376 leaves sixteen that answer, exactly as many as there are records. Missing any
    // one datagram would therefore show up as missing names.
    const auto emulator = StartEmulator({"--listen", "127.0.0.1:0", "--servers", "392", "--silent", "376"});
    const Refresh refresh = CallGetServerList("127.0.0.1", emulator.MasterPortText());
    QCOMPARE(refresh.result, 16);
    QList<QByteArray> names;
    QList<QByteArray> expected;
    for (int i = 0; i < 16; ++i) {
        names << refresh.Name(i);
        // The silent servers are the ones with the highest numbers, so the names 1 to 16 are
        // expected whatever the starting point of the list.
        expected << "Zarvo Server " + QByteArray::number(i + 1);
    }
    QCOMPARE(Joined(names), Joined(expected));
}

void TestGetServerList::listOverSeveralScriptedDatagrams_data()
{
    QTest::addColumn<QList<QByteArray>>("layout");
    QTest::addColumn<QString>("names");
    // In the layout, 'A' and 'B' stand for the records of the two servers and
    // 'E' for the end mark; each entry is one datagram.
    QTest::newRow("end mark in the second") << QList<QByteArray>{"A", "BE"} << QString("A,B");
    QTest::newRow("end mark alone") << QList<QByteArray>{"A", "B", "E"} << QString("A,B");
    // Without the end mark the call cannot know that the list is complete, yet it must still
    // return both servers within the time guard.
    QTest::newRow("end mark lost") << QList<QByteArray>{"A", "B"} << QString("A,B");
    // Each server is listed twice but must be asked and reported once, so the result stays 2.
    QTest::newRow("duplicates across datagrams") << QList<QByteArray>{"AB", "BAE"} << QString("A,B");
}

void TestGetServerList::listOverSeveralScriptedDatagrams()
{
    QFETCH(QList<QByteArray>, layout);
    QFETCH(QString, names);

    Peer master;
    Peer serverA;
    Peer serverB;
    const Refresh refresh = CallScripted(master, [&](const std::atomic<bool>&) {
        const auto query = master.Receive(2000ms);
        if (!query)
            return;
        for (const QByteArray& datagram : layout) {
            QByteArray bytes = kListHeader;
            // Spells out one datagram: "BAE" becomes the header, the record of B, the record of A
            // and the end mark, 22 + 3 × 7 = 43 bytes.
            for (char part : datagram)
                bytes += part == 'A' ? Record(serverA.Local()) : part == 'B' ? Record(serverB.Local()) : kEndMark;
            master.Send(query->from, bytes);
        }
        AnswerGetinfo(serverA, "A");
        // B's getinfo may arrive while the script is still busy with A. It waits in B's socket,
        // which was bound before the call began.
        AnswerGetinfo(serverB, "B");
    });
    QCOMPARE(refresh.result, 2);
    QCOMPARE(Joined({refresh.Name(0), refresh.Name(1)}), names);
    QVERIFY(refresh.elapsed < kCallGuard);
}

void TestGetServerList::recordBytesEqualToBackslash()
{
    // 92 is 0x5C, the backslash that also opens each record. The ports are 0x5C30, 0x5C5C and
    // 0x5C3C, so the byte turns up in the address and in both halves of a port. A reader that
    // split the list at backslashes would lose its place.
    const auto emulator = StartEmulator({"--listen", "127.0.0.1:0", "--address", "127.0.0.92", "--ports",
        "23600,23644,23612", "--server", "Back\\slash \"quoted\";:1.0", "--servers", "2"});
    const Refresh refresh = CallGetServerList("127.0.0.1", emulator.MasterPortText());
    QCOMPARE(refresh.result, 3);
    QList<QByteArray> addresses;
    for (int i = 0; i < 3; ++i)
        addresses << refresh.Address(i);
    QCOMPARE(Joined(addresses), QString("127.0.0.92:23600,127.0.0.92:23612,127.0.0.92:23644"));
    // The backslash, both quotes and the semicolon each arrive as an underscore, hence the two at
    // the end.
    QVERIFY(QList<QByteArray>({refresh.Name(0), refresh.Name(1), refresh.Name(2)}).contains("Back_slash _quoted__"));
}

void TestGetServerList::nullRecordsAreSkipped()
{
    const auto emulator = StartEmulator({"--listen", "127.0.0.1:0", "--servers", "8"});
    // Slots 0 and 5 lie among the eight servers found, and slot 15 lies beyond them.
    Refresh refresh = CallGetServerList("127.0.0.1", emulator.MasterPortText(), {0, 5, 15});
    // The result counts servers, not records written: it stays 8 although only six could be
    // stored.
    QCOMPARE(refresh.result, 8);
    // A server that falls on a null slot is dropped rather than moved to the next one, and the
    // records held back must still show the pattern.
    for (int i : {0, 5})
        QCOMPARE(refresh.records[i].Name[0], char(kPattern));
    for (int i : {1, 2, 3, 4, 6, 7})
        QVERIFY(refresh.Name(i).startsWith("Zarvo Server "));
}

// The scripted server first sends every kind of datagram that does not
// answer the library's question, then the real answer, then the answer
// again under another name; a second server answers last.
void TestGetServerList::answersToOtherQuestionsAreIgnored()
{
    Peer master;
    Peer strangerMaster;
    Peer server;
    Peer second;
    Peer stranger;
    const Refresh refresh = CallScripted(master, [&](const std::atomic<bool>&) {
        const auto query = master.Receive(2000ms);
        if (!query)
            return;
        // A complete, well-formed list from a socket the call did not query, sent before the real
        // one. If it were accepted, the call would go on to ask the stranger instead.
        strangerMaster.Send(query->from, kListHeader + Record(stranger.Local()) + kEndMark);
        master.Send(query->from, kListHeader + Record(server.Local()) + Record(second.Local()) + kEndMark);
        const auto getinfo = server.Receive(2000ms);
        if (!getinfo)
            return;
        const QByteArray challenge = ChallengeOf(getinfo->bytes);
        // The right challenge, but from an address that is not on the list.
        stranger.Send(getinfo->from, InfoResponse("from a stranger", challenge));
        server.Send(getinfo->from, InfoResponse("wrong challenge", challenge + "x"));
        // With an empty challenge the text ends in "\challenge\", which is 11 characters long.
        // Chopping them removes the key itself and not just its value.
        server.Send(getinfo->from, InfoResponse("no challenge", "").chopped(11));
        // The right sender and the right challenge, but the wrong kind of message.
        server.Send(getinfo->from, "\xFF\xFF\xFF\xFFstatusResponse\n\\hostname\\status\\challenge\\" + challenge);
        server.Send(getinfo->from, InfoResponse("real", challenge));
        // The first valid answer counts, so this one must neither rename the record nor take up
        // another.
        server.Send(getinfo->from, InfoResponse("again", challenge));
        // Answered only now, so that the second record is known to belong to this server.
        AnswerGetinfo(second, "second");
    });
    QCOMPARE(refresh.result, 2);
    QCOMPARE(refresh.Name(0), QByteArray("real"));
    QCOMPARE(refresh.Name(1), QByteArray("second"));
    QCOMPARE(refresh.Address(0), QByteArray("127.0.0.1:") + QByteArray::number(server.Local().port));
}

void TestGetServerList::emulatorExitsCleanlyOnSigterm()
{
    auto emulator = StartEmulator({"--listen", "127.0.0.1:0", "--servers", "2"});
    // By default SIGUSR1 ends a process. The emulator has to survive it and still exit normally
    // afterwards, or the check of WIFEXITED fails.
    QVERIFY(emulator.Signal(SIGUSR1));
    const int status = emulator.Stop();
    // The exit code means something only if the process ended by itself and not by a signal, so
    // this is checked first.
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
}

// The emulator's impaired link to the clients; registration is spared, so
// the emulator gets ready even when every client datagram is lost.
void TestGetServerList::emulatorLossyLink_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("result");
    QTest::addColumn<unsigned>("minimumRoundTrip");
    QTest::addColumn<double>("minimumSeconds");

    // With every datagram lost the call must use its full time, so a timeout reported before two
    // seconds is a failure too.
    QTest::newRow("every datagram lost") << QStringList{"--loss", "1"} << int(LOBBYDIR_ERROR_TIMEOUT) << 0u << 2.0;
    // The delay of the master shows in the length of the call but not in the servers' round trips,
    // so only the seconds have a lower bound.
    QTest::newRow("master delayed") << QStringList{"--master-delay", "300"} << 4 << 0u << 0.3;
    QTest::newRow("servers delayed") << QStringList{"--server-delay", "250-300"} << 4 << 250u << 0.25;
    // The part before the colon is the name, empty here. This server comes on top of the four
    // others and must be listed like them.
    QTest::newRow("a server with no name") << QStringList{"--server", ":1.0"} << 5 << 0u << 0.0;
}

void TestGetServerList::emulatorLossyLink()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, result);
    QFETCH(unsigned, minimumRoundTrip);
    QFETCH(double, minimumSeconds);

    const auto emulator = StartEmulator(QStringList{"--listen", "127.0.0.1:0", "--servers", "4"} + arguments);
    const Refresh refresh = CallGetServerList("127.0.0.1", emulator.MasterPortText());
    QCOMPARE(refresh.result, result);
    QList<QByteArray> names;
    for (int i = 0; i < result; ++i) {
        names << refresh.Name(i);
        QVERIFY2(refresh.RoundTrip(i) >= minimumRoundTrip, QByteArray::number(refresh.RoundTrip(i)));
    }
    // An empty name must appear in the row with five servers and in no other.
    QCOMPARE(names.contains(QByteArray()), result == 5);
    QVERIFY(std::chrono::duration<double>(refresh.elapsed).count() >= minimumSeconds);
}

// A master that challenges every heartbeat at once: a server that has
// answered its challenge sends no second heartbeat.
void TestGetServerList::emulatorSendsOneHeartbeat()
{
    Peer master;
    // Counted on the challenger's thread and read after the join, while done is how this thread
    // tells the other to stop.
    std::atomic<int> heartbeats = 0;
    std::atomic<bool> done = false;
    std::thread challenger([&] {
        while (!done) {
            // The short timeout brings the loop back to look at done even when nothing arrives.
            const auto heartbeat = master.Receive(20ms);
            if (!heartbeat || !heartbeat->bytes.startsWith("\xFF\xFF\xFF\xFFheartbeat "))
                continue;
            ++heartbeats;
            master.Send(heartbeat->from, "\xFF\xFF\xFF\xFFgetinfo 2Hkg^rT0");
        }
    });
    {
        const auto emulator = StartEmulator({"--master", "127.0.0.1:" + QString::number(master.Local().port), "--server", "A:1.0"});
        // Leaves time for a second heartbeat to show up. A shorter wait could end before an
        // unwanted repeat was sent.
        std::this_thread::sleep_for(2500ms);
    }
    // Set only after the wait, so the challenger reads the socket for the whole of that time.
    done = true;
    challenger.join();
    // None at all fails as well as two: the emulator must have announced its server once.
    QCOMPARE(int(heartbeats), 1);
}

// No application object is created, so these tests also show that GetServerList works without one.
QTEST_APPLESS_MAIN(TestGetServerList)
#include "tst_getserverlist.moc"
