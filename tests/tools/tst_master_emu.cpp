// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The emulator's roles without sockets: the master's registration rules,
// filters and list splitting, the game server's answers (also its hostile
// status answers, read with the library's parser), the commands that fill
// and free its slots, and the options.
#include "lobbydir/protocol.h"
#include "tools/emu_commands.h"
#include "tools/emu_options.h"
#include "tools/game_server.h"
#include "tools/master_server.h"

#include <QtTest>

using namespace std::chrono_literals;
using emu::Clock;
using emu::MasterServer;
using lobbydir::Endpoint;
using namespace Qt::StringLiterals;

namespace {

// The length is passed along with the pointer, so a zero byte inside a datagram does not cut it
// short.
lobbydir::Bytes AsBytes(const QByteArray& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
}

const QByteArray kPrefix("\xFF\xFF\xFF\xFF");
// Handle and Expire are given the time by their caller, so the tests move through seconds and
// minutes from this instant without sleeping.
const Clock::time_point kStart = Clock::time_point{} + 1h;

// Only the first answer is returned, and an empty array when there is none. A test that cares how
// many there were passes count.
QByteArray Send(MasterServer& master, const Endpoint& from, const QByteArray& datagram, Clock::time_point now,
    int* count = nullptr)
{
    const auto answers = master.Handle(from, AsBytes(datagram), now);
    if (count)
        *count = int(answers.size());
    return answers.empty() ? QByteArray() : QByteArray::fromStdString(answers.front().bytes);
}

// Cuts off the four prefix bytes and the eight of "getinfo ", and takes all that is left as the
// challenge. This works because the datagram has no line feed at its end, which
// challengeIsKeptForItsLifetime checks. Empty input gives an empty challenge.
QByteArray ChallengeOf(const QByteArray& getinfo)
{
    return getinfo.mid((kPrefix + "getinfo ").size());
}

// The datagram already starts with the prefix, so it is sent as it is; a caller that adds the
// prefix itself has to cut four bytes off first.
QByteArray Heartbeat()
{
    return QByteArray::fromStdString(emu::HeartbeatDatagram());
}

// Gives a complete info string that starts with a backslash. Rows put a pair in front of it to
// override a key, because the first of two equal keys is the one the master reads.
QByteArray ServerInfo(int clients, int maxClients, const QByteArray& extra = "")
{
    return "\\gamename\\Zarvo\\protocol\\1\\hostname\\Test\\clients\\" + QByteArray::number(clients)
        + "\\sv_maxclients\\" + QByteArray::number(maxClients) + extra;
}

// The full round trip: heartbeat, challenge, and an infoResponse whose
// info string is `info` followed by the challenge.
void Register(MasterServer& master, const Endpoint& server, const QByteArray& info, Clock::time_point now = kStart)
{
    // The challenge belongs to the address that sent the heartbeat, so both datagrams must come
    // from the same endpoint.
    const QByteArray challenge = ChallengeOf(Send(master, server, Heartbeat(), now));
    // The answer follows 100 ms later, well within the time for which the master accepts a
    // challenge. The outcome is not checked here, as some callers register a server that must be
    // refused.
    Send(master, server, kPrefix + "infoResponse\n" + info + "\\challenge\\" + challenge, now + 100ms);
}

// The servers that a list query returns, read with the library's collector.
QStringList Listed(MasterServer& master, const QByteArray& query, bool* answered = nullptr)
{
    // The query comes one second after the default registration time, from port 40000, which is
    // not the address of a registered server.
    const auto answers = master.Handle({0x7F000001, 40000}, AsBytes(kPrefix + query), kStart + 1s);
    // An empty result alone is ambiguous: the master may have sent a list without servers or
    // stayed silent. This flag tells the two apart.
    if (answered)
        *answered = !answers.empty();
    lobbydir::ServerListCollector collector;
    for (const auto& answer : answers)
        collector.Add(lobbydir::Bytes(reinterpret_cast<const std::uint8_t*>(answer.bytes.data()), answer.bytes.size()));
    QStringList ports;
    for (const Endpoint& server : collector.Servers())
        ports << QString::number(server.port);
    // The master does not send registered servers in a fixed order. Sorting as text is enough
    // here, since the ports used all have five digits.
    ports.sort();
    return ports;
}

// Addresses differ only in the port, counted up from 20000. The port has 16 bits, so more than
// 45536 servers would wrap round and repeat.
std::vector<Endpoint> Servers(int count)
{
    std::vector<Endpoint> servers;
    for (int i = 0; i < count; ++i)
        servers.push_back({0x7F000001, std::uint16_t(20000 + i)});
    return servers;
}

}  // namespace

// The tests call the emulator's functions directly with datagrams and times, and each builds its
// own MasterServer or GameServerConfig, so no state passes from one to another. The master tests
// go through Register and Listed: a heartbeat brings a challenge, the answer to it puts the server
// on the list, and a query reads the list back. The game server tests hand requests to AnswerQuery
// and read the replies with the library's parsers. Each name_data method fills the table for the
// test of the same name.
class TestMasterEmu : public QObject {
    Q_OBJECT

private slots:
    void registration_data();
    void registration();
    void provisionalAndLateAnswers();
    void challengeIsKeptForItsLifetime();
    void listFilters_data();
    void listFilters();
    void listSplitting_data();
    void listSplitting();
    void listingOptions_data();
    void listingOptions();
    void gameServerAnswers_data();
    void gameServerAnswers();
    void statusAnswers_data();
    void statusAnswers();
    void commandsFillAndFreeSlots_data();
    void commandsFillAndFreeSlots();
    void options_data();
    void options();
    void playerAndStatusOptions_data();
    void playerAndStatusOptions();
};

