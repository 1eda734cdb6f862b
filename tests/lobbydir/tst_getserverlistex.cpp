// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// GetServerListEx over loopback: several masters of zarvo-master-emu at
// once, over IPv4 and IPv6, old and new kinds, servers asked directly, and
// scripted peers for the hostile cases; the refresh engine itself for a
// master whose first address refuses.
#include "lobbydir/lobbydir.h"
#include "lobbydir/refresh.h"
#include "lobbydir/resolver.h"
#include "scripted_peers.h"

#include <QtTest>

#include <arpa/inet.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using namespace scripted;
using lobbydir::Endpoint;

namespace {

// Upper limit for the time a single GetServerListEx call may take. It is compared with
// Refresh::elapsed, which CallEx measures around the call alone, so starting emulators and
// scripted peers does not count against it.
constexpr auto kCallGuard = 3s;

// Host and port texts that outlive the request that points at them.
struct Texts {
    // The empty defaults let a test name one list and leave out the other, as in CallEx({.masters
    // = {...}}).
    std::vector<std::pair<std::string, std::string>> masters = {};
    std::vector<std::pair<std::string, std::string>> servers = {};
};

// Everything one call gave back, copied out of the request's reach so that a test can examine it
// afterwards. The engine's own function of the same name stays separate because only Endpoint is
// brought in from lobbydir; write lobbydir::Refresh for that one.
struct Refresh {
    int32_t result = 0;
    // Sized to the capacity of the call, not to its result: entries from index result onwards are
    // zeroed and hold no server.
    std::vector<LobbydirServer> results;
    LobbydirReport report{};
    Clock::duration elapsed{};

    QStringList Names() const
    {
        QStringList names;
        // Only the first result entries were filled in. A negative result is an error code and
        // gives an empty list.
        for (int i = 0; i < std::max(result, 0); ++i)
            names << QString::fromUtf8(results[i].name);
        // Answers arrive in no fixed order, so the names are sorted here and a test must compare
        // them with a list that is sorted too.
        names.sort();
        return names;
    }
    // The index is the master's place in Texts::masters. It is not checked against master_count.
    int32_t MasterStatus(int master) const { return report.masters[master].status; }
};

// The returned entries point into the strings of texts and own nothing. The strings must stay
// alive and unmoved until the call that reads the entries is over; a short string keeps its
// characters inside the object, so even moving it would leave the pointer dangling.
std::vector<LobbydirHostPort> Pointers(const std::vector<std::pair<std::string, std::string>>& texts)
{
    std::vector<LobbydirHostPort> pointers;
    for (const auto& [host, port] : texts)
        pointers.push_back({host.c_str(), port.c_str()});
    return pointers;
}

// Makes one complete call from texts and times it. A temporary may be passed for texts, because it
// lives until the caller's full expression ends and the returned Refresh keeps no pointer into it.
Refresh CallEx(const Texts& texts, uint32_t capacity = 16)
{
    // Both arrays are named locals because the request holds only pointers to them, and they have
    // to last until GetServerListEx returns.
    const auto masters = Pointers(texts.masters);
    const auto servers = Pointers(texts.servers);
    LobbydirRequest request{};
    // The caller states how large a structure it was built with. A size that is too small gets the
    // whole request refused, as requestsThatCannotBeRead shows.
    request.size = sizeof request;
    request.master_count = uint32_t(masters.size());
    request.masters = masters.data();
    request.server_count = uint32_t(servers.size());
    request.servers = servers.data();
    Refresh refresh;
    // This has to come before the call, which writes through data() and does not grow the vector.
    refresh.results.resize(capacity);
    // Must be set before the call: the library writes the report only as far as this size reaches,
    // so a zero left here would give the tests nothing to read.
    refresh.report.size = sizeof refresh.report;
    const auto start = Clock::now();
    refresh.result = GetServerListEx(&request, refresh.results.data(), capacity, &refresh.report);
    refresh.elapsed = Clock::now() - start;
    return refresh;
}

std::pair<std::string, std::string> Loopback(std::uint16_t port)
{
    return {"127.0.0.1", std::to_string(port)};
}

// Needs an emulator that runs a master, since Master() is dereferenced without a check. The tests
// listen on port 0, so the real port is known only once the emulator is up.
std::pair<std::string, std::string> MasterOf(const emu::EmulatorProcess& emulator)
{
    return Loopback(emulator.Master()->port);
}

// Host and port as two texts, the form in which a request names a server; ListText joins them for
// the emulator's command line.
std::pair<std::string, std::string> TextOf(const Endpoint& server)
{
    return {lobbydir::EndpointAddressText(server), std::to_string(server.port)};
}

// Address and port joined with a colon, as the emulator's --list option is given them. No brackets
// are put round the address, so this form suits IPv4.
QString ListText(const Endpoint& server)
{
    return QString::fromStdString(lobbydir::EndpointAddressText(server)) + ':' + QString::number(server.port);
}

// A UDP port on [::1] that nothing listens on at the moment of asking.
std::uint16_t UnusedIPv6Port()
{
    // The port is left at 0, so bind makes the kernel choose a free one; getsockname then reads
    // back which it was. Closing the socket frees the port again, so that a datagram sent there is
    // refused instead of being left unanswered in an open socket.
    const int fd = ::socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_addr = in6addr_loopback;
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    // The kernel stores the port in network byte order, while the callers here pass ports in host
    // order.
    return ntohs(address.sin6_port);
}

lobbydir::SocketAddressAny IPv6Loopback(std::uint16_t port)
{
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_addr = in6addr_loopback;
    address.sin6_port = htons(port);
    return lobbydir::AnyOf(address);
}

lobbydir::SocketAddressAny IPv4Loopback(std::uint16_t port)
{
    return lobbydir::AnyOf(lobbydir::SocketAddress({0x7F000001, port}));
}

// Counts what the refresh engine hands on.
class CountingSink final : public lobbydir::AnswerSink {
public:
    // Keeps the name alone, in the order in which the engine delivers the answers, so a test has
    // to sort names before comparing them.
    void Write(const Endpoint&, const lobbydir::ServerInfo& info, std::uint32_t) override { names << QString::fromStdString(info.name); }
    QStringList names;
};

// The names the emulator gives to the servers of --servers. They are in sorted order only up to a
// count of 9: as text, "Zarvo Server 10" comes before "Zarvo Server 2", so a larger count would
// have to be sorted before it is compared with Refresh::Names().
QStringList EmulatorNames(int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << "Zarvo Server " + QString::number(i);
    return names;
}

}  // namespace

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data fills a table first, and the slot without that ending then runs once for each row,
// fetching its columns by name with QFETCH. A failed QCOMPARE or QVERIFY returns from the slot at
// once, so whatever has to be cleaned up must be done before the first check or by a destructor.
class TestGetServerListEx : public QObject {
    Q_OBJECT

private slots:
    void mastersMergeTheirListsAndAskEachServerOnce();
    void mastersThatFail_data();
    void mastersThatFail();
    void capacityEndsTheWaitForAMaster_data();
    void capacityEndsTheWaitForAMaster();
    void ipv6AndOldMasters_data();
    void ipv6AndOldMasters();
    void listOverSeveralDatagrams_data();
    void listOverSeveralDatagrams();
    void longListShowsItsTail();
    void spreadCoversTheWholeList_data();
    void spreadCoversTheWholeList();
    void firstAddressRefusesSecondAnswers();
    void resolvedAddresses_data();
    void resolvedAddresses();
    void serversAskedDirectly();
    void resultsCarryTheServersDetails();
    void hostileMasters_data();
    void hostileMasters();
    void requestsThatCannotBeRead_data();
    void requestsThatCannotBeRead();
    void olderReportIsWrittenOnlyAsFarAsItReaches();
    void exportsCarryTheirVersionNodes();
};

