// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The text of a server record's field, what a result of GetServerList
// becomes (rows and status text), the report beside it, the details a row
// tells, and the row of a join target.
#include "browser/fieldtext.h"
#include "browser/jointarget.h"
#include "browser/refreshoutcome.h"
#include "browser/refreshreport.h"
#include "browser/serverdetails.h"

#include <QTest>

#include <cstring>
#include <limits>

using namespace Qt::StringLiterals;

class BrowserRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void fieldTextOfRecordBytes_data();
    void fieldTextOfRecordBytes();
    void refreshOutcomeOfResult_data();
    void refreshOutcomeOfResult();
    void reportBesideTheStatus_data();
    void reportBesideTheStatus();
    void serverDetails_data();
    void serverDetails();
    void richResultWritesWhatGetServerListWrites();
    void recordOfJoinTarget_data();
    void recordOfJoinTarget();
};

namespace {

template <std::size_t Width>
void setField(char (&field)[Width], const char *text)
{
    std::strncpy(field, text, Width);
}

ServerEntry recordAt(const char *address, const char *port)
{
    ServerEntry record{};
    setField(record.Address, address);
    setField(record.Port, port);
    return record;
}

} // namespace

void BrowserRulesTest::fieldTextOfRecordBytes_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("text");

    using namespace Qt::StringLiterals;
    QTest::newRow("text then NUL") << "10.0.0.5\0\0\0\0\0\0\0\0"_ba << u"10.0.0.5"_s;
    QTest::newRow("no NUL: every byte") << "Ridge Run Arena!"_ba << u"Ridge Run Arena!"_s;
    QTest::newRow("NUL first") << "\0leftover"_ba << QString();
    QTest::newRow("leftovers behind the NUL") << "Ash\0Leftover Name"_ba << u"Ash"_s;
    QTest::newRow("all NUL") << QByteArray(16, '\0') << QString();
    QTest::newRow("UTF-8") << "Caf\xc3\xa9 \xe2\x98\x85\0"_ba << u"Café ★"_s;
    QTest::newRow("invalid UTF-8 read as Windows-1252") << "Caf\xe9\0"_ba << u"Café"_s;
    QTest::newRow("one bad byte among UTF-8") << "Caf\xc3\xa9 \x93\x41\x63\x65\x94 \x80\0"_ba
                                              << u"Café \u201cAce\u201d €"_s;
    QTest::newRow("sequence cut at the field end") << "ab\xe2\x98"_ba << u"ab\u00e2\u02dc"_s;
    QTest::newRow("colour escape") << "\x1b[31mRed Base\0"_ba << u"\u241b[31mRed Base"_s;
    QTest::newRow("bell and line feed") << "Ding\a\nDong\0"_ba << u"Ding\u2407\u240aDong"_s;
    QTest::newRow("DEL") << "1.0\x7f\0"_ba << u"1.0\u2421"_s;
    QTest::newRow("C1 control in UTF-8") << "a\xc2\x9b" "31m\0"_ba << u"a\ufffd31m"_s;
    QTest::newRow("Windows-1252 byte without a character") << "a\x81\0"_ba << u"a\ufffd"_s;
}

void BrowserRulesTest::fieldTextOfRecordBytes()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, text);
    QCOMPARE(fieldText(field.constData(), static_cast<std::size_t>(field.size())), text);
}

void BrowserRulesTest::refreshOutcomeOfResult_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<QString>("statusText");

    const QString unable = QStringLiteral("Unable to connect to the Master Server.");
    QTest::newRow("no servers") << 0 << 0 << QStringLiteral("Number of servers:  0");
    QTest::newRow("three servers") << 3 << 3 << QStringLiteral("Number of servers:  3");
    QTest::newRow("sixteen servers") << 16 << 16 << QStringLiteral("Number of servers:  16");
    QTest::newRow("above sixteen: rows stop at the last record")
        << 17 << 16 << QStringLiteral("Number of servers:  17");
    QTest::newRow("largest result") << std::numeric_limits<std::int32_t>::max() << 16
                                    << QStringLiteral("Number of servers:  2147483647");
    QTest::newRow("minus one") << -1 << 0 << unable;
    QTest::newRow("timeout code") << -3 << 0 << unable;
    QTest::newRow("most negative") << std::numeric_limits<std::int32_t>::min() << 0 << unable;
}