// Most refused rows put a bad pair before an otherwise valid info string. The good pair further on
// does not rescue them, since the first value of a key counts.
void TestMasterEmu::registration_data()
{
    QTest::addColumn<QByteArray>("info");
    QTest::addColumn<bool>("listed");

    QTest::newRow("valid") << ServerInfo(3, 16) << true;
    // Numbers are read with their base prefix, so 0x1 here and 01 in the next row are both
    // protocol 1.
    QTest::newRow("protocol in hex") << QByteArray("\\protocol\\0x1") + ServerInfo(3, 16) << true;
    QTest::newRow("protocol in octal") << QByteArray("\\protocol\\01") + ServerInfo(3, 16) << true;
    QTest::newRow("no protocol") << QByteArray("\\gamename\\Zarvo\\clients\\3\\sv_maxclients\\16") << false;
    QTest::newRow("protocol not a number") << QByteArray("\\protocol\\1abc") + ServerInfo(3, 16) << false;
    QTest::newRow("game type with a space") << QByteArray("\\gametype\\a b") + ServerInfo(3, 16) << false;
    QTest::newRow("no player limit") << QByteArray("\\gamename\\Zarvo\\protocol\\1\\clients\\0") << false;
    // A limit of zero is refused just like a missing one; the clients value of 0 is not the cause,
    // since listFilters registers a server with 0 of 16.
    QTest::newRow("player limit zero") << ServerInfo(0, 0) << false;
    QTest::newRow("no clients") << QByteArray("\\gamename\\Zarvo\\protocol\\1\\sv_maxclients\\16") << false;
    QTest::newRow("no game name") << QByteArray("\\protocol\\1\\clients\\3\\sv_maxclients\\16") << false;
    QTest::newRow("empty game name") << QByteArray("\\gamename\\") + ServerInfo(3, 16) << false;
    QTest::newRow("game name with a space") << QByteArray("\\gamename\\Zar vo") + ServerInfo(3, 16) << false;
    // 255 characters is the longest name allowed, and this one has 256.
    QTest::newRow("game name over 255") << QByteArray("\\gamename\\") + QByteArray(256, 'Z') + ServerInfo(3, 16) << false;
    QTest::newRow("game not accepted") << QByteArray("\\gamename\\Other") + ServerInfo(3, 16) << false;
    // Dropping the first byte leaves every pair readable to the eye, yet the whole string is
    // refused.
    QTest::newRow("no leading backslash") << ServerInfo(3, 16).mid(1) << false;
}

void TestMasterEmu::registration()
{
    QFETCH(QByteArray, info);
    QFETCH(bool, listed);

    // Only servers of the games named here are accepted, which the "game not accepted" row depends
    // on.
    MasterServer master({"Zarvo"}, 1, nullptr);
    const Endpoint server{0x7F000001, 27000};
    Register(master, server, info);
    QCOMPARE(master.IsListed(server), listed);
    // Both filter words are given so that the player count cannot hide a server, and the result
    // depends on registration alone.
    QCOMPARE(Listed(master, "getservers Zarvo 1 empty full").size(), listed ? 1 : 0);
}

void TestMasterEmu::provisionalAndLateAnswers()
{
    MasterServer master({}, 2, nullptr);
    const Endpoint server{0x7F000001, 27000};
    const QByteArray challenge = ChallengeOf(Send(master, server, Heartbeat(), kStart));
    // A heartbeat alone only starts the exchange; until the challenge is answered the server is
    // neither listed nor handed out.
    QVERIFY(!master.IsListed(server));
    QCOMPARE(Listed(master, "getservers Zarvo 1 empty full"), QStringList{});

    const QByteArray answer = kPrefix + "infoResponse\n" + ServerInfo(1, 8) + "\\challenge\\" + challenge;
    // The challenge is right but comes from port 27001, which sent no heartbeat. Knowing the text
    // is not enough to register another address.
    Send(master, {0x7F000001, 27001}, answer, kStart + 1s);
    QVERIFY(!master.IsListed({0x7F000001, 27001}));
    // The right server answers with the right challenge, but 3.5 seconds after its heartbeat, when
    // the challenge has run out.
    Send(master, server, answer, kStart + 3500ms);
    QVERIFY(!master.IsListed(server));

    int answers = 0;
    // The word after "heartbeat" matters: with the game's name there, the master sends no getinfo.
    // The time goes back to kStart, which works because the master uses the time of each call.
    Send(master, server, kPrefix + "heartbeat Zarvo\n", kStart, &answers);
    QCOMPARE(answers, 0);
    // Clears what has run out by two seconds, so the answer 100 ms later finds no open challenge
    // and must not list the server.
    master.Expire(kStart + 2s);
    Send(master, server, answer, kStart + 2100ms);
    QVERIFY(!master.IsListed(server));
}