// Two masters list a server that they share, and each lists one of the
// other's servers as well: every server is shown once, and the shared one
// is asked once.
void TestGetServerListEx::mastersMergeTheirListsAndAskEachServerOnce()
{
    ScriptedServers shared(1);
    const QString sharedText = ListText(shared[0].Local());
    // This master lists four servers: its own three and the shared one. It has to start before the
    // second, whose command line names one of its servers.
    const auto first = StartEmulator({"--listen", "127.0.0.1:0", "--servers", "3", "--list", sharedText});
    const auto second = StartEmulator({"--listen", "127.0.0.1:0", "--server", "Other:3.17.40", "--list", sharedText,
        "--list", ListText(first.Servers()[0])});

    const Refresh refresh = CallEx({.masters = {MasterOf(first), MasterOf(second)}});

    // The masters list 4 and 3 servers, 7 in all. The shared server and the first emulator's first
    // server each appear twice, which leaves 5.
    QCOMPARE(refresh.result, 5);
    QStringList names = EmulatorNames(3) << "Other" << "S1";
    names.sort();
    QCOMPARE(refresh.Names(), names);
    // Wait for the query to be counted first, then compare: the exact count of 1 shows that being
    // listed twice did not bring a second query.
    QVERIFY(shared.WaitForQueries(1));
    QCOMPARE(shared.Queries(0), 1);
    QCOMPARE(refresh.report.master_count, 2u);
    QCOMPARE(refresh.MasterStatus(0), 0);
    // The count of each master includes servers that the other one lists too, so 4 and 3 add up to
    // more than the 5 in servers_listed, which counts each server once.
    QCOMPARE(refresh.report.masters[0].servers, 4u);
    QCOMPARE(refresh.MasterStatus(1), 0);
    QCOMPARE(refresh.report.masters[1].servers, 3u);
    QCOMPARE(refresh.report.servers_listed, 5u);
    QCOMPARE(refresh.report.servers_asked, 5u);
    QCOMPARE(refresh.report.servers_unasked, 0u);
    QVERIFY(refresh.elapsed < kCallGuard);
}

