// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The datagram rules from tables of bytes: list answers, info strings,
// info answers, status answers, UTF-8 cuts and record filling.
#include "lobbydir/protocol.h"

#include <QtTest>

#include <array>
#include <cstring>
#include <random>

using namespace lobbydir;
using namespace Qt::StringLiterals;

namespace {

// The size travels with the pointer because datagrams hold NUL bytes, so a length taken from the
// first NUL would cut them short. The bytes belong to the QByteArray; a temporary passed here
// lives until the end of the calling statement.
Bytes AsBytes(const QByteArray& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
}

// A player as the status tests write one: SCORE|PING|NAME.
QStringList PlayerTexts(const std::vector<StatusPlayer>& players)
{
    // Each name is converted with its stored size, so a NUL left inside it would show up in the
    // comparison instead of ending the text early.
    QStringList texts;
    for (const StatusPlayer& player : players)
        texts << QString::number(player.score) + u'|' + QString::number(player.ping) + u'|'
                + QString::fromUtf8(player.name.data(), qsizetype(player.name.size()));
    return texts;
}

const QByteArray kStatusHeader("\xFF\xFF\xFF\xFFstatusResponse\n");

// Joins the two parts of a status answer. The line feed between them is added here, but each
// player line must bring its own, which lets the tests leave one out.
QByteArray StatusDatagram(const QByteArray& info, const QByteArray& lines)
{
    return kStatusHeader + info + '\n' + lines;
}

// Builds one seven-byte list record: a backslash, four address bytes and the port with its high
// byte first. Port 23600 is 0x5C30, so it goes out as 5C 30 and its first byte looks like another
// separator.
QByteArray Record(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d, std::uint16_t port)
{
    // The length is given by sizeof because address and port bytes may be zero, as in 10.0.0.1.
    const char bytes[] = {'\\', char(a), char(b), char(c), char(d), char(port >> 8), char(port & 0xFF)};
    return QByteArray(bytes, sizeof bytes);
}

const QByteArray kListHeader("\xFF\xFF\xFF\xFFgetserversResponse");
const QByteArray kEndMark("\\EOT\0\0\0", 7);

QStringList ServerTexts(const std::vector<Endpoint>& servers)
{
    QStringList texts;
    for (const Endpoint& server : servers)
        texts << QString::fromStdString(EndpointAddressText(server)) + ':' + QString::number(server.port);
    return texts;
}

// A collector that already holds one server, to show what a datagram changes.
ServerListCollector SeededCollector()
{
    ServerListCollector collector;
    // There is no end mark here, so Complete() is still false afterwards. A later true value must
    // come from the datagram under test.
    collector.Add(AsBytes(kListHeader + Record(10, 0, 0, 1, 1000)));
    return collector;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// fills the table for the slot with the same name, which then runs once for each row, so the two
// names must change together.
class TestProtocol : public QObject {
    Q_OBJECT

private slots:
    void queriesOnTheWire();
    void challengesUseTheAllowedCharacters_data();
    void challengesUseTheAllowedCharacters();
    void listDatagram_data();
    void listDatagram();
    void everyPrefixOfAListDatagram();
    void listAcrossDatagrams();
    void listedServersAreBounded();
    void extendedListDatagram_data();
    void extendedListDatagram();
    void keptServersAreBoundedAndTheRestCounted();
    void infoValue_data();
    void infoValue();
    void infoResponse_data();
    void infoResponse();
    void everyPrefixOfAnInfoResponseIsRejected();
    void statusResponse_data();
    void statusResponse();
    void everyPrefixOfAStatusResponseIsRejected();
    void tenThousandPlayersAreCountedAndFewKept();
    void utf8Prefix_data();
    void utf8Prefix();
    void fillRecordKeepsUnwrittenBytes_data();
    void fillRecordKeepsUnwrittenBytes();
    void malformedDatagramsNeverWritePastARecord();
};

// Compares the full datagrams, so an added line feed or trailing NUL would fail too. The info and
// status queries end in the caller's challenge, while the list queries carry none.
void TestProtocol::queriesOnTheWire()
{
    QCOMPARE(QByteArray::fromStdString(BuildListQuery()), QByteArray("\xFF\xFF\xFF\xFFgetservers Zarvo 1 empty full"));
    QCOMPARE(QByteArray::fromStdString(BuildInfoQuery("2Hkg^rT0")), QByteArray("\xFF\xFF\xFF\xFFgetinfo 2Hkg^rT0"));
    QCOMPARE(QByteArray::fromStdString(BuildStatusQuery("2Hkg^rT0")), QByteArray("\xFF\xFF\xFF\xFFgetstatus 2Hkg^rT0"));
    QCOMPARE(QByteArray::fromStdString(BuildExtendedListQuery()),
        QByteArray("\xFF\xFF\xFF\xFFgetserversExt Zarvo 1 empty full ipv4"));
}

// Each row supplies twelve random bytes and the length expected from them. A first byte of 0 gives
// 8 characters, 2 gives 10 and 0xFF gives 11.
void TestProtocol::challengesUseTheAllowedCharacters_data()
{
    QTest::addColumn<QByteArray>("random");
    QTest::addColumn<int>("length");
    QTest::newRow("all zero") << QByteArray(12, '\0') << 8;
    QTest::newRow("all ones") << QByteArray(12, '\xFF') << 11;
    QTest::newRow("counting") << QByteArray("\x02\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B") << 10;
    // Byte 0 stays zero, so the expected length is 8. The others step by 23 from 23 to 253, which
    // spreads them over the byte range without overflowing.
    QByteArray excludedPositions(12, '\0');
    for (int i = 1; i < 12; ++i)
        excludedPositions[i] = char(i * 23);
    QTest::newRow("spread") << excludedPositions << 8;
}

void TestProtocol::challengesUseTheAllowedCharacters()
{
    QFETCH(QByteArray, random);
    QFETCH(int, length);
    std::array<std::uint8_t, kMaxChallengeLength + 1> bytes;
    // Copies as many bytes as the array holds, so a row must supply at least kMaxChallengeLength +
    // 1 of them or the copy reads past its end.
    std::memcpy(bytes.data(), random.constData(), bytes.size());
    const std::string challenge = MakeChallenge(bytes);
    QCOMPARE(int(challenge.size()), length);
    for (char c : challenge) {
        // Printable ASCII without the blank. Where char is signed, bytes from 0x80 up are negative
        // and fail the lower bound.
        QVERIFY2(c >= 33 && c <= 126, challenge.c_str());
        // A backslash would end the value inside an info string, where the challenge comes back as
        // the value of a key.
        QVERIFY2(!std::strchr("\\/;\"%", c), challenge.c_str());
    }
}

// The servers column lists only what the datagram should add; listDatagram puts the seeded server
// in front of it. The complete column is true only where an end mark is reached.
void TestProtocol::listDatagram_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("servers");
    QTest::addColumn<bool>("complete");

    const QByteArray local = Record(127, 0, 0, 1, 27051);
    QTest::newRow("empty list") << kListHeader + kEndMark << true << QStringList{} << true;
    QTest::newRow("one server") << kListHeader + local + kEndMark << true << QStringList{"127.0.0.1:27051"} << true;
    // The ports are 0x5C30 and 0x5C5C and the last address byte 92 is 0x5C, all holding
    // backslashes. Records must be walked in steps of seven bytes; splitting at separators would
    // break these.
    QTest::newRow("backslash bytes in port and address")
        << kListHeader + Record(127, 0, 0, 1, 23600) + Record(127, 0, 0, 92, 0x5C5C) + kEndMark << true
        << QStringList{"127.0.0.1:23600", "127.0.0.92:23644"} << true;
    QTest::newRow("slash bytes") << kListHeader + Record(47, 47, 47, 47, 0x2F2F) + kEndMark << true
                                 << QStringList{"47.47.47.47:12079"} << true;
    // The bytes 69, 79, 84 spell EOT. The second record differs from the end mark only in its last
    // byte, 5 instead of 0, so the mark may be taken only when all its bytes match or the datagram
    // ends within it.
    QTest::newRow("address that starts like the end mark")
        << kListHeader + Record(69, 79, 84, 1, 1234) + Record(69, 79, 84, 0, 5) + kEndMark << true
        << QStringList{"69.79.84.1:1234", "69.79.84.0:5"} << true;
    // When the datagram ends right after the letters, or after some of the NULs, the list still
    // counts as complete.
    QTest::newRow("end mark cut after EOT") << kListHeader + local + QByteArray("\\EOT") << true
                                            << QStringList{"127.0.0.1:27051"} << true;
    QTest::newRow("end mark cut after one NUL") << kListHeader + local + QByteArray("\\EOT\0", 5) << true
                                                << QStringList{"127.0.0.1:27051"} << true;
    QTest::newRow("no end mark") << kListHeader + local << true << QStringList{"127.0.0.1:27051"} << false;
    // A skipped record does not stop the walk: the server behind the two unusable ones is still
    // found, and so is the end mark.
    QTest::newRow("port zero and address zero skipped")
        << kListHeader + Record(127, 0, 0, 1, 0) + Record(0, 0, 0, 0, 27000) + local + kEndMark << true
        << QStringList{"127.0.0.1:27051"} << true;
    // Covers addresses that begin with 0, the broadcast address, both ends of the multicast range
    // 224 to 239, and the range from 240 up.
    QTest::newRow("addresses that cannot answer skipped")
        << kListHeader + Record(0, 1, 2, 3, 27000) + Record(255, 255, 255, 255, 27000) + Record(224, 0, 0, 1, 27000)
            + Record(239, 255, 255, 250, 27000) + Record(240, 0, 0, 1, 27000) + local + kEndMark
        << true << QStringList{"127.0.0.1:27051"} << true;
    QTest::newRow("private and edge addresses kept")
        << kListHeader + Record(192, 168, 1, 2, 27000) + Record(172, 16, 0, 1, 27000) + Record(1, 0, 0, 0, 27000)
            + Record(223, 255, 255, 255, 27000) + Record(127, 255, 255, 254, 27000) + kEndMark
        << true << QStringList{"192.168.1.2:27000", "172.16.0.1:27000", "1.0.0.0:27000", "223.255.255.255:27000",
                       "127.255.255.254:27000"}
        << true;
    QTest::newRow("duplicate dropped") << kListHeader + local + local + kEndMark << true
                                       << QStringList{"127.0.0.1:27051"} << true;
    QTest::newRow("records after the end mark ignored") << kListHeader + kEndMark + local << true << QStringList{} << true;
    // Four of the seven bytes are left, too few for an address and port. The records before them
    // are kept, but no end mark was seen.
    QTest::newRow("cut record ignored") << kListHeader + local + local.left(4) << true
                                        << QStringList{"127.0.0.1:27051"} << false;
    // The slash takes the place of the backslash that mid(1) removes. Nothing behind it is read,
    // not even the end mark, so the list stays incomplete although the datagram is accepted.
    QTest::newRow("unknown separator stops the walk")
        << kListHeader + local + QByteArray("/") + Record(1, 2, 3, 4, 5).mid(1) + kEndMark << true
        << QStringList{"127.0.0.1:27051"} << false;
    // The default collector takes plain answers only; extendedListDatagram tests the one that
    // takes both.
    QTest::newRow("extended answer rejected")
        << QByteArray("\xFF\xFF\xFF\xFFgetserversExtResponse") + local + kEndMark << false << QStringList{} << false;
    QTest::newRow("no prefix rejected") << kListHeader.mid(4) + local + kEndMark << false << QStringList{} << false;
    QTest::newRow("info answer rejected") << QByteArray("\xFF\xFF\xFF\xFFinfoResponse\n\\a\\b") << false << QStringList{}
                                          << false;
    QTest::newRow("empty datagram rejected") << QByteArray() << false << QStringList{} << false;
}

void TestProtocol::listDatagram()
{
    QFETCH(QByteArray, datagram);
    QFETCH(bool, accepted);
    QFETCH(QStringList, servers);
    QFETCH(bool, complete);

    // Starting from a filled collector shows both effects in one comparison: an accepted datagram
    // appends behind the old entry, and a rejected one leaves it in place.
    ServerListCollector collector = SeededCollector();
    const auto outcome = collector.Add(AsBytes(datagram));
    QCOMPARE(outcome == ServerListCollector::Outcome::Accepted, accepted);
    QCOMPARE(ServerTexts(collector.Servers()), QStringList{"10.0.0.1:1000"} + servers);
    QCOMPARE(collector.Complete(), complete);
}

// Cuts one datagram at every length, from nothing to the whole, and works out from the length
// alone what the collector must report. A cut may lose records but must not invent any.
void TestProtocol::everyPrefixOfAListDatagram()
{
    // The first port and the second address hold a backslash byte, so some cuts end right behind a
    // byte that looks like a separator.
    const QByteArray records = Record(127, 0, 0, 1, 23600) + Record(127, 0, 0, 92, 27000) + Record(1, 2, 3, 4, 1);
    const QByteArray datagram = kListHeader + records + kEndMark;
    const QStringList all{"127.0.0.1:23600", "127.0.0.92:27000", "1.2.3.4:1"};
    for (int length = 0; length <= datagram.size(); ++length) {
        ServerListCollector collector = SeededCollector();
        const auto outcome = collector.Add(AsBytes(datagram.left(length)));
        const QByteArray row = "prefix of " + QByteArray::number(length) + " bytes";
        // Without the full header the datagram is refused, and the seeded server must be
        // untouched. The continue also keeps the subtraction below from going negative.
        if (length < kListHeader.size()) {
            QVERIFY2(outcome == ServerListCollector::Outcome::Rejected, row);
            QVERIFY2(ServerTexts(collector.Servers()) == QStringList{"10.0.0.1:1000"}, row);
            QVERIFY2(!collector.Complete(), row);
            continue;
        }
        // The header is 22 bytes, so a prefix of 36 bytes holds (36 - 22) / 7 = 2 whole records.
        // The cap of 3 is needed because the end mark is seven bytes long as well and would count
        // as a fourth.
        const int wholeRecords = std::min<int>((length - kListHeader.size()) / 7, 3);
        QVERIFY2(outcome == ServerListCollector::Outcome::Accepted, row);
        QVERIFY2(ServerTexts(collector.Servers()) == QStringList{"10.0.0.1:1000"} + all.mid(0, wholeRecords), row);
        // The backslash and the three letters are enough for the mark. With 22 header and 21
        // record bytes the list is complete from 47 bytes on; at 46 the T is still lacking.
        QVERIFY2(collector.Complete() == (length >= kListHeader.size() + records.size() + 4), row);
    }
}

// One list may arrive in several datagrams. The port 2 record comes in two of them and is kept
// once, in the place where it was first seen, and an end mark alone in the last datagram completes
// the list.
void TestProtocol::listAcrossDatagrams()
{
    ServerListCollector collector;
    collector.Add(AsBytes(kListHeader + Record(127, 0, 0, 1, 1) + Record(127, 0, 0, 1, 2)));
    QVERIFY(!collector.Complete());
    collector.Add(AsBytes(kListHeader + Record(127, 0, 0, 1, 2) + Record(127, 0, 0, 1, 3)));
    QVERIFY(!collector.Complete());
    collector.Add(AsBytes(kListHeader + kEndMark));
    QVERIFY(collector.Complete());
    QCOMPARE(ServerTexts(collector.Servers()), (QStringList{"127.0.0.1:1", "127.0.0.1:2", "127.0.0.1:3"}));
}

// Offers 30 times 196, or 5880, different servers. The test needs kMaxListedServers to be below
// that number, so raising the limit past it means adding datagrams here.
void TestProtocol::listedServersAreBounded()
{
    ServerListCollector collector;
    for (int datagram = 0; datagram < 30; ++datagram) {
        QByteArray bytes = kListHeader;
        // The third address byte is the datagram number and the port is i + 1, so no record
        // repeats and none is dropped for having port zero.
        for (int i = 0; i < 196; ++i)
            bytes += Record(10, 1, std::uint8_t(datagram), 1, std::uint16_t(i + 1));
        collector.Add(AsBytes(bytes));
    }
    QCOMPARE(collector.Servers().size(), kMaxListedServers);
}

// A collector that takes extended answers too reads their IPv4 records
// and steps over the IPv6 ones, whose bytes may look like separators.
void TestProtocol::extendedListDatagram_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("servers");
    QTest::addColumn<bool>("complete");