void TestMasterEmu::challengeIsKeptForItsLifetime()
{
    MasterServer master({}, 3, nullptr);
    const Endpoint server{0x7F000001, 27000};
    const QByteArray first = Send(master, server, Heartbeat(), kStart);
    QVERIFY(first.startsWith(kPrefix + "getinfo "));
    QVERIFY(!first.endsWith('\n'));
    // A repeated heartbeat within the lifetime brings the same challenge, byte for byte. With a
    // new one each time, a server's answer to the earlier getinfo would be refused.
    QCOMPARE(Send(master, server, Heartbeat(), kStart + 1500ms), first);
    // Register sends its own heartbeat at 1.8 s and answers at 1.9 s, still inside the lifetime of
    // the challenge given at kStart.
    Register(master, server, ServerInfo(1, 8), kStart + 1800ms);
    QVERIFY(master.IsListed(server));
    // By five seconds the old challenge has run out, so the heartbeat gets a new one.
    QVERIFY(Send(master, server, Heartbeat(), kStart + 5s) != first);
    // The new challenge is still unanswered, but the earlier registration stays valid meanwhile,
    // so a server does not drop off the list whenever it sends a heartbeat.
    QVERIFY(master.IsListed(server));
    // The last accepted answer came at 1.9 s. Sixteen minutes without another is longer than a
    // registration lasts.
    master.Expire(kStart + 16min);
    QVERIFY(!master.IsListed(server));
}

// The words "empty" and "full" each lift a filter instead of selecting: "empty" adds 27000 to the
// occupied 27001, and does not list 27000 alone.
void TestMasterEmu::listFilters_data()
{
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QStringList>("ports");
    QTest::addColumn<bool>("answered");

    // 27000 is empty, 27001 occupied, 27002 full; all of game type 0.
    QTest::newRow("default hides empty and full") << QByteArray("getservers Zarvo 1") << QStringList{"27001"} << true;
    QTest::newRow("empty") << QByteArray("getservers Zarvo 1 empty") << QStringList{"27000", "27001"} << true;
    QTest::newRow("full") << QByteArray("getservers Zarvo 1 full") << QStringList{"27001", "27002"} << true;
    QTest::newRow("empty full") << QByteArray("getservers Zarvo 1 empty full")
                                << QStringList{"27000", "27001", "27002"} << true;
    // The line feed makes the last word "full\n", which is not "full", so the full server 27002
    // stays hidden while "empty" still works.
    QTest::newRow("word stuck to a line feed") << QByteArray("getservers Zarvo 1 empty full\n")
                                               << QStringList{"27000", "27001"} << true;
    QTest::newRow("protocol in hex") << QByteArray("getservers Zarvo 0x1 empty full")
                                     << QStringList{"27000", "27001", "27002"} << true;
    // An accepted game with no matching server gets an empty list. The next row names a game that
    // is not accepted and gets no answer at all.
    QTest::newRow("other protocol") << QByteArray("getservers Zarvo 2 empty full") << QStringList{} << true;
    QTest::newRow("game name case is another game") << QByteArray("getservers zarvo 1 empty full") << QStringList{} << false;
    QTest::newRow("ffa") << QByteArray("getservers Zarvo 1 empty full ffa") << QStringList{"27000", "27001", "27002"}
                         << true;
    QTest::newRow("ctf") << QByteArray("getservers Zarvo 1 empty full ctf") << QStringList{} << true;
    // The servers are of type 0. If the first word counted, or both had to match, the list would
    // be empty.
    QTest::newRow("last game type counts") << QByteArray("getservers Zarvo 1 empty full gametype=4 gametype=0")
                                           << QStringList{"27000", "27001", "27002"} << true;
    // A query that leaves out the game name is answered, but names none of the three Zarvo
    // servers.
    QTest::newRow("short form") << QByteArray("getservers 1 empty full") << QStringList{} << true;
    // Listed builds its collector without the PlainAndExtended choice that listingOptions makes,
    // so these two rows check that an answer comes, not which servers an extended one holds.
    QTest::newRow("extended") << QByteArray("getserversExt Zarvo 1 empty full") << QStringList{} << true;
    QTest::newRow("extended ipv6 only") << QByteArray("getserversExt Zarvo 1 empty full ipv6") << QStringList{} << true;
    QTest::newRow("no protocol") << QByteArray("getservers Zarvo") << QStringList{} << false;
    // The command has to be followed by a blank; "getserversZarvo" is another word and gets no
    // answer.
    QTest::newRow("no space") << QByteArray("getserversZarvo 1") << QStringList{} << false;
    QTest::newRow("game not accepted") << QByteArray("getservers Other 1 empty full") << QStringList{} << false;
}

void TestMasterEmu::listFilters()
{
    QFETCH(QByteArray, query);
    QFETCH(QStringList, ports);
    QFETCH(bool, answered);

    MasterServer master({"Zarvo"}, 4, nullptr);
    // One server for each state the filters tell apart: 0 of 16 is empty, 3 of 16 is occupied, 16
    // of 16 is full.
    Register(master, {0x7F000001, 27000}, ServerInfo(0, 16));
    Register(master, {0x7F000001, 27001}, ServerInfo(3, 16));
    Register(master, {0x7F000001, 27002}, ServerInfo(16, 16));
    bool gotAnswer = false;
    QCOMPARE(Listed(master, query, &gotAnswer), ports);
    // Must stay after the Listed call above, which sets gotAnswer; before it the value is just the
    // initial false.
    QCOMPARE(gotAnswer, answered);
}

// The header is 22 bytes, a server record 7 and the end mark 7. One server gives 22 + 7 + 7 = 36,
// and 195 give 22 + 1365 + 7 = 1394.
void TestMasterEmu::listSplitting_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("sizes");
    QTest::newRow("none") << 0 << QList<int>{29};
    QTest::newRow("one") << 1 << QList<int>{36};
    QTest::newRow("195") << 195 << QList<int>{1394};
    // 196 records fill the datagram on their own, 22 + 1372 = 1394, so the end mark needs a second
    // one of 22 + 7 = 29 bytes.
    QTest::newRow("196") << 196 << QList<int>{1394, 29};
    QTest::newRow("197") << 197 << QList<int>{1394, 36};
    QTest::newRow("392") << 392 << QList<int>{1394, 1394, 29};
    // Two full datagrams carry 392 servers. The other 8 give 22 + 56 + 7 = 85.
    QTest::newRow("400") << 400 << QList<int>{1394, 1394, 85};
}