// Masters that cannot be resolved, refuse, or stay silent, beside a live
// one or alone; the call fails only when every master fails and no server
// was named, and then with the first master's failure.
void TestGetServerListEx::mastersThatFail_data()
{
    QTest::addColumn<QStringList>("masters");  // live, refused, silent, unknown
    QTest::addColumn<int>("result");
    QTest::addColumn<QList<int>>("statuses");

    QTest::newRow("live and refused") << QStringList{"live", "refused"} << 2 << QList<int>{0, LOBBYDIR_ERROR_REFUSED};
    QTest::newRow("unknown and live") << QStringList{"unknown", "live"} << 2 << QList<int>{LOBBYDIR_ERROR_RESOLVE, 0};
    QTest::newRow("silent and live") << QStringList{"silent", "live"} << 2 << QList<int>{LOBBYDIR_ERROR_TIMEOUT, 0};
    // This row and the next hold the same two failures in opposite order, which shows that the
    // result follows the order of the request and not the kind of failure.
    QTest::newRow("refused and unknown") << QStringList{"refused", "unknown"} << int(LOBBYDIR_ERROR_REFUSED)
                                         << QList<int>{LOBBYDIR_ERROR_REFUSED, LOBBYDIR_ERROR_RESOLVE};
    QTest::newRow("unknown and refused") << QStringList{"unknown", "refused"} << int(LOBBYDIR_ERROR_RESOLVE)
                                         << QList<int>{LOBBYDIR_ERROR_RESOLVE, LOBBYDIR_ERROR_REFUSED};
    QTest::newRow("silent alone") << QStringList{"silent"} << int(LOBBYDIR_ERROR_TIMEOUT) << QList<int>{LOBBYDIR_ERROR_TIMEOUT};
}

void TestGetServerListEx::mastersThatFail()
{
    QFETCH(QStringList, masters);
    QFETCH(int, result);
    QFETCH(QList<int>, statuses);

    const auto live = StartEmulator({"--listen", "127.0.0.1:0", "--servers", "2"});
    const auto silent = StartEmulator({"--listen", "127.0.0.1:0", "--master-silent"});
    Texts texts;
    // Any text other than the three known kinds becomes the name that cannot be resolved; the
    // top-level domain .invalid is reserved, so no public lookup answers for it. The masters are
    // added in the order of the row, which keeps them in step with statuses.
    for (const QString& kind : masters) {
        if (kind == "live")
            texts.masters.push_back(MasterOf(live));
        else if (kind == "silent")
            texts.masters.push_back(MasterOf(silent));
        else if (kind == "refused")
            texts.masters.push_back(Loopback(emu::UnusedLoopbackPort()));
        else
            texts.masters.push_back({"no-such-master!.invalid", "28910"});
    }

    const Refresh refresh = CallEx(texts);

    QCOMPARE(refresh.result, result);
    for (int i = 0; i < statuses.size(); ++i)
        QCOMPARE(refresh.MasterStatus(i), statuses[i]);
    // Where the live master comes first this status is 0, so success must have a text as well as
    // the failures.
    QVERIFY(QByteArray(GetServerListErrorText(refresh.MasterStatus(0))).size() > 0);
    QVERIFY(refresh.elapsed < kCallGuard);
}

// A call that has every answer it has room for before a master's list came
// did not wait for that master, which may well be up; one whose time ran
// out waited for it in vain.
void TestGetServerListEx::capacityEndsTheWaitForAMaster_data()
{
    QTest::addColumn<uint32_t>("capacity");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("text");

    // The live master's 2 servers fill a capacity of 2, so the call can end while the silent
    // master is still outstanding. They cannot fill the 16 of the next row, so there the call goes
    // on until the silent master's time is up.
    QTest::newRow("ended at its capacity") << 2u << int(LOBBYDIR_ERROR_NOT_WAITED)
        << QByteArray("The master server was not waited for: enough servers had answered before its list came.");
    QTest::newRow("ended at its time") << 16u << int(LOBBYDIR_ERROR_TIMEOUT)
        << QByteArray("The master server did not answer in time.");
}

void TestGetServerListEx::capacityEndsTheWaitForAMaster()
{
    QFETCH(uint32_t, capacity);
    QFETCH(int, status);
    QFETCH(QByteArray, text);

    const auto live = StartEmulator({"--listen", "127.0.0.1:0", "--servers", "2"});
    const auto silent = StartEmulator({"--listen", "127.0.0.1:0", "--master-silent"});

    const Refresh refresh = CallEx({.masters = {MasterOf(live), MasterOf(silent)}}, capacity);

    // Both rows show the same 2 servers; what tells them apart is the status of the silent master.
    QCOMPARE(refresh.result, 2);
    QCOMPARE(refresh.MasterStatus(0), 0);
    QCOMPARE(refresh.MasterStatus(1), status);
    // The reason is reported for the address as well as for the master as a whole.
    QCOMPARE(refresh.report.masters[1].addresses[0].status, status);
    QCOMPARE(QByteArray(GetServerListErrorText(refresh.MasterStatus(1))), text);
}

