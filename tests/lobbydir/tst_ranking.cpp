// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The order in which answered servers fill the records, from tables of
// servers that differ in one field at a time.
#include "lobbydir/ranking.h"

#include <QtTest>

using namespace lobbydir;

// Checks RankOrder, which takes a list of servers and gives back their indices, best first. Qt
// Test calls order_data() first to build the table, then runs order() once for each row. A row
// holds the servers as they came in and the indices expected back, so QList{1, 0} means the second
// server has moved ahead of the first. Together the rows fix four groups, pinned, playing, empty
// and full, with the shorter round trip first inside a group and the incoming order kept on a tie.
Q_DECLARE_METATYPE(std::vector<lobbydir::RankedServer>)

namespace {

RankedServer Server(int players, int maxPlayers, std::uint32_t roundTripMs, bool pinned = false)
{
    return {.pinned = pinned, .players = players, .maxPlayers = maxPlayers, .roundTripMs = roundTripMs};
}

constexpr bool kPinned = true;

}  // namespace

class TestRanking : public QObject {
    Q_OBJECT

private slots:
    void order_data();
    void order();
};

void TestRanking::order_data()
{
    // The column names and types must match the QFETCH calls in order(), or the fetch fails when
    // the test runs.
    QTest::addColumn<std::vector<RankedServer>>("servers");
    QTest::addColumn<QList<int>>("order");

    // The yardstick for most rows: some players, free slots and a middling 50 ms, so a rival can
    // be made nearer or farther.
    const RankedServer playing = Server(4, 16, 50);
    QTest::newRow("alike keep their order") << std::vector{playing, playing} << QList{0, 1};
    QTest::newRow("three alike keep their order") << std::vector{playing, playing, playing} << QList{0, 1, 2};

    QTest::newRow("nearer second comes first") << std::vector{playing, Server(4, 16, 20)} << QList{1, 0};
    QTest::newRow("nearer first stays first") << std::vector{Server(4, 16, 20), playing} << QList{0, 1};

    // The pinned server is 280 ms slower, so round trip alone would give the opposite order.
    QTest::newRow("pinned second before a nearer one") << std::vector{Server(4, 16, 20), Server(4, 16, 300, kPinned)}
                                                       << QList{1, 0};
    QTest::newRow("pinned first before a nearer one") << std::vector{Server(4, 16, 300, kPinned), Server(4, 16, 20)}
                                                      << QList{0, 1};
    QTest::newRow("pinned and full before playing") << std::vector{Server(4, 16, 20), Server(16, 16, 300, kPinned)}
                                                    << QList{1, 0};
    QTest::newRow("pinned and empty before playing") << std::vector{Server(4, 16, 20), Server(0, 16, 300, kPinned)}
                                                     << QList{1, 0};
    QTest::newRow("pinned ones by round trip")
        << std::vector{Server(4, 16, 300, kPinned), Server(4, 16, 20, kPinned)} << QList{1, 0};

    QTest::newRow("playing before a nearer empty one") << std::vector{Server(0, 16, 10), playing} << QList{1, 0};
    QTest::newRow("one player is playing") << std::vector{Server(0, 16, 10), Server(1, 16, 50)} << QList{1, 0};
    QTest::newRow("playing before a nearer full one") << std::vector{Server(16, 16, 10), playing} << QList{1, 0};
    // 15 of 16 still counts as playing, so the limit lies exactly at players equal to the maximum.
    QTest::newRow("one free slot is playing") << std::vector{Server(16, 16, 10), Server(15, 16, 50)} << QList{1, 0};
    QTest::newRow("empty before a nearer full one") << std::vector{Server(16, 16, 10), Server(0, 16, 50)}
                                                    << QList{1, 0};
    QTest::newRow("empty ones by round trip") << std::vector{Server(0, 16, 50), Server(0, 16, 10)} << QList{1, 0};
    QTest::newRow("full ones by round trip") << std::vector{Server(16, 16, 50), Server(16, 16, 10)} << QList{1, 0};

    QTest::newRow("a smaller maximum makes it full") << std::vector{Server(4, 4, 10), playing} << QList{1, 0};
    QTest::newRow("more players than the maximum is full") << std::vector{Server(17, 16, 10), playing}
                                                           << QList{1, 0};
    // A maximum of 0 means no limit here. Comparing 4 with 0 alone would call the server full and
    // put it last despite its 10 ms.
    QTest::newRow("no maximum is never full") << std::vector{Server(4, 0, 10), playing} << QList{0, 1};
    QTest::newRow("no maximum and no players is empty") << std::vector{Server(0, 0, 10), playing} << QList{1, 0};

    // Pinned 3 leads although it is full. Playing follows with 5 and 7, tied at 30 ms, then 2 at
    // 90. Empty gives 4 at 20 ms and 1 at 40, and full gives 6 at 2 ms and 0 at 5.
    QTest::newRow("every group at once")
        << std::vector{Server(16, 16, 5), Server(0, 8, 40), Server(3, 8, 90), Server(8, 8, 1, kPinned),
                       Server(0, 8, 20), Server(2, 8, 30), Server(9, 8, 2), Server(1, 8, 30)}
        << QList{3, 5, 7, 2, 4, 1, 6, 0};
    QTest::newRow("none") << std::vector<RankedServer>{} << QList<int>{};
}

void TestRanking::order()
{
    QFETCH(std::vector<RankedServer>, servers);
    QFETCH(QList<int>, order);

    QList<int> ranked;
    // The indices are narrowed to int to match the type of the expected column, which QCOMPARE
    // needs.
    for (const std::size_t index : RankOrder(servers))
        ranked << int(index);
    QCOMPARE(ranked, order);
}

QTEST_APPLESS_MAIN(TestRanking)
#include "tst_ranking.moc"