void TestMasterEmu::listSplitting()
{
    QFETCH(int, count);
    QFETCH(QList<int>, sizes);

    // The last escape ends before the "g" because that is not a hex digit. A command starting with
    // a letter from a to f would be swallowed into it.
    const auto datagrams = emu::ListResponseDatagrams("\xFF\xFF\xFF\xFFgetserversResponse", Servers(count));
    QList<int> actual;
    lobbydir::ServerListCollector collector;
    for (const std::string& datagram : datagrams) {
        // Checked before each datagram is added: the end mark may only be in the last one, or a
        // client would stop listening too early.
        QVERIFY(!collector.Complete());
        actual << int(datagram.size());
        collector.Add(lobbydir::Bytes(reinterpret_cast<const std::uint8_t*>(datagram.data()), datagram.size()));
    }
    QCOMPARE(actual, sizes);
    QVERIFY(collector.Complete());
    // The sizes alone would not show a record lost or sent twice at a datagram's edge; the count
    // of servers collected does.
    QCOMPARE(int(collector.Servers().size()), count);
}

// How a master configured as older or newer, with short datagrams or
// extra listed servers, answers each kind of list query, over IPv4 and
// from a client over IPv6.
void TestMasterEmu::listingOptions_data()
{
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QString>("answers");  // both, plain, extended
    QTest::addColumn<bool>("overIPv6");
    QTest::addColumn<QStringList>("listed");  // in the order sent
    QTest::addColumn<int>("datagrams");

    // The two extra servers come first, in the order configured, then the registered ones. With
    // two records to a datagram, the four fill two datagrams and the end mark takes a third, hence
    // the 3 in the rows.
    const QStringList all{"127.1.0.1:9", "127.0.0.7:7000", "127.0.0.1:27000", "127.0.0.1:27001"};
    const QByteArray plain = "getservers Zarvo 1 empty full";
    const QByteArray extended = "getserversExt Zarvo 1 empty full ipv4";
    QTest::newRow("getservers to both") << plain << "both" << false << all << 3;
    QTest::newRow("getserversExt to both") << extended << "both" << false << all << 3;
    QTest::newRow("getservers to plain only") << plain << "plain" << false << all << 3;
    // A kind of query the master is not set to answer gets silence, not an empty list, so no
    // datagram is expected.
    QTest::newRow("getserversExt to plain only") << extended << "plain" << false << QStringList{} << 0;
    QTest::newRow("getservers to extended only") << plain << "extended" << false << QStringList{} << 0;
    QTest::newRow("getserversExt to extended only") << extended << "extended" << false << all << 3;
    QTest::newRow("getserversExt over IPv6") << extended << "both" << true << all << 3;
    QTest::newRow("getservers over IPv6 to extended only") << plain << "extended" << true << QStringList{} << 0;
    // Neither the extra nor the registered servers are IPv6, so the one datagram carries just the
    // end of the list.
    QTest::newRow("IPv6 servers only: no extra listed") << QByteArray("getserversExt Zarvo 1 empty full ipv6") << "both"
                                                        << false << QStringList{} << 1;
    // The test puts the prefix before each query, so the four bytes that Heartbeat brings are cut
    // off here.
    QTest::newRow("heartbeat over IPv6 ignored") << Heartbeat().mid(4) << "both" << true << QStringList{} << 0;
}

void TestMasterEmu::listingOptions()
{
    QFETCH(QByteArray, query);
    QFETCH(QString, answers);
    QFETCH(bool, overIPv6);
    QFETCH(QStringList, listed);
    QFETCH(int, datagrams);

    emu::ListingOptions listing;
    // The text in the table picks the enum value, and any text other than "plain" and "extended"
    // means both.
    listing.answers = answers == "plain" ? emu::ListQueries::PlainOnly
        : answers == "extended"          ? emu::ListQueries::ExtendedOnly
                                         : emu::ListQueries::Both;
    listing.recordsPerDatagram = 2;
    listing.extra = {{0x7F010001, 9}, {0x7F000007, 7000}};
    MasterServer master({}, 4, nullptr, listing);
    Register(master, {0x7F000001, 27000}, ServerInfo(0, 16));
    Register(master, {0x7F000001, 27001}, ServerInfo(3, 16));

    std::vector<std::string> sent;
    if (overIPv6) {
        // This path takes neither a sender nor a time, so it can answer list queries but has
        // nothing with which to register a server.
        sent = master.HandleListQueryOnly(AsBytes(kPrefix + query));
    } else {
        for (auto& answer : master.Handle({0x7F000001, 40000}, AsBytes(kPrefix + query), kStart + 1s))
            sent.push_back(std::move(answer.bytes));
    }
    // Rows use both query commands, so the collector is told to take both kinds of answer.
    lobbydir::ServerListCollector collector(lobbydir::ServerListCollector::Answers::PlainAndExtended, 100);
    for (const std::string& datagram : sent)
        QVERIFY(collector.Add(lobbydir::Bytes(reinterpret_cast<const std::uint8_t*>(datagram.data()), datagram.size()))
            == lobbydir::ServerListCollector::Outcome::Accepted);
    // The text is built in the order collected, to check that the extra servers come first. The
    // sort below starts at the third entry, and its min() keeps that start inside the list when
    // nothing was listed.
    QStringList actual;
    for (const Endpoint& server : collector.Servers())
        actual << QString::fromStdString(lobbydir::EndpointAddressText(server)) + ':' + QString::number(server.port);
    // The registered servers come in a random rotation after the extra ones.
    std::sort(actual.begin() + std::min<qsizetype>(2, actual.size()), actual.end());
    QCOMPARE(actual, listed);
    QCOMPARE(int(sent.size()), datagrams);
    // Every answer, even one without servers, has to bring the end mark. With no datagram at all
    // the collector must not call itself complete.
    QCOMPARE(collector.Complete(), datagrams > 0);
}