// Over IPv4 the library sends getservers; over IPv6 getserversExt and
// getservers, so a master of either kind lists its servers there.
void TestGetServerListEx::ipv6AndOldMasters_data()
{
    QTest::addColumn<bool>("ipv6");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<int>("result");

    QTest::newRow("IPv6, both queries") << true << "both" << 3;
    QTest::newRow("IPv6, getservers only") << true << "getservers" << 3;
    QTest::newRow("IPv6, getserversExt only") << true << "getserversExt" << 3;
    QTest::newRow("IPv4, both queries") << false << "both" << 3;
    QTest::newRow("IPv4, getservers only") << false << "getservers" << 3;
    // Over IPv4 only getservers is sent, and this master does not answer it, so to the caller it
    // looks the same as a silent one.
    QTest::newRow("IPv4, getserversExt only: not asked that way") << false << "getserversExt" << int(LOBBYDIR_ERROR_TIMEOUT);
}

void TestGetServerListEx::ipv6AndOldMasters()
{
    QFETCH(bool, ipv6);
    QFETCH(QString, answers);
    QFETCH(int, result);

    // The master listens on both families at once, and the row chooses which of them is asked.
    // MasterIPv6Port() is dereferenced below without a check, so --listen6 has to stay.
    const auto emulator = StartEmulator({"--listen", "127.0.0.1:0", "--listen6", "0", "--servers", "3", "--master-answers", answers});
    const auto master = ipv6 ? std::pair<std::string, std::string>{"::1", std::to_string(*emulator.MasterIPv6Port())} : MasterOf(emulator);

    const Refresh refresh = CallEx({.masters = {master}});

    QCOMPARE(refresh.result, result);
    if (result > 0) {
        QCOMPARE(refresh.Names(), EmulatorNames(3));
        QCOMPARE(refresh.report.masters[0].servers, 3u);
    }
    // A numeric host gives exactly one address. This is checked for the timeout row too: the
    // report names the address tried even when no list came from it.
    QCOMPARE(refresh.report.masters[0].address_count, 1u);
    QCOMPARE(QByteArray(refresh.report.masters[0].addresses[0].address), QByteArray(ipv6 ? "::1" : "127.0.0.1"));
}

// A list of several datagrams is read to its end mark, over both families.
void TestGetServerListEx::listOverSeveralDatagrams_data()
{
    QTest::addColumn<bool>("ipv6");
    QTest::newRow("IPv4") << false;
    QTest::newRow("IPv6") << true;
}

void TestGetServerListEx::listOverSeveralDatagrams()
{
    QFETCH(bool, ipv6);

    // Seven servers at two to a datagram need four datagrams, 2 + 2 + 2 + 1, so a reader that
    // stopped after the first would show only two.
    const auto emulator = StartEmulator({"--listen", "127.0.0.1:0", "--listen6", "0", "--servers", "7", "--records-per-datagram", "2"});
    const auto master = ipv6 ? std::pair<std::string, std::string>{"::1", std::to_string(*emulator.MasterIPv6Port())} : MasterOf(emulator);

    const Refresh refresh = CallEx({.masters = {master}});

    QCOMPARE(refresh.result, 7);
    QCOMPARE(refresh.Names(), EmulatorNames(7));
    QCOMPARE(refresh.report.servers_listed, 7u);
}

// 9,990 addresses where nothing answers are listed ahead of 10 live
// servers. More are listed than are asked; an even spread of the whole
// list is asked, so the tail is not hidden, and the rest are counted.
void TestGetServerListEx::longListShowsItsTail()
{
    const auto emulator = StartEmulator({"--listen", "127.0.0.1:0", "--list-silent", "9990", "--servers", "10"});

    const Refresh refresh = CallEx({.masters = {MasterOf(emulator)}});

    // One in every 10000/4096 of the list is asked: 4 or 5 of the last 10.
    // On a loaded machine an answer may miss its time; one of the tail's
    // answering shows that the tail was asked.
    QVERIFY2(refresh.result >= 1 && refresh.result <= 5, QByteArray::number(refresh.result));
    QCOMPARE(refresh.report.servers_listed, 10000u);
    // The list is longer than the limit, so exactly the limit is asked: 4096 of 10000, which
    // leaves 5904 to be counted as unasked.
    QCOMPARE(refresh.report.servers_asked, uint32_t(LOBBYDIR_MAX_ASKED_SERVERS));
    QCOMPARE(refresh.report.servers_unasked, 10000u - LOBBYDIR_MAX_ASKED_SERVERS);

    // The older call takes its sixteen results as separate pointers. It has to reach the tail of
    // the same long list, so the same bounds hold for it.
    std::array<ServerEntry, 16> r{};
    const int32_t listed = GetServerList("127.0.0.1", std::to_string(emulator.Master()->port).c_str(), &r[0], &r[1], &r[2],
        &r[3], &r[4], &r[5], &r[6], &r[7], &r[8], &r[9], &r[10], &r[11], &r[12], &r[13], &r[14], &r[15]);
    QVERIFY2(listed >= 1 && listed <= 5, QByteArray::number(listed));
}