    const QByteArray header("\xFF\xFF\xFF\xFFgetserversExtResponse");
    const QByteArray local = Record(127, 0, 0, 1, 27051);
    // [::2f]:23644, whose last address byte and port bytes hold '/', '\\' and '\\'.
    const QByteArray ipv6 = QByteArray("/") + QByteArray(15, '\0') + QByteArray("/\\\\", 3);
    // The IPv4 server lies between two IPv6 records, so a wrong step over the first would lose the
    // server, and one over the second would lose the end mark.
    QTest::newRow("IPv6 records skipped") << header + ipv6 + local + ipv6 + kEndMark << true
                                          << QStringList{"127.0.0.1:27051"} << true;
    // Ten of the 19 bytes are there. The server before the cut is kept and the list stays
    // incomplete.
    QTest::newRow("cut IPv6 record") << header + local + ipv6.left(10) << true << QStringList{"127.0.0.1:27051"} << false;
    QTest::newRow("plain answer still taken") << kListHeader + local + kEndMark << true << QStringList{"127.0.0.1:27051"}
                                              << true;
    // The slash is known only in an extended answer. Here it ends the walk at once, so neither the
    // server behind it nor the end mark is seen.
    QTest::newRow("IPv6 record in a plain answer stops the walk")
        << kListHeader + ipv6 + local + kEndMark << true << QStringList{} << false;
    QTest::newRow("extended header cut") << header.left(header.size() - 1) << false << QStringList{} << false;
}

