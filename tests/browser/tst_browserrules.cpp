// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The text of a server record's field, what a result of GetServerList
// becomes (rows and status text), the report beside it, the details a row
// tells (also with the server's status), and the row of a join target.
#include "browser/fieldtext.h"
#include "browser/jointarget.h"
#include "browser/refreshoutcome.h"
#include "browser/refreshreport.h"
#include "browser/serverdetails.h"
#include "browser/serverstatus.h"

#include <QTest>

#include <cstring>
#include <limits>

using namespace Qt::StringLiterals;

// Holds the launcher's text and row rules to exact expected results, calling the rule functions
// straight on values built in memory, with neither a window nor a network. Qt Test runs a slot
// ending in _data first, to fill a table, then runs the slot of the same name once for each row of
// it. The names given to QFETCH must match the column names, and the types must match too. The
// comparison of a rich result with a plain record has no table and runs once. No state is kept in
// the class, so the slots do not depend on each other's order.
class BrowserRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void fieldTextOfRecordBytes_data();
    void fieldTextOfRecordBytes();
    void refreshOutcomeOfResult_data();
    void refreshOutcomeOfResult();
    void ageOfTheLastList_data();
    void ageOfTheLastList();
    void reportBesideTheStatus_data();
    void reportBesideTheStatus();
    void serverDetails_data();
    void serverDetails();
    void gameTypeNames_data();
    void gameTypeNames();
    void serverStatus_data();
    void serverStatus();
    void richResultWritesWhatGetServerListWrites();
    void recordOfJoinTarget_data();
    void recordOfJoinTarget();
};

namespace {

// Width is deduced from the array itself, so the copy cannot be given a wrong size, and a plain
// pointer does not compile here.
template <std::size_t Width>
void setField(char (&field)[Width], const char *text)
{
    // strncpy fills the rest of the field with NULs. A text of Width characters or more is cut and
    // gets no NUL, a form a record's field may have.
    std::strncpy(field, text, Width);
}

// The record starts zeroed, so the fields not set here are empty and two records made from the
// same arguments are equal byte for byte.
ServerEntry recordAt(const char *address, const char *port)
{
    ServerEntry record{};
    setField(record.Address, address);
    setField(record.Port, port);
    return record;
}

} // namespace

// The _ba literals keep their embedded NULs and leave out the terminator C++ adds, so a row has a
// NUL at its end only where one is written.
void BrowserRulesTest::fieldTextOfRecordBytes_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("text");

    using namespace Qt::StringLiterals;
    QTest::newRow("text then NUL") << "10.0.0.5\0\0\0\0\0\0\0\0"_ba << u"10.0.0.5"_s;
    // Sixteen characters without a NUL: the length given must end the text, as nothing in the
    // bytes does.
    QTest::newRow("no NUL: every byte") << "Ridge Run Arena!"_ba << u"Ridge Run Arena!"_s;
    QTest::newRow("NUL first") << "\0leftover"_ba << QString();
    QTest::newRow("leftovers behind the NUL") << "Ash\0Leftover Name"_ba << u"Ash"_s;
    QTest::newRow("all NUL") << QByteArray(16, '\0') << QString();
    QTest::newRow("UTF-8") << "Caf\xc3\xa9 \xe2\x98\x85\0"_ba << u"Café ★"_s;
    // The byte E9 opens a UTF-8 sequence that the NUL breaks off, so it is read as Windows-1252,
    // where it is é.
    QTest::newRow("invalid UTF-8 read as Windows-1252") << "Caf\xe9\0"_ba << u"Café"_s;
    // The fallback works on single bytes, not on the whole field: C3 A9 still reads as é, while
    // 93, 94 and 80 become the curly quotes and the euro sign. Ace is written as hex escapes
    // because its letters are hex digits and would otherwise be taken into the escape before them.
    QTest::newRow("one bad byte among UTF-8") << "Caf\xc3\xa9 \x93\x41\x63\x65\x94 \x80\0"_ba
                                              << u"Café \u201cAce\u201d €"_s;
    // E2 98 are the first two bytes of a three-byte sequence. With the third cut off, each is read
    // alone as Windows-1252: E2 gives U+00E2 and 98 gives U+02DC.
    QTest::newRow("sequence cut at the field end") << "ab\xe2\x98"_ba << u"ab\u00e2\u02dc"_s;
    // A control character below 0x20 is shown as its picture at U+2400 plus its value: 0x1B
    // becomes U+241B. The rest of the escape stays as ordinary text.
    QTest::newRow("colour escape") << "\x1b[31mRed Base\0"_ba << u"\u241b[31mRed Base"_s;
    QTest::newRow("bell and line feed") << "Ding\a\nDong\0"_ba << u"Ding\u2407\u240aDong"_s;
    // DEL lies outside the run of pictures that follows the control values, and has its own at
    // U+2421.
    QTest::newRow("DEL") << "1.0\x7f\0"_ba << u"1.0\u2421"_s;
    // C2 9B is valid UTF-8 for the control U+009B, which has no picture here and becomes U+FFFD.
    // The literal is split so that the digits of 31m are not read as part of the hex escape.
    QTest::newRow("C1 control in UTF-8") << "a\xc2\x9b" "31m\0"_ba << u"a\ufffd31m"_s;
    QTest::newRow("Windows-1252 byte without a character") << "a\x81\0"_ba << u"a\ufffd"_s;
}