// One index in each equal stretch of the list, wherever the offset puts it.
void TestGetServerListEx::spreadCoversTheWholeList_data()
{
    QTest::addColumn<qulonglong>("size");
    QTest::addColumn<qulonglong>("count");
    QTest::addColumn<qulonglong>("offset");
    QTest::newRow("long list, offset 0") << 10000ull << 4096ull << 0ull;
    QTest::newRow("long list, last offset") << 10000ull << 4096ull << 9999ull;
    // The largest 64-bit offset: adding it to an index without reducing it first would wrap
    // around, and the indexes must still fall in their stretches.
    QTest::newRow("offset beyond the size") << 10000ull << 4096ull << ~0ull;
    // With 4097 entries and 4096 places a stretch is barely longer than one entry, so rounding has
    // the least room to go wrong in.
    QTest::newRow("one more than asked") << 4097ull << 4096ull << 4096ull;
    QTest::newRow("one of many") << 1000ull << 1ull << 777ull;
}

void TestGetServerListEx::spreadCoversTheWholeList()
{
    QFETCH(qulonglong, size);
    QFETCH(qulonglong, count);
    QFETCH(qulonglong, offset);

    const auto indexes = lobbydir::SpreadIndexes(size, count, offset);
    // Checked first, because the loop below reads indexes[k] for every k under count.
    QCOMPARE(indexes.size(), count);
    for (std::size_t k = 0; k < count; ++k) {
        // Stretch k begins at k * size / count rounded down. For 10000 and 4096, k = 1 gives 2.44,
        // so its index is at least 2.
        QVERIFY2(indexes[k] >= k * size / count, QByteArray::number(qulonglong(k)));
        // The end of the stretch is rounded up: the comparison adds 1 when the division leaves a
        // remainder. For k = 1 it is 20000 / 4096 = 4.88, so the index is below 5. For the last k
        // it is exactly 10000, which keeps the index inside the list.
        QVERIFY2(indexes[k] < (k + 1) * size / count + ((k + 1) * size % count != 0), QByteArray::number(qulonglong(k)));
    }
}

// A name whose first address refuses and whose second answers still gives
// its list; the report tells each address's outcome. No name resolves so
// here without a hosts file, so the engine is handed the two addresses.
void TestGetServerListEx::firstAddressRefusesSecondAnswers()
{
    const auto emulator = StartEmulator({"--listen", "127.0.0.1:0", "--servers", "2"});
    lobbydir::RefreshPlan plan;
    // One master with two addresses, not two masters: the refusing IPv6 address comes first and
    // the emulator's IPv4 address second.
    plan.masters.push_back(std::vector{IPv6Loopback(UnusedIPv6Port()), IPv4Loopback(emulator.Master()->port)});
    plan.capacity = 16;
    // The engine takes a point in time, not a duration, so the plan has to be filled in shortly
    // before the call.
    plan.deadline = Clock::now() + 2450ms;
    CountingSink sink;

    const lobbydir::RefreshOutcome outcome = lobbydir::Refresh(plan, sink);

    QCOMPARE(outcome.written, 2u);
    sink.names.sort();
    QCOMPARE(sink.names, EmulatorNames(2));
    QCOMPARE(outcome.masters.size(), 1u);
    // One address that gives a list is enough for the master to count as answered; the refusal
    // stays visible only in the entry of its own address.
    QCOMPARE(outcome.masters[0].status, 0);
    QCOMPARE(outcome.masters[0].addresses.size(), 2u);
    QCOMPARE(outcome.masters[0].addresses[0].status, int(LOBBYDIR_ERROR_REFUSED));
    QCOMPARE(outcome.masters[0].addresses[1].status, 0);
    QCOMPARE(outcome.masters[0].addresses[1].servers, 2u);
}

// What the resolver makes of a master's texts: every address, IPv4 and
// IPv6, or nothing.
void TestGetServerListEx::resolvedAddresses_data()
{
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<QByteArray>("port");
    QTest::addColumn<QList<int>>("families");

    QTest::newRow("dotted IPv4") << QByteArray("127.0.0.1") << QByteArray("28910") << QList<int>{AF_INET};
    QTest::newRow("IPv6 text") << QByteArray("::1") << QByteArray("28910") << QList<int>{AF_INET6};
    // 127.1 is not a full dotted address, but the system's lookup accepts the short form and reads
    // it as 127.0.0.1.
    QTest::newRow("name, read by the lookup") << QByteArray("127.1") << QByteArray("28910") << QList<int>{AF_INET};
    // In this row and the three after it nothing is resolved, which is written as an empty list of
    // families.
    QTest::newRow("port beyond 65535") << QByteArray("127.0.0.1") << QByteArray("99999") << QList<int>{};
    QTest::newRow("port 0") << QByteArray("::1") << QByteArray("0") << QList<int>{};
    QTest::newRow("empty host") << QByteArray("") << QByteArray("28910") << QList<int>{};
    QTest::newRow("bracketed IPv6") << QByteArray("[::1]") << QByteArray("28910") << QList<int>{};
}