// An empty header column means that the request gets no answer. hasChallenge is separate from the
// text, so a missing challenge key can be told from an empty one.
void TestMasterEmu::gameServerAnswers_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<bool>("hasChallenge");
    QTest::addColumn<QByteArray>("challenge");

    QTest::newRow("getinfo with challenge") << QByteArray("getinfo 2Hkg^rT0") << QByteArray("infoResponse\n") << true
                                            << QByteArray("2Hkg^rT0");
    // The line feed ends the command word but is not a challenge, so the answer has no challenge
    // key.
    QTest::newRow("getinfo with line feed") << QByteArray("getinfo\n") << QByteArray("infoResponse\n") << false
                                            << QByteArray();
    QTest::newRow("bare getinfo") << QByteArray("getinfo") << QByteArray("infoResponse\n") << false << QByteArray();
    // Backslashes part keys and values in the info string. Sent back as they are, "a\b\c" would
    // add a pair of its own, so each one becomes an underscore.
    QTest::newRow("hostile challenge") << QByteArray("getinfo a\\b\\c") << QByteArray("infoResponse\n") << true
                                       << QByteArray("a_b_c");
    QTest::newRow("getstatus") << QByteArray("getstatus x1") << QByteArray("statusResponse\n") << true
                               << QByteArray("x1");
    QTest::newRow("longer command word") << QByteArray("getinfoX") << QByteArray() << false << QByteArray();
    QTest::newRow("heartbeat") << QByteArray("heartbeat DarkPlaces\n") << QByteArray() << false << QByteArray();
}

void TestMasterEmu::gameServerAnswers()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, header);
    QFETCH(bool, hasChallenge);
    QFETCH(QByteArray, challenge);

    emu::GameServerConfig server;
    // Each double quote, semicolon, backslash and line feed has to come out as one underscore,
    // while blanks and the apostrophe stay: "best"; turns into _best__ because three characters
    // are replaced.
    server.hostname = "Ann's \"best\"; \\server\nnow";
    server.version = "3.17.40";
    server.clients = 2;
    const auto answers = emu::AnswerQuery(server, AsBytes(kPrefix + request));
    QCOMPARE(answers.size(), std::size_t(header.isEmpty() ? 0 : 1));
    if (answers.empty())
        return;
    const QByteArray bytes = QByteArray::fromStdString(answers.front());
    QVERIFY(bytes.startsWith(kPrefix + header));
    // The info string is the first line after the header. In a statusResponse the players follow
    // on lines of their own, and cutting at the line feed keeps them out of the last value.
    const std::string info = bytes.mid((kPrefix + header).size()).split('\n').front().toStdString();
    // A key that is absent reads as "<missing>", which differs from a key with an empty value.
    const auto value = [&info](const char* key) {
        return QByteArray::fromStdString(std::string(lobbydir::FindInfoValue(info, key).value_or("<missing>")));
    };
    QCOMPARE(value("gamename"), QByteArray("Zarvo"));
    QCOMPARE(value("protocol"), QByteArray("1"));
    QCOMPARE(value("hostname"), QByteArray("Ann's _best__ _server_now"));
    QCOMPARE(value("version"), QByteArray("3.17.40"));
    // Map, game type and the limit of 16 below are not set in this test, so these checks fix the
    // defaults of GameServerConfig.
    QCOMPARE(value("mapname"), QByteArray("arena1"));
    QCOMPARE(value("gametype"), QByteArray("0"));
    QCOMPARE(value("clients"), QByteArray("2"));
    QCOMPARE(value("sv_maxclients"), QByteArray("16"));
    QCOMPARE(value("challenge"), hasChallenge ? challenge : QByteArray("<missing>"));
}