void BrowserRulesTest::fieldTextOfRecordBytes()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, text);
    // The length goes along with the pointer because some rows hold no NUL within the field.
    QCOMPARE(fieldText(field.constData(), static_cast<std::size_t>(field.size())), text);
}

void BrowserRulesTest::refreshOutcomeOfResult_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("everyMasterFailed");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<QString>("statusText");

    const QString unable = QStringLiteral("Unable to connect to the Master Server.");
    QTest::newRow("no servers") << 0 << false << 0 << QStringLiteral("Number of servers:  0");
    QTest::newRow("three servers") << 3 << false << 3 << QStringLiteral("Number of servers:  3");
    QTest::newRow("sixteen servers") << 16 << false << 16 << QStringLiteral("Number of servers:  16");
    // The rows stop at 16, the number of records GetServerList takes, while the status text still
    // gives the full count of 17.
    QTest::newRow("above sixteen: rows stop at the last record")
        << 17 << false << 16 << QStringLiteral("Number of servers:  17");
    // The largest count must reach the text unchanged and still give 16 rows, so no arithmetic on
    // it may overflow.
    QTest::newRow("largest result") << std::numeric_limits<std::int32_t>::max() << false << 16
                                    << QStringLiteral("Number of servers:  2147483647");
    QTest::newRow("minus one") << -1 << false << 0 << unable;
    // The status text does not tell one negative code from another; -3 reads the same as -1.
    QTest::newRow("timeout code") << -3 << false << 0 << unable;
    QTest::newRow("most negative") << std::numeric_limits<std::int32_t>::min() << false << 0 << unable;
    // Servers asked directly answered although every master failed.
    QTest::newRow("masters failed, two servers answered") << 2 << true << 2 << unable;
    // Without the flag a result of 0 reads as "Number of servers:  0". The flag alone turns it
    // into the failure text.
    QTest::newRow("masters failed, none answered") << 0 << true << 0 << unable;
    // The flag changes the text but not the limit on rows: 17 answers still give 16.
    QTest::newRow("masters failed, above sixteen") << 17 << true << 16 << unable;
}

void BrowserRulesTest::refreshOutcomeOfResult()
{
    QFETCH(int, result);
    QFETCH(bool, everyMasterFailed);
    QFETCH(int, rowCount);
    QFETCH(QString, statusText);
    const RefreshOutcome outcome = refreshOutcome(result, everyMasterFailed);
    QCOMPARE(outcome.rowCount, rowCount);
    QCOMPARE(outcome.statusText, statusText);
}

void BrowserRulesTest::ageOfTheLastList_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("age");
    QTest::newRow("just taken") << qint64(59) << u"a moment ago"_s;
    // A list dated after the present has a negative age, which falls under the same words as an
    // age below one minute.
    QTest::newRow("taken later than now") << qint64(-3600) << u"a moment ago"_s;
    QTest::newRow("one minute") << qint64(60) << u"1 minute ago"_s;
    // 59 * 60 + 59 is 3599 seconds, one short of an hour. Ages are rounded down, so this is still
    // 59 minutes.
    QTest::newRow("minutes") << qint64(59 * 60 + 59) << u"59 minutes ago"_s;
    QTest::newRow("one hour") << qint64(3600) << u"1 hour ago"_s;
    QTest::newRow("two hours") << qint64(2 * 3600 + 1) << u"2 hours ago"_s;
    // 47 * 3600 + 3599 is 172799 seconds, one short of two days. Hours are counted on past 24, up
    // to 47.
    QTest::newRow("hours up to two days") << qint64(47 * 3600 + 3599) << u"47 hours ago"_s;
    // Five days and one hour: the hour left over is dropped.
    QTest::newRow("days") << qint64(5 * 86400 + 3600) << u"5 days ago"_s;
}