void TestGetServerListEx::resolvedAddresses()
{
    QFETCH(QByteArray, host);
    QFETCH(QByteArray, port);
    QFETCH(QList<int>, families);

    const lobbydir::HostPortText text{host.constData(), port.constData()};
    // One text goes in and one entry comes out, in the same place. AF_UNSPEC lets the text decide
    // the family.
    const auto resolved = lobbydir::ResolveAll({&text, 1}, AF_UNSPEC, 8, Clock::now() + 1s);

    QCOMPARE(resolved.size(), 1u);
    QList<int> got;
    // An entry without a value leaves got empty, which is what the rows that expect nothing
    // compare with.
    if (resolved[0]) {
        for (const auto& address : *resolved[0])
            got << address.Family();
    }
    QCOMPARE(got, families);
}

// Servers named in the request are asked with or without masters: alone
// (the servers of the last good list, or the one of a join link), beside a
// master that refuses, and up to the caller's capacity.
void TestGetServerListEx::serversAskedDirectly()
{
    ScriptedServers servers(3);
    Texts direct;
    for (int i = 0; i < 3; ++i)
        direct.servers.push_back(TextOf(servers[i].Local()));
    // The first server is named a second time. It must be neither listed nor asked again, so the
    // counts below stay at 3 although four are named.
    direct.servers.push_back(TextOf(servers[0].Local()));

    const Refresh alone = CallEx(direct);
    QCOMPARE(alone.result, 3);
    QCOMPARE(alone.Names(), (QStringList{"S1", "S2", "S3"}));
    QCOMPARE(alone.report.master_count, 0u);
    QCOMPARE(alone.report.servers_listed, 3u);

    Texts beside = direct;
    beside.masters.push_back(Loopback(emu::UnusedLoopbackPort()));
    const Refresh withFailure = CallEx(beside);
    // The refused master does not make the call fail here, because servers were named beside it;
    // its failure shows only in its own status.
    QCOMPARE(withFailure.result, 3);
    QCOMPARE(withFailure.MasterStatus(0), int(LOBBYDIR_ERROR_REFUSED));

    const Refresh one = CallEx({.servers = {TextOf(servers[1].Local())}}, 1);
    QCOMPARE(one.result, 1);
    QCOMPARE(QByteArray(one.results[0].name), QByteArray("S2"));

    // Three distinct servers for two places: the results stop at 2, yet all three servers are
    // asked, as the last 3 in the sum below shows.
    const Refresh capped = CallEx(direct, 2);
    QCOMPARE(capped.result, 2);
    // The four calls send 3, 3, 1 and 3 queries, 10 in all. Waiting for that number first and then
    // comparing exactly catches a missing query as well as one too many.
    QVERIFY(servers.WaitForQueries(3 + 3 + 1 + 3));
    QCOMPARE(servers.Queries(0) + servers.Queries(1) + servers.Queries(2), 3 + 3 + 1 + 3);
}

// Each detail reaches its own field; the record is the one GetServerList
// writes.
void TestGetServerListEx::resultsCarryTheServersDetails()
{
    const QByteArray longName = QByteArray(62, 'n') + "\xC3\xA9";  // 64 bytes, the last character cut whole
    // A --server value reads name:version:players/places, so the first has 3 players of 9 and the
    // second 0 of 4.
    const auto emulator = StartEmulator({"--listen", "127.0.0.1:0", "--server", "Comet Arena:3.17.33:3/9", "--server",
        QString::fromUtf8(longName) + ":1.0:0/4", "--map", "quarry", "--gametype", "4"});

    const Refresh refresh = CallEx({.masters = {MasterOf(emulator)}});

    QCOMPARE(refresh.result, 2);
    // Either server may answer first, so they are told apart by name; the next line then takes
    // whichever record is not this one.
    const auto& comet = QByteArray(refresh.results[0].name) == "Comet Arena" ? refresh.results[0] : refresh.results[1];
    const auto& other = &comet == &refresh.results[0] ? refresh.results[1] : refresh.results[0];
    QCOMPARE(QByteArray(comet.version), QByteArray("3.17.33"));
    QCOMPARE(QByteArray(comet.map), QByteArray("quarry"));
    QCOMPARE(QByteArray(comet.game_type), QByteArray("4"));
    QCOMPARE(int(comet.players), 3);
    QCOMPARE(int(comet.max_players), 9);
    QCOMPARE(QByteArray(comet.entry.Name), QByteArray("Comet Arena"));
    QCOMPARE(QByteArray(comet.entry.Version), QByteArray("3.17.33"));
    QCOMPARE(QByteArray(comet.entry.Address), QByteArray("127.0.0.1"));
    QCOMPARE(QByteArray(comet.entry.Port), QByteArray::number(emulator.Servers()[0].port));
    QCOMPARE(int(comet.entry.Extra[0]), 3);
    QCOMPARE(int(comet.entry.Extra[1]), 9);
    // The round trip is held in two bytes of the older record, the low one first: bytes 44 and 1
    // stand for 44 + 256 = 300 ms. Both records must tell the same time.
    QCOMPARE(comet.round_trip_ms, unsigned(comet.entry.Extra[2] | comet.entry.Extra[3] << 8));
    // The two-byte last character does not fit whole and is left out entirely, so 62 letters
    // remain and not half a character. The older record has less room and keeps 31.
    QCOMPARE(QByteArray(other.name), QByteArray(62, 'n'));
    QCOMPARE(QByteArray(other.entry.Name), QByteArray(31, 'n'));
    QCOMPARE(int(other.players), 0);
    QCOMPARE(int(other.max_players), 4);
}