void TestProtocol::extendedListDatagram()
{
    QFETCH(QByteArray, datagram);
    QFETCH(bool, accepted);
    QFETCH(QStringList, servers);
    QFETCH(bool, complete);

    // This collector is not seeded, so the servers column is the whole expected list. The second
    // argument is the number of servers it may keep.
    ServerListCollector collector(ServerListCollector::Answers::PlainAndExtended, kMaxListedServers);
    QCOMPARE(collector.Add(AsBytes(datagram)) == ServerListCollector::Outcome::Accepted, accepted);
    QCOMPARE(ServerTexts(collector.Servers()), servers);
    QCOMPARE(collector.Complete(), complete);
}

// With room for three servers, ports 1, 2 and 3 are kept. Ports 4 and 5 come too late and make
// Dropped() 2, while the repeats of 1 and 2 are duplicates and not counted, even the one that
// arrives when the collector is full.
void TestProtocol::keptServersAreBoundedAndTheRestCounted()
{
    ServerListCollector collector(ServerListCollector::Answers::Plain, 3);
    collector.Add(AsBytes(kListHeader + Record(10, 0, 0, 1, 1) + Record(10, 0, 0, 1, 2) + Record(10, 0, 0, 1, 1)
        + Record(10, 0, 0, 1, 3) + Record(10, 0, 0, 1, 4) + Record(10, 0, 0, 1, 2) + Record(10, 0, 0, 1, 5) + kEndMark));
    QCOMPARE(ServerTexts(collector.Servers()), (QStringList{"10.0.0.1:1", "10.0.0.1:2", "10.0.0.1:3"}));
    QCOMPARE(collector.Dropped(), 2u);
}

