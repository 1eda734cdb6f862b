// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The rows a refresh shows when the servers tell more, with the real window,
// the real library and the emulator: a row's tool tip names who plays there
// when the server answers the status question (and stays as before when it
// does not), and when more servers answer than the list holds, the pinned
// one comes first and the status bar's tool tip tells the choice.
#include "browser/keptservers.h"
#include "tests/support/windowkit.h"

#include <QRegularExpression>
#include <QStatusBar>
#include <QTreeWidget>

using namespace testkit;
using namespace Qt::StringLiterals;

class RowsChosenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void rowToolTipNamesThePlayers_data();
    void rowToolTipNamesThePlayers();
    void hostileStatusKeepsTheToolTipReadable_data();
    void hostileStatusKeepsTheToolTipReadable();
    void moreAnswersThanRows();

private:
    MasterEmulator emulator;
    LauncherWindow window;
};

void RowsChosenTest::initTestCase()
{
    prepareEnvironment();
}

void RowsChosenTest::cleanup()
{
    window.reset();
    emulator.stop();
}

void RowsChosenTest::rowToolTipNamesThePlayers_data()
{
    QTest::addColumn<QStringList>("players");
    QTest::addColumn<QString>("statusForm");
    // The lines after the first line and the details; none when the tool tip
    // is the one of a server that gave no status.
    QTest::addColumn<QStringList>("playerLines");
    QTest::addColumn<bool>("statusShown");

    QTest::newRow("two players") << QStringList{u"12:40:Ann"_s, u"-3:55:Bob"_s} << QString()
                                 << QStringList{u"Ann: 12"_s, u"Bob: -3"_s} << true;
    QStringList many;
    QStringList shown;
    for (int i = 1; i <= 18; ++i) {
        many << u"%1:20:P%1"_s.arg(i);
        if (i <= 16)
            shown << u"P%1: %1"_s.arg(i);
    }
    QTest::newRow("eighteen players") << many << QString() << (QStringList(shown) << u"and 2 more"_s) << true;
    QTest::newRow("no status answer") << QStringList{u"1:20:Ann"_s} << u"silent"_s << QStringList() << false;
}

// The first line names the server and its address, the game type goes by
// the Host box's name, and each player follows with a score.
void RowsChosenTest::rowToolTipNamesThePlayers()
{
    QFETCH(QStringList, players);
    QFETCH(QString, statusForm);
    QFETCH(QStringList, playerLines);
    QFETCH(bool, statusShown);
    QVERIFY2(emulator.start({{.name = u"Told"_s,
                              .version = u"3.17.40"_s,
                              .players = u"%1/24"_s.arg(players.size()),
                              .playerList = players,
                              .statusForm = statusForm}},
                            {u"--gametype"_s, u"4"_s}),
             qPrintable(emulator.failure()));
    window.setMasterHost(emulator.host());
    QVERIFY(window.open());
    const QTreeWidgetItem *row = window.serverRow(u"Told"_s);
    QVERIFY(row);
    const QStringList lines = row->toolTip(0).split(u'\n');
    QCOMPARE(row->data(1, Qt::AccessibleDescriptionRole).toString(), row->toolTip(0));
    if (!statusShown) {
        QVERIFY2(lines.first().startsWith(u"Players: "_s), qPrintable(row->toolTip(0)));
        QVERIFY(lines.contains(u"Game type: 4"_s));
        return;
    }
    QCOMPARE(lines.first(), u"Told (%1)"_s.arg(emulator.joinTarget(u"Told"_s)));
    QVERIFY2(lines.contains(u"Game type: Capture the Flag"_s), qPrintable(row->toolTip(0)));
    const qsizetype roundTrip = lines.indexOf(QRegularExpression(u"^Round trip: \\d+ ms$"_s));
    QVERIFY(roundTrip > 0);
    QCOMPARE(lines.mid(roundTrip + 1), playerLines);
}

void RowsChosenTest::hostileStatusKeepsTheToolTipReadable_data()
{
    QTest::addColumn<QString>("statusForm");
    QTest::newRow("format characters in the names") << u"hostile-names"_s;
    QTest::newRow("ten thousand players announced") << u"crowd"_s;
    QTest::newRow("as large as a datagram") << u"huge"_s;
    QTest::newRow("cut in half") << u"truncated"_s;
    QTest::newRow("another challenge") << u"forged"_s;
    QTest::newRow("a flood of answers") << u"flood"_s;
}

// No direction, zero-width or separator character reaches the tool tip, it
// names at most sixteen players, and the row is there whatever the status.
void RowsChosenTest::hostileStatusKeepsTheToolTipReadable()
{
    QFETCH(QString, statusForm);
    QVERIFY2(emulator.start({{.name = u"Odd"_s, .version = u"3.17.40"_s, .players = u"3/8"_s, .statusForm = statusForm}}),
             qPrintable(emulator.failure()));
    window.setMasterHost(emulator.host());
    QVERIFY(window.open());
    const QTreeWidgetItem *row = window.serverRow(u"Odd"_s);
    QVERIFY(row);
    const QString tip = row->toolTip(0);
    for (const char16_t hidden : {u'\u202e', u'\u200b', u'\u2066', u'\u2028', u'\u2029', u'\x1b', u'\r'})
        QVERIFY2(!tip.contains(QChar(hidden)), qPrintable(tip));
    const qsizetype roundTrip = tip.split(u'\n').indexOf(QRegularExpression(u"^Round trip: \\d+ ms$"_s));
    QVERIFY(roundTrip > 0);
    QVERIFY2(tip.split(u'\n').size() - roundTrip - 1 <= 17, qPrintable(tip));
}

// Twenty servers, one pinned among them: sixteen rows, the pinned first,
// the count as ever, and the tool tip saying how many answered and how the
// rows were chosen.
void RowsChosenTest::moreAnswersThanRows()
{
    QVERIFY2(emulator.start(numberedServers(20, u"Many"_s, u"3.17.40"_s, u"3.17.33"_s)), qPrintable(emulator.failure()));
    const JoinReading read = readJoinRequest({.form = JoinRequest::Form::Address, .text = emulator.joinTarget(u"Many 17"_s)});
    const HostPort *pinned = std::get_if<HostPort>(&read);
    QVERIFY(pinned);
    writeFile(window.keptServersPath(), writeKeptServers({.pinned = {*pinned}, .recent = {}}));
    window.setMasterHost(emulator.host());
    QVERIFY(window.open());
    QCOMPARE(window.status(), u"Number of servers:  16"_s);
    QCOMPARE(window->ListView1->topLevelItemCount(), 16);
    QCOMPARE(serverNameOf(window->ListView1->topLevelItem(0)), u"Many 17"_s);
    const QString report = window->StatusBar1->toolTip();
    // The library may stop waiting before the last answers are in.
    const QRegularExpressionMatch counts =
        QRegularExpression(u"^20 servers were listed and (\\d+) answered: (\\d+) more than the 16 shown.$"_s,
                           QRegularExpression::MultilineOption)
            .match(report);
    QVERIFY2(counts.hasMatch(), qPrintable(report));
    QVERIFY(counts.captured(1).toInt() > 16 && counts.captured(1).toInt() <= 20);
    QCOMPARE(counts.captured(2).toInt(), counts.captured(1).toInt() - 16);
    QVERIFY2(report.contains(u"The rows were chosen in this order: pinned servers, then servers with players and a free "
                             "slot, then empty ones, then full ones; the nearest first within each."_s),
             qPrintable(report));
}

QTEST_MAIN(RowsChosenTest)
#include "tst_rowschosen.moc"