// Hostile or unlucky masters beside a good one: the good one's servers are
// shown, the hostile one's within the deadline where it gives them.
void TestGetServerListEx::hostileMasters_data()
{
    QTest::addColumn<QString>("behaviour");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("first query lost") << "lose first" << QStringList{"S1", "S2", "Zarvo Server 1"};
    QTest::newRow("floods datagrams without an end mark") << "flood" << QStringList{"S1", "S2", "Zarvo Server 1"};
    QTest::newRow("garbage before the list") << "garbage" << QStringList{"S1", "S2", "Zarvo Server 1"};
    // The answer comes from a port that was not asked, so its servers must not appear, although
    // the list itself is well formed.
    QTest::newRow("forged answer from another port") << "forge" << QStringList{"Zarvo Server 1"};
}

void TestGetServerListEx::hostileMasters()
{
    QFETCH(QString, behaviour);
    QFETCH(QStringList, names);

    const auto good = StartEmulator({"--listen", "127.0.0.1:0", "--servers", "1"});
    ScriptedServers servers(2);
    // The peers and the flag are declared before the thread because its function uses them by
    // reference, and they must outlive it.
    Peer master;
    Peer forger;
    std::atomic<bool> returned = false;
    std::thread script([&] {
        int queries = 0;
        while (!returned) {
            // The short wait lets the loop look at returned again even when no query comes, so
            // that the join below is not held up.
            const auto query = master.Receive(20ms);
            // Only real queries are counted, since the count is not reached when Receive gives
            // nothing. In the "lose first" row the first query goes unanswered, so the list can
            // come only if the library asks again.
            if (!query || (++queries == 1 && behaviour == "lose first"))
                continue;
            const QByteArray list = kListHeader + servers.Records() + kEndMark;
            // The garbage is sent in addition to the proper list, which still follows below. The
            // last \xFF ends at the g, because g is not a hexadecimal digit.
            if (behaviour == "garbage")
                master.Send(query->from, "\xFF\xFF\xFF\xFFgetserversResponse/garbage");
            if (behaviour == "forge") {
                // The same list goes out from the other peer's socket, and the master that was
                // asked then says nothing itself.
                forger.Send(query->from, list);
                continue;
            }
            if (behaviour == "flood") {
                // Repeats the records without the end mark until the call has returned, so the
                // library cannot wait for the sender to finish.
                while (!returned)
                    master.Send(query->from, kListHeader + servers.Records());
                return;
            }
            master.Send(query->from, list);
        }
    });
    const Refresh refresh = CallEx({.masters = {Loopback(master.Local().port), MasterOf(good)}});
    // The thread is stopped and joined before the first check: a failing check returns from the
    // function, and destroying a thread that is still joinable ends the whole program.
    returned = true;
    script.join();

    QCOMPARE(refresh.Names(), names);
    QCOMPARE(refresh.MasterStatus(1), 0);
    QVERIFY(refresh.elapsed < kCallGuard);
}

void TestGetServerListEx::requestsThatCannotBeRead_data()
{
    QTest::addColumn<QString>("fault");
    // These texts are more than row names: the test picks the fault by comparing them and by
    // searching them for words, so a change here needs the same change there.
    for (const char* fault : {"no request", "size too small", "nothing to ask", "too many masters", "null host",
             "server named by IPv6 address", "server with an empty host", "server name longer than a host name",
             "server port 0", "more pinned than servers", "no results"})
        QTest::newRow(fault) << QString(fault);
}