void BrowserRulesTest::refreshOutcomeOfResult()
{
    QFETCH(int, result);
    QFETCH(int, rowCount);
    QFETCH(QString, statusText);
    const RefreshOutcome outcome = refreshOutcome(result);
    QCOMPARE(outcome.rowCount, rowCount);
    QCOMPARE(outcome.statusText, statusText);
}

void BrowserRulesTest::reportBesideTheStatus_data()
{
    QTest::addColumn<RefreshFacts>("facts");
    QTest::addColumn<QString>("report");

    const QString a = u"a.example:28910"_s;
    const QString b = u"[::1]:27950"_s;
    const QString silent = u"The master server did not answer in time."_s;
    const QString refused = u"The master server refused the query."_s;
    const QDateTime taken(QDate(2026, 12, 18), QTime(21, 5, 9), Qt::LocalTime);

    QTest::newRow("one master gave its list") << RefreshFacts{.masters = {{.master = a}}}
                                              << u"Master server: a.example:28910"_s;
    QTest::newRow("one master failed") << RefreshFacts{.masters = {{.master = a, .failure = silent}}}
                                       << u"Master server: a.example:28910\n"_s + silent;
    QTest::newRow("two masters gave their lists") << RefreshFacts{.masters = {{.master = a}, {.master = b}}}
                                                  << u"Master servers: a.example:28910, [::1]:27950"_s;
    QTest::newRow("the second of two failed")
        << RefreshFacts{.masters = {{.master = a}, {.master = b, .failure = refused}}}
        << u"Master servers: a.example:28910, [::1]:27950\n[::1]:27950: "_s + refused;
    QTest::newRow("the first of two failed")
        << RefreshFacts{.masters = {{.master = a, .failure = silent}, {.master = b}}}
        << u"Master servers: a.example:28910, [::1]:27950\na.example:28910: "_s + silent;
    QTest::newRow("servers left unasked") << RefreshFacts{.masters = {{.master = a}}, .unasked = 12}
                                          << u"Master server: a.example:28910\n12 listed servers were not asked."_s;
    QTest::newRow("rows from the last list")
        << RefreshFacts{.masters = {{.master = a, .failure = silent}, {.master = b, .failure = refused}},
                        .lastList = LastListRefresh{.taken = taken, .asked = 5, .answered = 3}}
        << u"Master servers: a.example:28910, [::1]:27950\n"
           "a.example:28910: The master server did not answer in time.\n"
           "[::1]:27950: The master server refused the query.\n"
           "Every master failed: the rows come from the last list, taken 2026-12-18 21:05, "
           "whose servers were asked directly (3 of 5 answered)."_s;
    QTest::newRow("no server of the last list answered")
        << RefreshFacts{.masters = {{.master = a, .failure = silent}},
                        .lastList = LastListRefresh{.taken = taken, .asked = 5, .answered = 0}}
        << u"Master server: a.example:28910\n"_s + silent
               + u"\nNone of the 5 servers of the last list, taken 2026-12-18 21:05, answered when asked directly."_s;
}

void BrowserRulesTest::reportBesideTheStatus()
{
    QFETCH(RefreshFacts, facts);
    QFETCH(QString, report);
    QCOMPARE(refreshReportText(facts), report);
}