// An info string alternates keys and values, each behind a backslash. The found column tells a key
// with an empty value from one that is absent, which the value alone could not.
void TestProtocol::infoValue_data()
{
    QTest::addColumn<QByteArray>("info");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QByteArray>("value");

    const QByteArray info = "\\gamename\\Zarvo\\hostname\\Comet\\version\\3.17.40";
    QTest::newRow("first key") << info << QByteArray("gamename") << true << QByteArray("Zarvo");
    QTest::newRow("middle key") << info << QByteArray("hostname") << true << QByteArray("Comet");
    QTest::newRow("last key") << info << QByteArray("version") << true << QByteArray("3.17.40");
    QTest::newRow("missing key") << info << QByteArray("mapname") << false << QByteArray();
    QTest::newRow("key is a prefix of another") << info << QByteArray("host") << false << QByteArray();
    // The pairs are a with hostname, then hostname with Real. A plain text search would stop at
    // the first hostname, which stands in value position.
    QTest::newRow("value equal to the key is no key")
        << QByteArray("\\a\\hostname\\hostname\\Real") << QByteArray("hostname") << true << QByteArray("Real");
    QTest::newRow("first of two") << QByteArray("\\k\\one\\k\\two") << QByteArray("k") << true << QByteArray("one");
    // Two backslashes in a row enclose an empty value. It must still take its place in the
    // pairing, or x would be read as the value of k.
    QTest::newRow("empty value") << QByteArray("\\k\\\\x\\y") << QByteArray("k") << true << QByteArray("");
    QTest::newRow("key without value") << QByteArray("\\a\\b\\k") << QByteArray("k") << false << QByteArray();
    QTest::newRow("no leading backslash") << QByteArray("k\\v") << QByteArray("k") << false << QByteArray();
    QTest::newRow("empty info") << QByteArray() << QByteArray("k") << false << QByteArray();
    // The lookup itself does not shorten anything. Limits are applied by its users, as the status
    // texts and the record fields show.
    QTest::newRow("overlong value whole") << QByteArray("\\k\\") + QByteArray(300, 'x') << QByteArray("k") << true
                                          << QByteArray(300, 'x');
    QTest::newRow("overlong key skipped") << QByteArray("\\") + QByteArray(300, 'k') + "\\v\\k\\w" << QByteArray("k")
                                          << true << QByteArray("w");
}

void TestProtocol::infoValue()
{
    QFETCH(QByteArray, info);
    QFETCH(QByteArray, key);
    QFETCH(bool, found);
    QFETCH(QByteArray, value);

    // The text stays in a local variable to the end of the method, so a result that points into it
    // can still be read below.
    const std::string infoText = info.toStdString();
    const auto result = FindInfoValue(infoText, key.toStdString());
    QCOMPARE(result.has_value(), found);
    // The value may be read only when there is one; reading an empty optional is undefined.
    if (found)
        QCOMPARE(QByteArray(result->data(), qsizetype(result->size())), value);
}

