// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The running emulator over loopback: the players its servers name to
// getstatus, a hostile form of that answer, and the commands that fill a
// server and free a slot on it, seen in the servers' answers.
#include "lobbydir/protocol.h"
#include "tests/lobbydir/scripted_peers.h"
#include "tests/support/testkit.h"

#include <QtTest>

#include <arpa/inet.h>

using namespace testkit;
using namespace Qt::StringLiterals;
using scripted::Peer;

namespace {

// Each Receive call in askServer gets this limit afresh, so a skipped datagram starts the wait
// again; it does not bound the whole exchange.
constexpr auto kAnswerTimeout = std::chrono::seconds(10);
// The same text goes into the query and into the parser, which compares it with what the server
// sent back.
constexpr std::string_view kChallenge = "abc123XY";

lobbydir::Bytes AsBytes(const QByteArray &bytes)
{
    return {reinterpret_cast<const std::uint8_t *>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
}

// Pieces that are missing or not a number leave address or port at 0, because value() gives an
// empty string and toUShort() gives 0.
lobbydir::Endpoint EndpointOf(const MasterEmulator &emulator, const QString &name)
{
    const QStringList parts = emulator.joinTarget(name).split(u':');
    in_addr address{};
    ::inet_pton(AF_INET, parts.value(0).toLatin1().constData(), &address);
    return {ntohl(address.s_addr), parts.value(1).toUShort()};
}

// The first answer of the server that the parser takes, waiting for the
// server and no longer; nothing when it stops answering.
template <typename Parse>
auto askServer(const lobbydir::Endpoint &server, const QByteArray &query, Parse parse)
    -> decltype(parse(QByteArray()))
{
    Peer peer;
    peer.Send(server, query);
    while (const auto message = peer.Receive(kAnswerTimeout)) {
        // The socket may hold datagrams from other senders; they must not count as this server's
        // answer.
        if (!(message->from == server))
            continue;
        // An answer the parser refuses does not end the loop, so a good one sent after it is still
        // found.
        if (auto parsed = parse(message->bytes))
            return parsed;
    }
    return std::nullopt;
}

std::optional<lobbydir::ServerStatus> askStatus(const lobbydir::Endpoint &server)
{
    return askServer(server, QByteArray::fromStdString(lobbydir::BuildStatusQuery(kChallenge)),
                     [](const QByteArray &bytes) { return lobbydir::ParseStatusResponse(AsBytes(bytes), kChallenge); });
}

std::optional<lobbydir::ServerInfo> askInfo(const lobbydir::Endpoint &server)
{
    return askServer(server, QByteArray::fromStdString(lobbydir::BuildInfoQuery(kChallenge)),
                     [](const QByteArray &bytes) { return lobbydir::ParseInfoResponse(AsBytes(bytes), kChallenge); });
}

// The name is filled in last, so a percent sign in it cannot be taken for a place marker by a
// later arg().
QStringList playerTexts(const lobbydir::ServerStatus &status)
{
    QStringList texts;
    for (const lobbydir::StatusPlayer &player : status.players)
        texts << u"%1 %2 %3"_s.arg(player.score).arg(player.ping).arg(QString::fromStdString(player.name));
    return texts;
}

} // namespace

// All the tests share one emulator, started once in initTestCase, and Qt Test runs them in the
// order declared here. The last one leaves Comet with a single player, so a test that expects both
// of its named players has to be declared before it.
class EmuCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void statusNamesThePlayers();
    void hostileNamesReachTheClient();
    void serverFillsAndFreesASlotOnCommand();

private:
    MasterEmulator emulator;
};

void EmuCommandsTest::initTestCase()
{
    // The two listed players take slots even though the text says 0/3, so only the 3 matters for
    // Comet. Just the first two colons part a player's text: "-2:999:Bo:b" is score -2, ping 999,
    // name "Bo:b".
    const QList<EmulatedServer> servers{
        {.name = u"Comet"_s, .version = u"3.17.40"_s, .players = u"0/3"_s,
         .playerList = {u"30:80:Ann"_s, u"-2:999:Bo:b"_s}},
        {.name = u"Masked"_s, .version = u"3.17.40"_s, .players = {}, .playerList = {},
         .statusForm = u"hostile-names"_s},
    };
    QVERIFY2(emulator.start(servers), qPrintable(emulator.failure()));
}

void EmuCommandsTest::statusNamesThePlayers()
{
    const auto status = askStatus(EndpointOf(emulator, u"Comet"_s));
    QVERIFY(status);
    QCOMPARE(QString::fromStdString(status->name), u"Comet"_s);
    QCOMPARE(int(status->maxClients), 3);
    QCOMPARE(playerTexts(*status), (QStringList{u"30 80 Ann"_s, u"-2 999 Bo:b"_s}));
}

void EmuCommandsTest::hostileNamesReachTheClient()
{
    const auto status = askStatus(EndpointOf(emulator, u"Masked"_s));
    QVERIFY(status);
    QCOMPARE(status->playerCount, std::size_t(6));
    // The override character that turns the text direction arrives unchanged, so neither emulator
    // nor parser strips it and whoever shows the name has to deal with it.
    QCOMPARE(QString::fromStdString(status->players[1].name), u"\u202e04.71.3"_s);
}

void EmuCommandsTest::serverFillsAndFreesASlotOnCommand()
{
    const lobbydir::Endpoint comet = EndpointOf(emulator, u"Comet"_s);
    QCOMPARE(emulator.fillServer(u"Comet"_s), u"3/3"_s);
    const auto full = askInfo(comet);
    QVERIFY(full);
    QCOMPARE(int(full->clients), 3);
    const auto crowded = askStatus(comet);
    QVERIFY(crowded);
    // The added player is named after its slot: two were taken, so the third is Player3.
    QCOMPARE(playerTexts(*crowded), (QStringList{u"30 80 Ann"_s, u"-2 999 Bo:b"_s, u"0 50 Player3"_s}));

    QCOMPARE(emulator.freeSlot(u"Comet"_s), u"2/3"_s);
    const auto freed = askInfo(comet);
    QVERIFY(freed);
    QCOMPARE(int(freed->clients), 2);
    // The first call removed Player3; this one takes Bo:b, since players leave from the end of the
    // list.
    QCOMPARE(emulator.freeSlot(u"Comet"_s), u"1/3"_s);
    QCOMPARE(playerTexts(*askStatus(comet)), QStringList{u"30 80 Ann"_s});
}

QTEST_GUILESS_MAIN(EmuCommandsTest)
#include "tst_emu_commands.moc"