void BrowserRulesTest::serverDetails_data()
{
    QTest::addColumn<ServerDetails>("details");
    QTest::addColumn<QString>("text");

    const ServerDetails open{.players = 3, .maxPlayers = 8, .map = u"Ridge Run"_s, .gameType = u"ctf"_s,
                             .roundTripMs = 42};
    QTest::newRow("room left") << open << u"Players: 3/8\nMap: Ridge Run\nGame type: ctf\nRound trip: 42 ms"_s;
    ServerDetails full = open;
    full.players = 8;
    QTest::newRow("full") << full << u"Players: 8/8 (full)\nMap: Ridge Run\nGame type: ctf\nRound trip: 42 ms"_s;
    ServerDetails overfull = open;
    overfull.players = 9;
    QTest::newRow("beyond the maximum") << overfull
                                        << u"Players: 9/8 (full)\nMap: Ridge Run\nGame type: ctf\nRound trip: 42 ms"_s;
    ServerDetails noMaximum = open;
    noMaximum.maxPlayers = 0;
    QTest::newRow("no maximum given") << noMaximum
                                      << u"Players: 3\nMap: Ridge Run\nGame type: ctf\nRound trip: 42 ms"_s;
    ServerDetails noMap = open;
    noMap.map.clear();
    QTest::newRow("no map") << noMap << u"Players: 3/8\nGame type: ctf\nRound trip: 42 ms"_s;
    ServerDetails noGameType = open;
    noGameType.gameType.clear();
    QTest::newRow("no game type") << noGameType << u"Players: 3/8\nMap: Ridge Run\nRound trip: 42 ms"_s;
    QTest::newRow("empty server") << ServerDetails{.maxPlayers = 16} << u"Players: 0/16\nRound trip: 0 ms"_s;
}

void BrowserRulesTest::serverDetails()
{
    QFETCH(ServerDetails, details);
    QFETCH(QString, text);
    QCOMPARE(serverDetailsText(details), text);
}

// A rich result's record is all zero behind each text; the window's record
// keeps its own bytes there, as GetServerList leaves them.
void BrowserRulesTest::richResultWritesWhatGetServerListWrites()
{
    LobbydirServer result{};
    setField(result.entry.Address, "10.0.0.5");
    setField(result.entry.Port, "28000");
    setField(result.entry.Name, "Ash");
    std::memset(result.entry.Version, 'V', sizeof result.entry.Version);
    const unsigned char extra[] = {3, 8, 42, 0};
    std::memcpy(result.entry.Extra, extra, sizeof extra);
    setField(result.map, "Ridge Run");
    setField(result.game_type, "ctf");
    result.players = 3;
    result.max_players = 8;
    result.round_trip_ms = 42;

    ServerEntry record;
    std::memset(&record, 'Z', sizeof record);
    writeRecordFrom(result.entry, record);
    QCOMPARE(QByteArray(record.Address, 16), "10.0.0.5\0ZZZZZZZ"_ba);
    QCOMPARE(QByteArray(record.Port, 6), "28000\0"_ba);
    QCOMPARE(QByteArray(record.Name, 5), "Ash\0Z"_ba);
    QCOMPARE(QByteArray(record.Version, 16), QByteArray(16, 'V'));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(record.Extra), 4), QByteArray("\x03\x08\x2a\x00", 4));

    const ServerDetails details = serverDetailsOf(result);
    QCOMPARE(details.players, 3);
    QCOMPARE(details.maxPlayers, 8);
    QCOMPARE(details.map, u"Ridge Run"_s);
    QCOMPARE(details.gameType, u"ctf"_s);
    QCOMPARE(details.roundTripMs, 42u);
}

void BrowserRulesTest::recordOfJoinTarget_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("record");
    QTest::newRow("second record") << u"10.0.0.6:28000"_s << 1;
    QTest::newRow("same address, other port") << u"10.0.0.5:28001"_s << 2;
    QTest::newRow("first of two equal records") << u"10.0.0.5:28000"_s << 0;
    QTest::newRow("a blank more") << u"10.0.0.6:28000 "_s << -1;
    QTest::newRow("no port") << u"10.0.0.6"_s << -1;
    QTest::newRow("empty") << QString() << -1;
}

void BrowserRulesTest::recordOfJoinTarget()
{
    QFETCH(QString, target);
    QFETCH(int, record);
    const ServerEntry records[] = {recordAt("10.0.0.5", "28000"), recordAt("10.0.0.6", "28000"),
                                   recordAt("10.0.0.5", "28001"), recordAt("10.0.0.5", "28000"),
                                   ServerEntry{}};
    QCOMPARE(::recordOfJoinTarget(records, target).value_or(-1), record);
}

QTEST_APPLESS_MAIN(BrowserRulesTest)
#include "tst_browserrules.moc"