// An info answer is accepted when its header, its leading backslash and its challenge are right.
// Other keys may be missing or malformed and then give empty texts or zero counts, so refused rows
// leave those columns empty.
void TestProtocol::infoResponse_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<int>("clients");
    QTest::addColumn<int>("maxClients");

    const QByteArray header = "\xFF\xFF\xFF\xFFinfoResponse\n";
    const QByteArray details = "\\hostname\\Comet\\version\\3.17.40\\clients\\3\\sv_maxclients\\16";
    QTest::newRow("valid") << header + details + "\\challenge\\abc123XY" << true << QByteArray("Comet")
                           << QByteArray("3.17.40") << 3 << 16;
    QTest::newRow("challenge first") << header + "\\challenge\\abc123XY" + details << true << QByteArray("Comet")
                                     << QByteArray("3.17.40") << 3 << 16;
    QTest::newRow("wrong challenge") << header + details + "\\challenge\\zzz123XY" << false << QByteArray()
                                     << QByteArray() << 0 << 0;
    // The expected challenge is the start of this one, so a comparison over its length only would
    // accept it.
    QTest::newRow("longer challenge") << header + details + "\\challenge\\abc123XYZ" << false << QByteArray()
                                      << QByteArray() << 0 << 0;
    QTest::newRow("no challenge") << header + details << false << QByteArray() << QByteArray() << 0 << 0;
    QTest::newRow("status answer") << QByteArray("\xFF\xFF\xFF\xFFstatusResponse\n") + details + "\\challenge\\abc123XY"
                                   << false << QByteArray() << QByteArray() << 0 << 0;
    QTest::newRow("no line feed") << QByteArray("\xFF\xFF\xFF\xFFinfoResponse") + details + "\\challenge\\abc123XY"
                                  << false << QByteArray() << QByteArray() << 0 << 0;
    QTest::newRow("no leading backslash") << header + "hostname\\Comet\\challenge\\abc123XY" << false << QByteArray()
                                          << QByteArray() << 0 << 0;
    QTest::newRow("only the challenge") << header + "\\challenge\\abc123XY" << true << QByteArray() << QByteArray() << 0
                                        << 0;
    // The counts end at 255. The second number does not fit in 64 bits and must still give 255,
    // not zero or a wrapped remainder.
    QTest::newRow("counts capped") << header + "\\clients\\300\\sv_maxclients\\99999999999999999999999\\challenge\\abc123XY"
                                   << true << QByteArray() << QByteArray() << 255 << 255;
    // A sign or trailing letters make a count 0 without refusing the answer. The status answer is
    // stricter and is refused for a bad player count.
    QTest::newRow("counts not numbers") << header + "\\clients\\-1\\sv_maxclients\\12abc\\challenge\\abc123XY" << true
                                        << QByteArray() << QByteArray() << 0 << 0;
    // The parser keeps all 300 bytes; cutting to the field width is left to FillRecord.
    QTest::newRow("overlong name kept whole") << header + "\\hostname\\" + QByteArray(300, 'n') + "\\challenge\\abc123XY"
                                              << true << QByteArray(300, 'n') << QByteArray() << 0 << 0;
}

void TestProtocol::infoResponse()
{
    QFETCH(QByteArray, datagram);
    QFETCH(bool, accepted);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, version);
    QFETCH(int, clients);
    QFETCH(int, maxClients);

    const auto info = ParseInfoResponse(AsBytes(datagram), "abc123XY");
    QCOMPARE(info.has_value(), accepted);
    // The remaining columns have no meaning for a refused row, and info must not be dereferenced
    // when it is empty.
    if (!accepted)
        return;
    QCOMPARE(QByteArray::fromStdString(info->name), name);
    QCOMPARE(QByteArray::fromStdString(info->version), version);
    QCOMPARE(int(info->clients), clients);
    QCOMPARE(int(info->maxClients), maxClients);
}

// The challenge stands last on purpose: any cut shortens or removes it, so no prefix can pass.
// With the challenge first, a prefix could be a valid short answer, as the row with only the
// challenge shows.
void TestProtocol::everyPrefixOfAnInfoResponseIsRejected()
{
    const QByteArray datagram = "\xFF\xFF\xFF\xFFinfoResponse\n\\hostname\\Comet\\clients\\3\\challenge\\abc123XY";
    QVERIFY(ParseInfoResponse(AsBytes(datagram), "abc123XY"));
    for (int length = 0; length < datagram.size(); ++length)
        QVERIFY2(!ParseInfoResponse(AsBytes(datagram.left(length)), "abc123XY"), QByteArray::number(length));
}

