// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Control characters from outside made visible, every other character kept,
// and long texts cut for a message.
#include "common/visibletext.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Tests three text functions with Qt Test tables. visibleText and visibleLines run on the same
// input in one method, so a row shows where they differ, while shownInMessage has a table of its
// own. Each _data method fills the rows that its namesake then fetches, one run per row.
class VisibleTextTest : public QObject
{
    Q_OBJECT

private slots:
    void controlsBecomeVisible_data();
    void controlsBecomeVisible();
    void longTextsAreCutInMessages_data();
    void longTextsAreCutInMessages();
};

void VisibleTextTest::controlsBecomeVisible_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("visible");
    QTest::addColumn<QString>("lines");

    QTest::newRow("plain ASCII") << u"Ridge Run Arena!~"_s << u"Ridge Run Arena!~"_s << u"Ridge Run Arena!~"_s;
    QTest::newRow("non-ASCII text") << u"Café ★ Übung 日本 😀"_s << u"Café ★ Übung 日本 😀"_s << u"Café ★ Übung 日本 😀"_s;
    // The symbol is U+2400 plus the control's code, so 0x1b gives U+241B. Only the escape
    // character is replaced; the rest of the sequence stays as plain text.
    QTest::newRow("colour escape") << u"\x1b[31mRed"_s << u"\u241b[31mRed"_s << u"\u241b[31mRed"_s;
    QTest::newRow("bell") << u"Ding\a"_s << u"Ding\u2407"_s << u"Ding\u2407"_s;
    QTest::newRow("NUL") << QString(QChar(u'\0')) << u"\u2400"_s << u"\u2400"_s;
    QTest::newRow("unit separator") << u"a\x1f"_s << u"a\u241f"_s << u"a\u241f"_s;
    QTest::newRow("DEL") << u"a\x7f"_s << u"a\u2421"_s << u"a\u2421"_s;
    // Unicode has no control pictures for U+0080 to U+009F, so U+FFFD takes their place.
    QTest::newRow("C1 control sequence introducer") << u"a\u009b31m"_s << u"a\ufffd31m"_s << u"a\ufffd31m"_s;
    QTest::newRow("last C1 control and first Latin-1 character") << u"\u009f\u00a0"_s << u"\ufffd\u00a0"_s
                                                                  << u"\ufffd\u00a0"_s;
    // Line feed and tab are where the two functions part: visibleLines keeps both, yet still
    // replaces a carriage return.
    QTest::newRow("line feed") << u"one\ntwo"_s << u"one\u240atwo"_s << u"one\ntwo"_s;
    QTest::newRow("tab") << u"a\tb"_s << u"a\u2409b"_s << u"a\tb"_s;
    QTest::newRow("carriage return") << u"a\rb"_s << u"a\u240db"_s << u"a\u240db"_s;
}

void VisibleTextTest::controlsBecomeVisible()
{
    QFETCH(QString, text);
    QFETCH(QString, visible);
    QFETCH(QString, lines);
    QCOMPARE(visibleText(text), visible);
    QCOMPARE(visibleLines(text), lines);
}

void VisibleTextTest::longTextsAreCutInMessages_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    const QString sixty(60, u'x');
    QTest::newRow("short") << u"a.example"_s << u"a.example"_s;
    QTest::newRow("sixty characters") << sixty << sixty;
    QTest::newRow("sixty-one characters") << sixty + u'y' << sixty + u"... (61 characters)"_s;
    // 59 units and two pairs make 63. A cut after 60 would keep half of the first pair, so it
    // falls back to 59.
    QTest::newRow("cut before a pair of surrogates")
        << QString(59, u'x') + u"😀😀"_s << QString(59, u'x') + u"... (63 characters)"_s;
    // One control becomes one symbol, so the symbol and 59 x fill the 60 places, and the count is
    // still 61.
    QTest::newRow("controls in a long text") << u"\x1b"_s + sixty << u"\u241b"_s + QString(59, u'x')
                                                                         + u"... (61 characters)"_s;
}

void VisibleTextTest::longTextsAreCutInMessages()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(shownInMessage(text), shown);
}

QTEST_APPLESS_MAIN(VisibleTextTest)
#include "tst_visibletext.moc"
