// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The text of a server record's field, and what a result of GetServerList
// becomes: rows and status text.
#include "browser/fieldtext.h"
#include "browser/refreshoutcome.h"

#include <QTest>

#include <limits>

class BrowserRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void fieldTextOfRecordBytes_data();
    void fieldTextOfRecordBytes();
    void refreshOutcomeOfResult_data();
    void refreshOutcomeOfResult();
};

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

QTEST_APPLESS_MAIN(BrowserRulesTest)
#include "tst_browserrules.moc"