void TestGetServerListEx::requestsThatCannotBeRead()
{
    QFETCH(QString, fault);

    // Starts from a request that could be read, so that the single fault put in below is the
    // reason for the refusal. The addresses are never meant to be asked.
    std::vector<LobbydirHostPort> masters(1, {"127.0.0.1", "28910"});
    std::vector<LobbydirHostPort> servers(1, {"127.0.0.1", "27000"});
    LobbydirRequest request{};
    request.size = sizeof request;
    request.master_count = 1;
    request.masters = masters.data();
    LobbydirServer result{};
    LobbydirServer* results = &result;
    if (fault == "size too small")
        request.size = offsetof(LobbydirRequest, pinned_count) - 1;
    if (fault == "nothing to ask")
        request.master_count = 0;
    if (fault == "too many masters") {
        // Growing the vector may move its storage, so the pointer in the request has to be fetched
        // again afterwards.
        masters.resize(LOBBYDIR_MAX_MASTERS + 1, masters[0]);
        request.masters = masters.data();
        request.master_count = uint32_t(masters.size());
    }
    if (fault == "null host")
        masters[0].host = nullptr;
    // One character more than the 253 that a host name may have in DNS. It is declared out here
    // because the request keeps a pointer to its characters until the call.
    const std::string longName(254, 'a');
    // Covers the four rows that begin with "server" and the one about pinned servers. The valid
    // master stays in the request, so one bad server entry is enough to have all of it refused.
    if (fault.startsWith("server") || fault.startsWith("more pinned")) {
        if (fault.endsWith("0"))
            servers[0] = {"127.0.0.1", "0"};
        if (fault.contains("IPv6"))
            servers[0] = {"::1", "27000"};
        if (fault.contains("empty"))
            servers[0] = {"", "27000"};
        if (fault.contains("longer"))
            servers[0] = {longName.c_str(), "27000"};
        request.server_count = 1;
        request.servers = servers.data();
        // Two pinned servers with only one named: the count would reach past the end of the array.
        request.pinned_count = fault.startsWith("more pinned") ? 2 : 0;
    }
    if (fault == "no results")
        results = nullptr;
    LobbydirReport report{};
    report.size = sizeof report;
    // A marker value: if it is still 77 after the call, a refused request has left the report
    // untouched.
    report.master_count = 77;

    QCOMPARE(GetServerListEx(fault == "no request" ? nullptr : &request, results, 1, &report), int(LOBBYDIR_ERROR_REQUEST));
    QCOMPARE(report.master_count, 77u);
    QVERIFY(QByteArray(GetServerListErrorText(LOBBYDIR_ERROR_REQUEST)).size() > 0);
}

// A caller built against a report that ends earlier gets only the fields
// it has room for.
void TestGetServerListEx::olderReportIsWrittenOnlyAsFarAsItReaches()
{
    ScriptedServers servers(1);
    const std::string port = std::to_string(servers[0].Local().port);
    const LobbydirHostPort server{"127.0.0.1", port.c_str()};
    LobbydirRequest request{};
    request.size = sizeof request;
    request.server_count = 1;
    request.servers = &server;
    LobbydirServer result{};
    LobbydirReport report;
    // Fills the whole report with a known byte, so that anything written beyond the stated size
    // can be found afterwards.
    std::memset(&report, 0xA5, sizeof report);
    // The caller claims to know the report only up to where masters begins; master_count lies
    // before that point and is still written.
    report.size = offsetof(LobbydirReport, masters);

    QCOMPARE(GetServerListEx(&request, &result, 1, &report), 1);
    QCOMPARE(report.size, uint32_t(offsetof(LobbydirReport, masters)));
    QCOMPARE(report.master_count, 0u);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&report);
    QVERIFY(std::all_of(bytes + report.size, bytes + sizeof report, [](unsigned char b) { return b == 0xA5; }));
}

// GetServerList keeps its first version node; the new export has its own,
// so that a program can ask for either by version.
void TestGetServerListEx::exportsCarryTheirVersionNodes()
{
    // RTLD_NOLOAD gives a handle only if the library is already in the process, so this examines
    // the copy the test itself uses and does not load another. The handle still counts as a
    // reference, which dlclose gives back.
    void* library = dlopen("liblobbydir.so.1", RTLD_NOW | RTLD_NOLOAD);
    QVERIFY2(library, dlerror());
    QVERIFY(dlvsym(library, "GetServerList", "LOBBYDIR_1"));
    QVERIFY(dlvsym(library, "GetServerListErrorText", "LOBBYDIR_1"));
    QVERIFY(dlvsym(library, "GetServerListEx", "LOBBYDIR_2"));
    // Asking for the new call under the old version has to fail; otherwise the version would not
    // tell a program which library it has.
    QVERIFY(!dlvsym(library, "GetServerListEx", "LOBBYDIR_1"));
    dlclose(library);
}

// Supplies a main with a core application only, so the test runs without a display. The moc output
// is included after it because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestGetServerListEx)
#include "tst_getserverlistex.moc"