void TestProtocol::statusResponse_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("gametype");
    QTest::addColumn<int>("playerCount");
    QTest::addColumn<int>("maxClients");
    QTest::addColumn<QStringList>("players");

    // The player count is left out so that each row can add its own and make it agree or disagree
    // with the player lines.
    const QByteArray details = "\\hostname\\Comet\\gametype\\4\\sv_maxclients\\16\\challenge\\abc123XY";
    const QByteArray two = "\\clients\\2";
    const QByteArray lines = "30 80 \"Ann\"\n-2 999 \"Bo b\"\n";
    const QStringList players{u"30|80|Ann"_s, u"-2|999|Bo b"_s};
    // A refused row has no expected contents, so this fills the other columns with empty values
    // that statusResponse does not read.
    const auto refused = [](const char* name, const QByteArray& datagram) {
        QTest::newRow(name) << datagram << false << QByteArray() << QByteArray() << 0 << 0 << QStringList();
    };

    QTest::newRow("two players") << StatusDatagram(details + two, lines) << true << QByteArray("Comet")
                                 << QByteArray("4") << 2 << 16 << players;
    QTest::newRow("challenge first") << StatusDatagram("\\challenge\\abc123XY\\clients\\2\\hostname\\Comet"
                                                       "\\gametype\\4\\sv_maxclients\\16", lines)
                                     << true << QByteArray("Comet") << QByteArray("4") << 2 << 16 << players;
    QTest::newRow("no players") << StatusDatagram(details + "\\clients\\0", "") << true << QByteArray("Comet")
                                << QByteArray("4") << 0 << 16 << QStringList();
    // Only the count and the challenge are required. The missing texts come back empty, the
    // missing maximum is 0, and a player may have an empty name.
    QTest::newRow("only the keys it must have")
        << StatusDatagram("\\clients\\1\\challenge\\abc123XY", "0 0 \"\"\n") << true << QByteArray()
        << QByteArray() << 1 << 0 << QStringList{u"0|0|"_s};
    // The name runs from the first quote to the last one on the line, so inner quotes and blanks
    // belong to it.
    QTest::newRow("quotes and blanks inside a name")
        << StatusDatagram(details + "\\clients\\1", "5 7 \"a \"b\" c\"\n") << true << QByteArray("Comet")
        << QByteArray("4") << 1 << 16 << QStringList{u"5|7|a \"b\" c"_s};
    // The literal is split before evil because its e is a hex digit and would be taken into the
    // escape \xAE. The three bytes E2 80 AE are U+202E in UTF-8.
    QTest::newRow("control and direction characters kept for the window to show")
        << StatusDatagram(details + "\\clients\\1", "1 2 \"\x1b[31m\xE2\x80\xAE" "evil\"\n") << true
        << QByteArray("Comet") << QByteArray("4") << 1 << 16 << QStringList{u"1|2|\x1b[31m\u202eevil"_s};
    // The length 17 counts the NUL and the line feed. The line is still checked up to its closing
    // quote, but the name ends before the NUL.
    QTest::newRow("a name cut at its NUL")
        << StatusDatagram(details + "\\clients\\1", QByteArray("1 2 \"Ann\0Forged\"\n", 17)) << true
        << QByteArray("Comet") << QByteArray("4") << 1 << 16 << QStringList{u"1|2|Ann"_s};
    // Texts are kept to 63 bytes. The host name has 62 letters and a two-byte character, 64 bytes
    // in all; cutting at 63 would split the character, so 62 remain.
    QTest::newRow("long texts cut at a character")
        << StatusDatagram("\\hostname\\" + QByteArray(62, 'h') + "\xC3\xA9\\gametype\\" + QByteArray(70, 'g')
                              + "\\clients\\1\\challenge\\abc123XY",
                          "1 2 \"" + QByteArray(300, 'p') + "\"\n")
        << true << QByteArray(62, 'h') << QByteArray(63, 'g') << 1 << 0
        << QStringList{u"1|2|"_s + QString(63, u'p')};
    // Only the maximum is held to 255. The player count is not, as the test with ten thousand
    // players shows.
    QTest::newRow("counts capped") << StatusDatagram("\\clients\\0\\sv_maxclients\\300\\challenge\\abc123XY", "")
                                   << true << QByteArray() << QByteArray() << 0 << 255 << QStringList();

    refused("wrong challenge", StatusDatagram("\\hostname\\Comet\\clients\\2\\challenge\\abc123XZ", lines));
    refused("no challenge", StatusDatagram("\\hostname\\Comet\\clients\\2", lines));
    refused("no count", StatusDatagram(details, lines));
    refused("count not a number", StatusDatagram(details + "\\clients\\2x", lines));
    refused("negative count", StatusDatagram(details + "\\clients\\-2", lines));
    // The count and the number of player lines must agree exactly, so this row and the next miss
    // by one on either side.
    refused("more players than the count", StatusDatagram(details + "\\clients\\1", lines));
    refused("fewer players than the count", StatusDatagram(details + "\\clients\\3", lines));
    refused("info answer", "\xFF\xFF\xFF\xFFinfoResponse\n" + details + two + '\n' + lines);
    refused("no line feed after the header", "\xFF\xFF\xFF\xFFstatusResponse" + details + two + '\n' + lines);
    refused("no line feed after the info", kStatusHeader + details + two);
    // Removes the last line feed. The line looks whole, but without its ending it cannot be told
    // from one that was cut on the way.
    refused("last line without its line feed", StatusDatagram(details + two, lines.chopped(1)));
    refused("empty line among the players", StatusDatagram(details + two, "30 80 \"Ann\"\n\n-2 999 \"Bo b\"\n"));
    refused("name without quotes", StatusDatagram(details + "\\clients\\1", "30 80 Ann\n"));
    refused("name without its closing quote", StatusDatagram(details + "\\clients\\1", "30 80 \"Ann\n"));
    refused("something after the name", StatusDatagram(details + "\\clients\\1", "30 80 \"Ann\" x\n"));
    refused("score not a number", StatusDatagram(details + "\\clients\\1", "3x 80 \"Ann\"\n"));
    refused("score with a plus", StatusDatagram(details + "\\clients\\1", "+3 80 \"Ann\"\n"));
    refused("score beyond an int", StatusDatagram(details + "\\clients\\1", "99999999999 80 \"Ann\"\n"));
    refused("negative ping", StatusDatagram(details + "\\clients\\1", "30 -1 \"Ann\"\n"));
    refused("no ping", StatusDatagram(details + "\\clients\\1", "30 \"Ann\"\n"));
    refused("two blanks", StatusDatagram(details + "\\clients\\1", "30  80 \"Ann\"\n"));
    // The carriage return stands after the closing quote, where nothing but the line feed may
    // follow.
    refused("carriage return before the line feed", StatusDatagram(details + "\\clients\\1", "30 80 \"Ann\"\r\n"));
}

void TestProtocol::statusResponse()
{
    QFETCH(QByteArray, datagram);
    QFETCH(bool, accepted);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, gametype);
    QFETCH(int, playerCount);
    QFETCH(int, maxClients);
    QFETCH(QStringList, players);

    const auto status = ParseStatusResponse(AsBytes(datagram), "abc123XY");
    QCOMPARE(status.has_value(), accepted);
    if (!accepted)
        return;
    QCOMPARE(QByteArray::fromStdString(status->name), name);
    QCOMPARE(QByteArray::fromStdString(status->gametype), gametype);
    QCOMPARE(int(status->playerCount), playerCount);
    QCOMPARE(int(status->maxClients), maxClients);
    QCOMPARE(PlayerTexts(status->players), players);
}

// A cut inside the info loses the line feed that ends it. A later cut leaves an unfinished line or
// fewer than the two players announced, so no prefix is accepted. The count of 2 is what catches
// cuts that fall exactly between lines.
void TestProtocol::everyPrefixOfAStatusResponseIsRejected()
{
    const QByteArray datagram =
        StatusDatagram("\\hostname\\Comet\\clients\\2\\challenge\\abc123XY", "30 80 \"Ann\"\n-2 999 \"Bob\"\n");
    QVERIFY(ParseStatusResponse(AsBytes(datagram), "abc123XY"));
    for (int length = 0; length < datagram.size(); ++length)
        QVERIFY2(!ParseStatusResponse(AsBytes(datagram.left(length)), "abc123XY"), QByteArray::number(length));
}