void BrowserRulesTest::ageOfTheLastList()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, age);
    // The present is passed in as a time built from a fixed one, so the result depends neither on
    // the clock nor on the time zone of the machine.
    const QDateTime taken(QDate(2026, 12, 18), QTime(21, 5, 9), Qt::UTC);
    QCOMPARE(ageText(taken, taken.addSecs(seconds)), age);
}

void BrowserRulesTest::reportBesideTheStatus_data()
{
    QTest::addColumn<RefreshFacts>("facts");
    QTest::addColumn<QString>("report");

    const QString a = u"a.example:28910"_s;
    const QString b = u"[::1]:27950"_s;
    const QString silent = u"The master server did not answer in time."_s;
    const QString refused = u"The master server refused the query."_s;
    // Local time, because the report prints the time taken as 2026-12-18 21:05 and a UTC value
    // would read differently on machines in other zones.
    const QDateTime taken(QDate(2026, 12, 18), QTime(21, 5, 9), Qt::LocalTime);

    QTest::newRow("one master gave its list") << RefreshFacts{.masters = {{.master = a}}}
                                              << u"Master server: a.example:28910"_s;
    // With a single master the reason stands on a line of its own without the master's name. With
    // two, as in the rows below, each reason is led by the name of the master it belongs to.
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
           "Every master failed: the rows come from the last list, taken 2 hours ago (2026-12-18 21:05), "
           "whose servers were asked directly (3 of 5 answered)."_s;
    // With no answer the sentence changes its form and does not read "0 of 5 answered".
    QTest::newRow("no server of the last list answered")
        << RefreshFacts{.masters = {{.master = a, .failure = silent}},
                        .lastList = LastListRefresh{.taken = taken, .asked = 5, .answered = 0}}
        << u"Master server: a.example:28910\n"_s + silent
               + u"\nNone of the 5 servers of the last list, taken 2 hours ago (2026-12-18 21:05), answered when asked "
                 "directly."_s;
    const QString order = u"\nThe rows were chosen in this order: pinned servers, then servers with players and a "
                          "free slot, then empty ones, then full ones; the nearest first within each."_s;
    // The surplus is counted from the answers, not from the servers listed: 37 - 16 = 21, where 40
    // - 16 would give 24.
    QTest::newRow("more answered than shown")
        << RefreshFacts{.masters = {{.master = a}}, .choice = RefreshChoice{.listed = 40, .answered = 37}, .rows = 16}
        << u"Master server: a.example:28910\n40 servers were listed and 37 answered: 21 more than the 16 shown."_s + order;
    QTest::newRow("listed and answered differ from the shown")
        << RefreshFacts{.masters = {{.master = a}}, .choice = RefreshChoice{.listed = 18, .answered = 17}, .rows = 16}
        << u"Master server: a.example:28910\n18 servers were listed and 17 answered: 1 more than the 16 shown."_s + order;
    // 16 answered and 16 are shown, so nothing was left out and the report says nothing of a
    // choice, although 40 were listed.
    QTest::newRow("every answer shown")
        << RefreshFacts{.masters = {{.master = a}}, .choice = RefreshChoice{.listed = 40, .answered = 16}, .rows = 16}
        << u"Master server: a.example:28910"_s;
    // Here no last list is given, so the failure of the masters is explained by the servers asked
    // directly instead.
    QTest::newRow("rows of servers asked directly")
        << RefreshFacts{.masters = {{.master = a, .failure = silent}}, .everyMasterFailed = true, .rows = 2}
        << u"Master server: a.example:28910\n"_s + silent
               + u"\nEvery master failed: the rows are the pinned and recent servers, asked directly."_s;
}