// Each form of the status answer, asked with a challenge, as the library
// reads it: the datagrams sent, how many the library takes, and what the
// one it takes says.
void TestMasterEmu::statusAnswers_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("datagrams");
    QTest::addColumn<int>("taken");
    QTest::addColumn<int>("playerCount");
    QTest::addColumn<QStringList>("firstPlayers");

    // Score, ping and name as statusAnswers joins them for comparison. They match the two players
    // it configures.
    const QStringList given{"7|40|Ann", "-3|120|Bo:b"};
    QTest::newRow("normal") << int(emu::StatusForm::Normal) << 1 << 1 << 2 << given;
    QTest::newRow("silent") << int(emu::StatusForm::Silent) << 0 << 0 << 0 << QStringList();
    // From here to "crowd" one datagram is sent and none is taken; the last two columns are never
    // compared in these rows.
    QTest::newRow("truncated") << int(emu::StatusForm::Truncated) << 1 << 0 << 0 << QStringList();
    QTest::newRow("forged") << int(emu::StatusForm::Forged) << 1 << 0 << 0 << QStringList();
    QTest::newRow("crowd") << int(emu::StatusForm::Crowd) << 1 << 0 << 0 << QStringList();
    // The addition is done before the stream operator, so this is one value: the flood and one
    // more datagram. The library must take exactly one of them.
    QTest::newRow("flood") << int(emu::StatusForm::Flood) << emu::kFloodAnswers + 1 << 1 << 2 << given;
    // A playerCount of -1 means no exact number, only more than the library's limit. The first
    // name is expected cut to kMaxStatusTextBytes characters.
    QTest::newRow("huge") << int(emu::StatusForm::Huge) << 1 << 1 << -1
                          << QStringList{"1|1|" + QString(int(lobbydir::kMaxStatusTextBytes), 'p')};
    // The six names replace the configured players and arrive with their control and direction
    // characters in place; the parser does not strip them.
    QTest::newRow("hostile names") << int(emu::StatusForm::HostileNames) << 1 << 1 << 6
                                   << QStringList{u"1|10|\x1b[31mRed\a"_s, u"2|20|\u202e04.71.3"_s,
                                          u"3|30|Zero\u200bWidth\ufeff"_s, u"4|40|\u2066Isolated\u2069"_s,
                                          u"5|50|Line\u2028Break\u2029"_s, u"6|60|\u200fMark\u200e"_s};
}

void TestMasterEmu::statusAnswers()
{
    QFETCH(int, form);
    QFETCH(int, datagrams);
    QFETCH(int, taken);
    QFETCH(int, playerCount);
    QFETCH(QStringList, firstPlayers);

    emu::GameServerConfig server;
    server.hostname = "Comet";
    server.players = {{7, 40, "Ann"}, {-3, 120, "Bo:b"}};
    server.clients = 2;
    server.status = emu::StatusForm(form);
    const auto answers = emu::AnswerQuery(server, AsBytes(kPrefix + "getstatus abc123XY"));
    QCOMPARE(int(answers.size()), datagrams);
    int accepted = 0;
    for (const std::string& answer : answers) {
        // Holds for every form, also those the library refuses, so it is checked before parsing.
        QVERIFY(answer.size() <= emu::kLargestAnswer);
        // The challenge must equal the one in the request above, or every form would be refused
        // and the rows that expect none would pass for the wrong reason.
        const auto status = lobbydir::ParseStatusResponse(AsBytes(QByteArray::fromStdString(answer)), "abc123XY");
        if (!status)
            continue;
        ++accepted;
        if (playerCount >= 0)
            QCOMPARE(int(status->playerCount), playerCount);
        else
            QVERIFY(status->playerCount > lobbydir::kMaxStatusPlayers);
        QStringList players;
        // Compares only as many players as the row names, since "huge" gives just its first. Extra
        // players are caught by the count above, not here.
        for (std::size_t i = 0; i < status->players.size() && i < std::size_t(firstPlayers.size()); ++i)
            players << QString::number(status->players[i].score) + '|' + QString::number(status->players[i].ping) + '|'
                    + QString::fromStdString(status->players[i].name);
        QCOMPARE(players, firstPlayers);
    }
    // Without this total, a form whose answers are all refused would skip every check in the loop
    // and pass unnoticed.
    QCOMPARE(accepted, taken);
}

void TestMasterEmu::commandsFillAndFreeSlots_data()
{
    QTest::addColumn<QStringList>("players");
    QTest::addColumn<int>("clients");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<QStringList>("named");

    // One command fills every free slot, not just one: 1 of 3 becomes 3 of 3.
    QTest::newRow("fill a server of generated players") << QStringList() << 1 << QByteArray("fill Comet") << true
                                                        << QByteArray("players 3/3 Comet")
                                                        << QStringList{"Player1", "Player2", "Player3"};
    // Nothing changes, yet the report still gives the present state, so whoever sent the command
    // gets its numbers either way.
    QTest::newRow("fill a full server") << QStringList() << 3 << QByteArray("fill Comet") << false
                                        << QByteArray("players 3/3 Comet")
                                        << QStringList{"Player1", "Player2", "Player3"};
    QTest::newRow("free a slot") << QStringList() << 3 << QByteArray("free Comet") << true
                                 << QByteArray("players 2/3 Comet") << QStringList{"Player1", "Player2"};
    // The count stops at zero.
    QTest::newRow("free on an empty server") << QStringList() << 0 << QByteArray("free Comet") << false
                                             << QByteArray("players 0/3 Comet") << QStringList();
    // Ann holds the first slot, so the generated names go on from the second: Player2 and Player3.
    QTest::newRow("fill after named players") << QStringList{"Ann"} << 1 << QByteArray("fill Comet") << true
                                              << QByteArray("players 3/3 Comet")
                                              << QStringList{"Ann", "Player2", "Player3"};
    QTest::newRow("the last named player leaves") << QStringList{"Ann", "Bob"} << 2 << QByteArray("free Comet") << true
                                                  << QByteArray("players 1/3 Comet") << QStringList{"Ann"};
}