// All lines must be checked and counted even though few are stored, because an answer is refused
// when its count and lines disagree.
void TestProtocol::tenThousandPlayersAreCountedAndFewKept()
{
    QByteArray lines;
    // The score is the line's position, which lets the checks below tell that the kept players are
    // the first ones and in order.
    for (int i = 0; i < 10000; ++i)
        lines += QByteArray::number(i) + " 1 \"p\"\n";
    const auto status =
        ParseStatusResponse(AsBytes(StatusDatagram("\\clients\\10000\\challenge\\abc123XY", lines)), "abc123XY");
    QVERIFY(status);
    QCOMPARE(status->playerCount, std::size_t(10000));
    QCOMPARE(status->players.size(), kMaxStatusPlayers);
    QCOMPARE(status->players.front().score, 0);
    QCOMPARE(status->players.back().score, int(kMaxStatusPlayers) - 1);
}

// The limits 31 and 15 are the room for text in the name and version fields of a record, 32 and 16
// bytes with one kept for the NUL. The result is the largest length within the limit that does not
// split a well-formed character.
void TestProtocol::utf8Prefix_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("length");

    QTest::newRow("shorter ascii") << QByteArray("Comet") << 31 << 5;
    QTest::newRow("exact ascii") << QByteArray(31, 'a') << 31 << 31;
    QTest::newRow("longer ascii") << QByteArray(40, 'a') << 31 << 31;
    // Bytes 31 and 32 form one character. It would end past the limit of 31, so the cut moves back
    // to 30; the next row has one letter less and fits exactly.
    QTest::newRow("two-byte character split") << QByteArray(30, 'a') + "\xC3\xA9" << 31 << 30;
    QTest::newRow("two-byte character fits") << QByteArray(29, 'a') + "\xC3\xA9" << 31 << 31;
    QTest::newRow("three-byte character split") << QByteArray(13, 'a') + "\xE2\x82\xAC" << 15 << 13;
    QTest::newRow("four-byte character split") << QByteArray(12, 'a') + "\xF0\x9F\x9A\x80" << 15 << 12;
    QTest::newRow("four-byte character fits") << QByteArray(11, 'a') + "\xF0\x9F\x9A\x80" << 15 << 15;
    QTest::newRow("stray continuation bytes count alone") << QByteArray(40, '\x80') << 31 << 31;
    // The b cannot continue the sequence, so E2 counts as a single byte and the cut falls at 31.
    // The literal is split because b and c are hex digits.
    QTest::newRow("lead byte without continuation") << QByteArray(30, 'a') + "\xE2" + "bc" << 31 << 31;
    // A sequence cut off by the end of the text is not removed: all four bytes fit and all are
    // counted.
    QTest::newRow("sequence cut by the end") << QByteArray("ab\xE2\x82") << 31 << 4;
    QTest::newRow("zero limit") << QByteArray("abc") << 0 << 0;
    // Ill-formed sequences count byte by byte, so the cut may fall inside them.
    QTest::newRow("overlong two-byte form") << QByteArray(30, 'a') + "\xC0\x80" << 31 << 31;
    QTest::newRow("overlong three-byte form") << QByteArray(13, 'a') + "\xE0\x80\x80" << 15 << 15;
    QTest::newRow("overlong four-byte form") << QByteArray(12, 'a') + "\xF0\x80\x80\x80" << 15 << 15;
    QTest::newRow("surrogate") << QByteArray(13, 'a') + "\xED\xA0\x80" << 15 << 15;
    QTest::newRow("beyond U+10FFFF") << QByteArray(12, 'a') + "\xF4\x90\x80\x80" << 15 << 15;
    QTest::newRow("lead byte beyond F4") << QByteArray(12, 'a') + "\xF5\x80\x80\x80" << 15 << 15;
    // These last three rows sit just inside the limits that the ill-formed rows cross: E0 A0
    // against E0 80, ED 9F against ED A0, and F4 8F against F4 90. Being well formed, the
    // characters are dropped whole instead of being cut.
    QTest::newRow("smallest three-byte form whole") << QByteArray(13, 'a') + "\xE0\xA0\x80" << 15 << 13;
    QTest::newRow("last before the surrogates whole") << QByteArray(13, 'a') + "\xED\x9F\xBF" << 15 << 13;
    QTest::newRow("U+10FFFF whole") << QByteArray(12, 'a') + "\xF4\x8F\xBF\xBF" << 15 << 12;
}

void TestProtocol::utf8Prefix()
{
    QFETCH(QByteArray, text);
    QFETCH(int, limit);
    QFETCH(int, length);
    QCOMPARE(int(Utf8PrefixLength(text.toStdString(), std::size_t(limit))), length);
}

void TestProtocol::fillRecordKeepsUnwrittenBytes_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QByteArray>("writtenName");
    QTest::addColumn<QByteArray>("writtenVersion");
    QTest::addColumn<uint>("roundTrip");

    // The round trip 0x1234 has two different bytes, so storing them in the wrong order would be
    // noticed.
    QTest::newRow("short texts") << QByteArray("Comet") << QByteArray("3.17.40") << QByteArray("Comet")
                                 << QByteArray("3.17.40") << 0x1234u;
    QTest::newRow("empty texts") << QByteArray() << QByteArray() << QByteArray() << QByteArray() << 0u;
    // The texts shrink to 31 and 15 bytes to leave room for the NUL, and 70000 does not fit in two
    // bytes, so 65535 is expected.
    QTest::newRow("overlong texts cut") << QByteArray(300, 'n') << QByteArray(40, 'v') << QByteArray(31, 'n')
                                        << QByteArray(15, 'v') << 70000u;
    QTest::newRow("cut before a character") << QByteArray(30, 'n') + "\xC3\xA9" << QByteArray(14, 'v') + "\xE2\x82\xAC"
                                            << QByteArray(30, 'n') << QByteArray(14, 'v') << 65535u;
    // The literal is split after \0 because the digits would otherwise join the octal escape. The
    // explicit lengths carry the bytes behind the NUL, which must not reach the record.
    QTest::newRow("texts stop at a NUL") << QByteArray("Co\0met", 6) << QByteArray("3.\0" "17", 5) << QByteArray("Co")
                                         << QByteArray("3.") << 1u;
}