void BrowserRulesTest::reportBesideTheStatus()
{
    QFETCH(RefreshFacts, facts);
    QFETCH(QString, report);
    // Exactly two hours after the time in the table, which gives the "2 hours ago" in the expected
    // texts. Both times must change together.
    const QDateTime twoHoursLater(QDate(2026, 12, 18), QTime(23, 5, 9), Qt::LocalTime);
    QCOMPARE(refreshReportText(facts, twoHoursLater), report);
}

void BrowserRulesTest::serverDetails_data()
{
    QTest::addColumn<ServerDetails>("details");
    QTest::addColumn<QString>("text");

    // The base of the table: most rows below copy it and change one field, so a failing row points
    // at the rule for that field.
    const ServerDetails open{.players = 3, .maxPlayers = 8, .map = u"Ridge Run"_s, .gameType = u"ctf"_s,
                             .roundTripMs = 42};
    QTest::newRow("room left") << open << u"Players: 3/8\nMap: Ridge Run\nGame type: ctf\nRound trip: 42 ms"_s;
    ServerDetails full = open;
    full.players = 8;
    QTest::newRow("full") << full << u"Players: 8/8 (full)\nMap: Ridge Run\nGame type: ctf\nRound trip: 42 ms"_s;
    // The counts are shown as the server gave them, and "(full)" covers more players than the
    // maximum as well as an equal number.
    ServerDetails overfull = open;
    overfull.players = 9;
    QTest::newRow("beyond the maximum") << overfull
                                        << u"Players: 9/8 (full)\nMap: Ridge Run\nGame type: ctf\nRound trip: 42 ms"_s;
    // A maximum of 0 means none was given: the slash and the "(full)" are both left out, though 3
    // is not below 0.
    ServerDetails noMaximum = open;
    noMaximum.maxPlayers = 0;
    QTest::newRow("no maximum given") << noMaximum
                                      << u"Players: 3\nMap: Ridge Run\nGame type: ctf\nRound trip: 42 ms"_s;
    // An empty text drops its whole line rather than leaving a label with nothing behind it.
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

void BrowserRulesTest::gameTypeNames_data()
{
    QTest::addColumn<QString>("gameType");
    QTest::addColumn<QString>("name");

    QTest::newRow("0") << u"0"_s << u"Co-op"_s;
    QTest::newRow("1") << u"1"_s << u"Match"_s;
    QTest::newRow("2") << u"2"_s << u"Race"_s;
    QTest::newRow("3") << u"3"_s << u"Tag"_s;
    QTest::newRow("4") << u"4"_s << u"Capture the Flag"_s;
    QTest::newRow("5") << u"5"_s << u"Chaos"_s;
    QTest::newRow("unknown number") << u"6"_s << u"6"_s;
    QTest::newRow("negative number") << u"-1"_s << u"-1"_s;
    // The text must match exactly. Read as numbers, this row and the next two would all be 4 and
    // would wrongly turn into Capture the Flag.
    QTest::newRow("leading zero") << u"04"_s << u"04"_s;
    QTest::newRow("plus sign") << u"+4"_s << u"+4"_s;
    QTest::newRow("blank around") << u" 4"_s << u" 4"_s;
    QTest::newRow("a word") << u"ctf"_s << u"ctf"_s;
    // The direction control is written out as its code point between angle brackets, so it can no
    // longer reorder the text, and the 4 behind it is not looked up.
    QTest::newRow("direction control") << u"\u202e4"_s << u"\u27e8U+202E\u27e94"_s;
    QTest::newRow("beyond an int") << u"99999999999"_s << u"99999999999"_s;
}

void BrowserRulesTest::gameTypeNames()
{
    QFETCH(QString, gameType);
    QFETCH(QString, name);
    QCOMPARE(gameTypeName(gameType), name);
}

void BrowserRulesTest::serverStatus_data()
{
    QTest::addColumn<ServerDetails>("details");
    QTest::addColumn<ServerStatusDetails>("status");
    QTest::addColumn<QString>("text");

    const ServerDetails details{.players = 2, .maxPlayers = 8, .map = u"Ridge Run"_s, .gameType = u"4"_s,
                                .roundTripMs = 42};
    const ServerStatusDetails status{.name = u"Comet"_s,
                                     .address = u"127.0.0.1:28000"_s,
                                     .players = {{.name = u"Ann"_s, .score = 30}, {.name = u"Bob"_s, .score = -2}},
                                     .playerCount = 2};
    // Ends in a line feed so that player lines can follow directly. Rows with no player lines, or
    // whose lines bring their own leading line feed, cut it off with chopped(1).
    const QString rowLines = u"Players: 2/8\nMap: Ridge Run\nGame type: Capture the Flag\nRound trip: 42 ms\n"_s;
    QTest::newRow("two players") << details << status
                                 << u"Comet (127.0.0.1:28000)\n"_s + rowLines + u"Ann: 30\nBob: -2"_s;

    // Ann's 30 comes first in the row above, which sorting by score would give as well. Swapping
    // the two shows that the order received is kept.
    ServerStatusDetails swapped = status;
    std::swap(swapped.players[0], swapped.players[1]);
    QTest::newRow("players in the server's order")
        << details << swapped << u"Comet (127.0.0.1:28000)\n"_s + rowLines + u"Bob: -2\nAnn: 30"_s;
    ServerStatusDetails otherName = status;
    otherName.name = u"Ash"_s;
    QTest::newRow("name") << details << otherName << u"Ash (127.0.0.1:28000)\n"_s + rowLines + u"Ann: 30\nBob: -2"_s;
    ServerStatusDetails otherAddress = status;
    otherAddress.address = u"10.0.0.5:27960"_s;
    QTest::newRow("address") << details << otherAddress
                             << u"Comet (10.0.0.5:27960)\n"_s + rowLines + u"Ann: 30\nBob: -2"_s;
    ServerDetails unknownType = details;
    unknownType.gameType = u"9"_s;
    QTest::newRow("unknown game type as its number")
        << unknownType << status
        << u"Comet (127.0.0.1:28000)\nPlayers: 2/8\nMap: Ridge Run\nGame type: 9\nRound trip: 42 ms\nAnn: 30\nBob: -2"_s;
    ServerStatusDetails nobody = status;
    nobody.players.clear();
    nobody.playerCount = 0;
    QTest::newRow("nobody plays") << details << nobody << u"Comet (127.0.0.1:28000)\n"_s + rowLines.chopped(1);

    ServerStatusDetails crowd = status;
    crowd.players.clear();
    QString crowdLines;
    for (int i = 1; i <= 20; ++i) {
        crowd.players << PlayerScore{.name = u"P%1"_s.arg(i), .score = i};
        // Twenty players are given but only sixteen lines are expected. Both %1 markers are
        // replaced by the one argument, so i = 3 gives "P3: 3".
        if (i <= 16)
            crowdLines += u"\nP%1: %1"_s.arg(i);
    }
    crowd.playerCount = 20;
    QTest::newRow("sixteen named, the rest counted")
        << details << crowd << u"Comet (127.0.0.1:28000)\n"_s + rowLines.chopped(1) + crowdLines + u"\nand 4 more"_s;
    // The limit itself: sixteen names and a count of 16 leave nothing over, so no "and 0 more" may
    // appear.
    ServerStatusDetails sixteen = crowd;
    sixteen.players.resize(16);
    sixteen.playerCount = 16;
    QTest::newRow("sixteen, none more") << details << sixteen
                                        << u"Comet (127.0.0.1:28000)\n"_s + rowLines.chopped(1) + crowdLines;
    ServerStatusDetails seventeen = crowd;
    seventeen.players.resize(17);
    seventeen.playerCount = 17;
    QTest::newRow("seventeen, one more") << details << seventeen
                                         << u"Comet (127.0.0.1:28000)\n"_s + rowLines.chopped(1) + crowdLines
                                                + u"\nand 1 more"_s;
    // The remainder comes from playerCount, not from the length of the list: 10000 - 16 = 9984,
    // with only sixteen names held.
    ServerStatusDetails counted = sixteen;
    counted.playerCount = 10000;
    QTest::newRow("players counted beyond those kept")
        << details << counted
        << u"Comet (127.0.0.1:28000)\n"_s + rowLines.chopped(1) + crowdLines + u"\nand 9984 more"_s;
    // A count of 0 beside two names neither hides the names nor leads to a negative remainder.
    ServerStatusDetails undercounted = status;
    undercounted.playerCount = 0;
    QTest::newRow("a count below the names given")
        << details << undercounted << u"Comet (127.0.0.1:28000)\n"_s + rowLines + u"Ann: 30\nBob: -2"_s;

    ServerStatusDetails hostile = status;
    hostile.name = u"\u202eCom\x1b[31met\n"_s;
    // U+2028 separates lines, so left as it is it would make "Bob: 99" look like a player's line
    // of its own. Written out, it keeps the name and its score of 30 on one line.
    hostile.players[0].name = u"A\u200bnn\u2028Bob: 99"_s;
    hostile.players[1].name = u"\u2066Bob\u2069"_s;
    QTest::newRow("control and format characters shown")
        << details << hostile
        << u"\u27e8U+202E\u27e9Com\u241b[31met\u240a (127.0.0.1:28000)\n"_s + rowLines
               + u"A\u27e8U+200B\u27e9nn\u27e8U+2028\u27e9Bob: 99: 30\n\u27e8U+2066\u27e9Bob\u27e8U+2069\u27e9: -2"_s;
}

void BrowserRulesTest::serverStatus()
{
    QFETCH(ServerDetails, details);
    QFETCH(ServerStatusDetails, status);
    QFETCH(QString, text);
    QCOMPARE(serverStatusText(details, status), text);
}

// A rich result's record is all zero behind each text; the window's record
// keeps its own bytes there, as GetServerList leaves them.
void BrowserRulesTest::richResultWritesWhatGetServerListWrites()
{
    LobbydirServer result{};
    setField(result.entry.Address, "10.0.0.5");
    setField(result.entry.Port, "28000");
    setField(result.entry.Name, "Ash");
    // Fills the field to its last byte with no NUL, so the copy must stop at the field's width.
    std::memset(result.entry.Version, 'V', sizeof result.entry.Version);
    const unsigned char extra[] = {3, 8, 42, 0};
    std::memcpy(result.entry.Extra, extra, sizeof extra);
    setField(result.map, "Ridge Run");
    setField(result.game_type, "ctf");
    result.players = 3;
    result.max_players = 8;
    result.round_trip_ms = 42;

    ServerEntry record;
    // The Z bytes mark what the copy leaves alone; a zeroed record could not show whether the
    // bytes behind a text were written.
    std::memset(&record, 'Z', sizeof record);
    writeRecordFrom(result.entry, record);
    // Eight characters, the one NUL that ends them, and seven untouched bytes make up the sixteen.
    QCOMPARE(QByteArray(record.Address, 16), "10.0.0.5\0ZZZZZZZ"_ba);
    QCOMPARE(QByteArray(record.Port, 6), "28000\0"_ba);
    QCOMPARE(QByteArray(record.Name, 5), "Ash\0Z"_ba);
    QCOMPARE(QByteArray(record.Version, 16), QByteArray(16, 'V'));
    // Extra holds plain bytes, so its closing zero is compared too. The explicit length of 4 keeps
    // that zero in the expected value.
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
    // The target is compared as it stands, without trimming, so one blank at the end is enough to
    // match no record.
    QTest::newRow("a blank more") << u"10.0.0.6:28000 "_s << -1;
    QTest::newRow("no port") << u"10.0.0.6"_s << -1;
    QTest::newRow("empty") << QString() << -1;
}

void BrowserRulesTest::recordOfJoinTarget()
{
    QFETCH(QString, target);
    QFETCH(int, record);
    // The indexes the table expects: 0 and 3 are equal, so the first must win; 1 differs in
    // address and 2 in port. The zeroed record at 4 must not match the empty target.
    const ServerEntry records[] = {recordAt("10.0.0.5", "28000"), recordAt("10.0.0.6", "28000"),
                                   recordAt("10.0.0.5", "28001"), recordAt("10.0.0.5", "28000"),
                                   ServerEntry{}};
    // The leading :: reaches the free function, which the slot of the same name hides inside this
    // class. No match comes back as an empty optional, turned here into -1, which is no index.
    QCOMPARE(::recordOfJoinTarget(records, target).value_or(-1), record);
}

// Creates no application object, which is enough for functions on plain values. A slot that needs
// widgets or an event loop would need another main.
QTEST_APPLESS_MAIN(BrowserRulesTest)
#include "tst_browserrules.moc"