void TestMasterEmu::commandsFillAndFreeSlots()
{
    QFETCH(QStringList, players);
    QFETCH(int, clients);
    QFETCH(QByteArray, command);
    QFETCH(bool, changed);
    QFETCH(QByteArray, report);
    QFETCH(QStringList, named);

    emu::GameServerConfig server;
    server.hostname = "Comet";
    server.maxClients = 3;
    // The count is set apart from the list of names. Rows with clients but no names stand for a
    // server whose players AnswerQuery has to make up.
    server.clients = clients;
    for (const QString& name : players)
        server.players.push_back({0, 50, name.toStdString()});
    const auto read = emu::ReadCommand(command.toStdString());
    QVERIFY(read);
    QCOMPARE(read->server, std::string("Comet"));
    QCOMPARE(emu::ApplyCommand(*read, server), changed);
    // The report is built from the server after the command, so it shows the new count.
    QCOMPARE(QByteArray::fromStdString(emu::PlayersReport(server)), report);
    const auto answers = emu::AnswerQuery(server, AsBytes(kPrefix + "getstatus abc123XY"));
    QCOMPARE(answers.size(), std::size_t(1));
    const auto status = lobbydir::ParseStatusResponse(AsBytes(QByteArray::fromStdString(answers.front())), "abc123XY");
    QVERIFY(status);
    QStringList actual;
    for (const auto& player : status->players)
        actual << QString::fromStdString(player.name);
    QCOMPARE(actual, named);
    // The two queries must agree: the count in the info answer is compared with the number of
    // names that the status answer has to give.
    const auto info = emu::AnswerQuery(server, AsBytes(kPrefix + "getinfo abc123XY"));
    const auto parsed = lobbydir::ParseInfoResponse(AsBytes(QByteArray::fromStdString(info.front())), "abc123XY");
    QVERIFY(parsed);
    QCOMPARE(int(parsed->clients), named.size());
}

// The error column holds a piece of the expected message, and an empty one means that the
// arguments must be accepted. Servers are written as name, version and clients/limit.
void TestMasterEmu::options_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("servers");

    QTest::newRow("demo") << QStringList{"--listen", "127.0.0.1:28910", "--demo"} << QString()
                          << QStringList{"Comet Arena 3.17.40 3/16", "Nebula Nights 3.17.40 0/8",
                                 "Veltro Valley 3.17.40 12/12", "Old Orbit 3.17.33 5/16", "Rusty Rockets 3.17.33 0/16",
                                 "Quasar Quarry 3.17.33 7/10"};
    // The server text is split from its end: 3/8 is the count, 1.0 the version, and the rest,
    // "A:B", the name. --version applies to generated servers even when it comes after --servers,
    // and leaves the named one alone.
    QTest::newRow("named with colons, then generated")
        << QStringList{"--listen=127.0.0.1:0", "--server", "A:B:1.0:3/8", "--servers", "2", "--version", "2.0"}
        << QString() << QStringList{"A:B 1.0 3/8", "Zarvo Server 1 2.0 0/16", "Zarvo Server 2 2.0 0/16"};
    // An empty name is allowed, which is why the expected text starts with a blank. Without a
    // count the server gets 0/16.
    QTest::newRow("empty name") << QStringList{"--listen", "127.0.0.1:0", "--server", ":1.0"} << QString()
                                << QStringList{" 1.0 0/16"};
    // Only shows that these options are accepted together; the loss, delay and seed values
    // themselves are not compared.
    QTest::newRow("lossy link") << QStringList{"--listen", "127.0.0.1:0", "--servers", "1", "--loss", "0.1", "--master-delay",
                                       "150", "--server-delay", "40-300", "--seed", "7"}
                                << QString() << QStringList{"Zarvo Server 1 3.17.40 0/16"};
    QTest::newRow("loss above one") << QStringList{"--listen", "127.0.0.1:0", "--loss", "1.5"} << QString("--loss")
                                    << QStringList{};
    QTest::newRow("loss not a number") << QStringList{"--listen", "127.0.0.1:0", "--loss", "0.1x"} << QString("--loss")
                                       << QStringList{};
    // The range is written low-high, so 300-40 is refused and not swapped.
    QTest::newRow("delay range reversed") << QStringList{"--listen", "127.0.0.1:0", "--servers", "1", "--server-delay", "300-40"}
                                          << QString("--server-delay") << QStringList{};
    QTest::newRow("servers need a master") << QStringList{"--servers", "1"} << QString("need a master") << QStringList{};
    QTest::newRow("nothing to run") << QStringList{} << QString("nothing to run") << QStringList{};
    QTest::newRow("unknown option") << QStringList{"--listen", "127.0.0.1:0", "--fast"} << QString("unknown option")
                                    << QStringList{};
    QTest::newRow("missing value") << QStringList{"--listen"} << QString("needs a value") << QStringList{};
    QTest::newRow("bad address") << QStringList{"--listen", "localhost:28910"} << QString("ADDRESS:PORT")
                                 << QStringList{};
    QTest::newRow("clients above the limit") << QStringList{"--listen", "127.0.0.1:0", "--server", "A:1:9/8"}
                                             << QString("NAME:VERSION") << QStringList{};
    QTest::newRow("too many silent") << QStringList{"--listen", "127.0.0.1:0", "--servers", "1", "--silent", "2"}
                                     << QString("--silent") << QStringList{};
    // A master may run without any game server, so the expected list is empty although parsing
    // succeeds.
    QTest::newRow("IPv6 beside IPv4, short datagrams, extra listed")
        << QStringList{"--listen", "127.0.0.1:0", "--listen6", "0", "--master-answers", "getservers",
               "--records-per-datagram", "1", "--list", "127.0.0.5:7000", "--list-silent", "3"}
        << QString() << QStringList{};
    QTest::newRow("IPv6 alone") << QStringList{"--listen6", "0"} << QString("--listen6 needs --listen") << QStringList{};
    QTest::newRow("unknown query kind") << QStringList{"--listen", "127.0.0.1:0", "--master-answers", "getinfo"}
                                        << QString("--master-answers") << QStringList{};
    QTest::newRow("datagrams without records") << QStringList{"--listen", "127.0.0.1:0", "--records-per-datagram", "0"}
                                               << QString("--records-per-datagram") << QStringList{};
    // Port 0 is accepted for --listen, but a listed address needs a real port.
    QTest::newRow("listed at port 0") << QStringList{"--listen", "127.0.0.1:0", "--list", "127.0.0.5:0"}
                                      << QString("--list") << QStringList{};
    // The first server would take port 65535 and the second 65536, which does not exist.
    QTest::newRow("ports past the end") << QStringList{"--listen", "127.0.0.1:0", "--servers", "2", "--base-port", "65535"}
                                        << QString("--base-port") << QStringList{};
}