void TestProtocol::fillRecordKeepsUnwrittenBytes()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, version);
    QFETCH(QByteArray, writtenName);
    QFETCH(QByteArray, writtenVersion);
    QFETCH(uint, roundTrip);

    ServerEntry record;
    // Fills the record with a byte that none of the tests' texts contain, so bytes that FillRecord
    // leaves alone can be told from those it writes.
    std::memset(&record, 0xA5, sizeof record);
    const ServerInfo info{name.toStdString(), version.toStdString(), 7, 250};
    // The address is one number with its first byte on top: 0x7F00005C is 127.0.0.92.
    FillRecord(record, Endpoint{0x7F00005C, 23600}, info, roundTrip);

    // Checks a field in three parts: the text, the NUL behind it, and the rest of the field still
    // holding the fill byte. A failing QCOMPARE returns from the lambda only, so the later fields
    // are checked as well.
    const auto expectField = [](const char* field, int width, const QByteArray& text) {
        QCOMPARE(QByteArray(field, text.size()), text);
        QCOMPARE(field[text.size()], '\0');
        for (int i = text.size() + 1; i < width; ++i)
            QCOMPARE(static_cast<unsigned char>(field[i]), 0xA5);
    };
    expectField(record.Address, 16, "127.0.0.92");
    expectField(record.Port, 6, "23600");
    expectField(record.Name, 32, writtenName);
    expectField(record.Version, 16, writtenVersion);
    const uint cappedTrip = std::min(roundTrip, 0xFFFFu);
    QCOMPARE(int(record.Extra[0]), 7);
    // The value 250 is above 127, so it would come back negative if the byte were read as signed.
    QCOMPARE(int(record.Extra[1]), 250);
    // The round trip is stored low byte first: 0x1234 gives 0x34 in Extra[2] and 0x12 in Extra[3].
    // The shift binds before the or.
    QCOMPARE(uint(record.Extra[2] | record.Extra[3] << 8), cappedTrip);
}

// Valid datagrams with bytes flipped, cut, repeated or appended, and plain
// noise, fed to every parser; whatever is accepted is written into a record
// that lies between guard bytes, which must stay as they were. Under the
// sanitizer build any read or write out of bounds ends the test.
void TestProtocol::malformedDatagramsNeverWritePastARecord()
{
    // One well-formed datagram for each kind of answer, taken in turn by the rounds. Starting from
    // these lets small changes get past the header checks and deep into the parsers.
    const QByteArray valid[] = {
        kListHeader + Record(127, 0, 0, 1, 23600) + Record(69, 79, 84, 1, 0x5C2F) + kEndMark,
        "\xFF\xFF\xFF\xFFinfoResponse\n\\hostname\\" + QByteArray(40, 'n')
            + "\\version\\3.17.40\\clients\\3\\sv_maxclients\\16\\challenge\\abc123XY",
        StatusDatagram("\\hostname\\Comet\\clients\\2\\challenge\\abc123XY", "30 80 \"Ann\"\n-2 999 \"Bob\"\n"),
    };
    // The guards lie directly around the record, so a write slightly past either end changes one
    // of them even in a build without sanitizers.
    struct Guarded {
        std::array<unsigned char, 32> before;
        ServerEntry record;
        std::array<unsigned char, 32> after;
    };
    // A fixed seed makes the same build repeat the same rounds, so a failure can be run again.
    std::mt19937 random(20261218);
    for (int round = 0; round < 20000; ++round) {
        QByteArray datagram = valid[round % std::size(valid)];
        switch (random() % 4) {
        case 0:
            // Overwrites one to eight bytes. A position may be hit twice and a new byte may equal
            // the old one, so a datagram can also stay valid.
            for (int flips = 1 + random() % 8; flips > 0; --flips)
                datagram[random() % datagram.size()] = char(random());
            break;
        case 1:
            // The new length is always less than the old one and may be 0, so the parsers meet
            // empty input too.
            datagram.truncate(random() % datagram.size());
            break;
        case 2:
            // Appends a copy of the datagram's own tail, which brings repeated records, keys or
            // lines, and bytes behind the end mark.
            datagram += datagram.mid(random() % datagram.size());
            break;
        default:
            // Plain noise of 0 to 1499 bytes. Growing leaves the new bytes uninitialised, so the
            // loop below must write every one.
            datagram.resize(random() % 1500);
            for (char& byte : datagram)
                byte = char(random());
        }

        ServerListCollector collector;
        // The outcome is ignored: damaged lists may be accepted or refused, and only the walk over
        // them matters here.
        collector.Add(AsBytes(datagram));
        if (const auto status = ParseStatusResponse(AsBytes(datagram), "abc123XY")) {
            // The number of stored players may exceed neither the count in the answer nor the
            // limit on how many are kept.
            QVERIFY(status->players.size() <= std::min(status->playerCount, kMaxStatusPlayers));
            QVERIFY(status->name.size() <= kMaxStatusTextBytes);
        }
        const auto info = ParseInfoResponse(AsBytes(datagram), "abc123XY");
        // Only an accepted answer yields the texts and counts that FillRecord needs.
        if (!info)
            continue;
        Guarded guarded;
        std::memset(&guarded, 0x5A, sizeof guarded);
        // The address, port and round trip are random too, so the longest address texts and round
        // trips above 65535 are written as well.
        FillRecord(guarded.record, Endpoint{std::uint32_t(random()), std::uint16_t(random())}, *info, random());
        for (unsigned char byte : guarded.before)
            QCOMPARE(int(byte), 0x5A);
        for (unsigned char byte : guarded.after)
            QCOMPARE(int(byte), 0x5A);
    }
}

// The tests need no event loop or application object, so this main function creates none. The
// class is declared in this source file, so its moc code has to be included below it.
QTEST_APPLESS_MAIN(TestProtocol)
#include "tst_protocol.moc"