void TestMasterEmu::options()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QFETCH(QStringList, servers);

    std::vector<std::string> list;
    for (const QString& argument : arguments)
        list.push_back(argument.toStdString());
    const auto parsed = emu::ParseOptions(list);
    // ParseOptions returns either a message or the options. On a message the test ends here, so
    // the servers column matters only to rows without an error.
    if (const auto* message = std::get_if<std::string>(&parsed)) {
        QVERIFY2(!error.isEmpty(), message->c_str());
        QVERIFY2(QString::fromStdString(*message).contains(error), message->c_str());
        return;
    }
    // Catches arguments that should have been refused but were accepted.
    QVERIFY(error.isEmpty());
    QStringList actual;
    for (const auto& server : std::get<emu::EmulatorOptions>(parsed).servers)
        actual << QString::fromStdString(server.hostname + " " + server.version + " " + std::to_string(server.clients)
            + "/" + std::to_string(server.maxClients));
    QCOMPARE(actual, servers);
}

void TestMasterEmu::playerAndStatusOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("players");
    QTest::addColumn<int>("form");

    // The rows add their options behind this server, as --player and --status apply to the
    // --server before them. It has two slots, which the row with three players goes beyond.
    const QStringList server{"--listen", "127.0.0.1:0", "--server", "A:1.0:0/2"};
    // The value "-2:999:Bo:b" starts with a dash and still has to be read as the value of
    // --player, not as an option.
    QTest::newRow("players on the server before them")
        << server + QStringList{"--player", "30:80:Ann", "--player", "-2:999:Bo:b"} << QString()
        << QStringList{"30 80 Ann", "-2 999 Bo:b"} << int(emu::StatusForm::Normal);
    QTest::newRow("a status form") << server + QStringList{"--status", "flood"} << QString() << QStringList()
                                   << int(emu::StatusForm::Flood);
    QTest::newRow("commands") << server + QStringList{"--commands"} << QString() << QStringList()
                              << int(emu::StatusForm::Normal);
    // In rows with an error the players and form columns are fillers; the test returns before it
    // compares them.
    QTest::newRow("more players than slots")
        << server + QStringList{"--player", "1:1:a", "--player", "2:2:b", "--player", "3:3:c"}
        << QString("more players than the server has slots") << QStringList() << 0;
    QTest::newRow("a player without a server") << QStringList{"--listen", "127.0.0.1:0", "--player", "1:1:a"}
                                               << QString("follows the --server") << QStringList() << 0;
    QTest::newRow("a player without a ping") << server + QStringList{"--player", "1:a"}
                                             << QString("SCORE:PING:NAME") << QStringList() << 0;
    // A score may be negative, as the first row shows, but a ping may not.
    QTest::newRow("a negative ping") << server + QStringList{"--player", "1:-1:a"} << QString("SCORE:PING:NAME")
                                     << QStringList() << 0;
    QTest::newRow("an unknown status form") << server + QStringList{"--status", "rude"} << QString("expects normal")
                                            << QStringList() << 0;
    QTest::newRow("a status form without a server") << QStringList{"--listen", "127.0.0.1:0", "--status", "huge"}
                                                    << QString("follows the --server") << QStringList() << 0;
}

void TestMasterEmu::playerAndStatusOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QFETCH(QStringList, players);
    QFETCH(int, form);

    std::vector<std::string> list;
    for (const QString& argument : arguments)
        list.push_back(argument.toStdString());
    const auto parsed = emu::ParseOptions(list);
    if (const auto* message = std::get_if<std::string>(&parsed)) {
        QVERIFY2(!error.isEmpty(), message->c_str());
        QVERIFY2(QString::fromStdString(*message).contains(error), message->c_str());
        return;
    }
    QVERIFY(error.isEmpty());
    const auto& options = std::get<emu::EmulatorOptions>(parsed);
    QCOMPARE(options.commands, arguments.contains("--commands"));
    // Each row that parses has exactly one server, so front() is the one the options were applied
    // to.
    const emu::GameServerConfig& server = options.servers.front();
    QStringList actual;
    for (const auto& player : server.players)
        actual << QString::fromStdString(std::to_string(player.score) + " " + std::to_string(player.ping) + " " + player.name);
    QCOMPARE(actual, players);
    // The arguments say 0/2, but the named players decide the count: with two of them the server
    // has 2 clients.
    QCOMPARE(server.clients, int(players.size()));
    QCOMPARE(int(server.status), form);
}

// No sockets or timers are used, so the tests run without an application object.
QTEST_APPLESS_MAIN(TestMasterEmu)
#include "tst_master_emu.moc"
