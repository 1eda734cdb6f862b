// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Control and format characters from outside made visible, every other character kept,
// and long texts cut for a message.
#include "common/visibletext.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Runs strings through visibleText, visibleLines and shownInMessage and compares the results with
// the expected columns. The first table serves two functions at once: visibleText replaces every
// control in it, while visibleLines differs only in keeping line feeds and tabs. The second table
// covers shownInMessage, which makes the same replacements and also shortens a text of more than
// 60 UTF-16 units, stating its full length. The expected strings are written as escapes where the
// characters could not be told apart on screen.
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
    // A control below 0x20 becomes its picture at 0x2400 plus its code: escape is 0x1b, so U+241B
    // is shown. The rest of the colour sequence stays as plain text.
    QTest::newRow("colour escape") << u"\x1b[31mRed"_s << u"\u241b[31mRed"_s << u"\u241b[31mRed"_s;
    QTest::newRow("bell") << u"Ding\a"_s << u"Ding\u2407"_s << u"Ding\u2407"_s;
    // Built from a QChar so that the text holds one NUL character rather than being empty.
    QTest::newRow("NUL") << QString(QChar(u'\0')) << u"\u2400"_s << u"\u2400"_s;
    QTest::newRow("unit separator") << u"a\x1f"_s << u"a\u241f"_s << u"a\u241f"_s;
    // DEL lies apart from the other ASCII controls: adding 0x2400 to 0x7f would give U+247F, but
    // its picture is U+2421.
    QTest::newRow("DEL") << u"a\x7f"_s << u"a\u2421"_s << u"a\u2421"_s;
    QTest::newRow("C1 control sequence introducer") << u"a\u009b31m"_s << u"a\ufffd31m"_s << u"a\ufffd31m"_s;
    QTest::newRow("last C1 control and first Latin-1 character") << u"\u009f\u00a0"_s << u"\ufffd\u00a0"_s
                                                                  << u"\ufffd\u00a0"_s;
    QTest::newRow("line feed") << u"one\ntwo"_s << u"one\u240atwo"_s << u"one\ntwo"_s;
    QTest::newRow("tab") << u"a\tb"_s << u"a\u2409b"_s << u"a\tb"_s;
    // Unlike the line feed and the tab, a carriage return is replaced in the lines form too, since
    // it could move the cursor back over text already printed.
    QTest::newRow("carriage return") << u"a\rb"_s << u"a\u240db"_s << u"a\u240db"_s;

    // Format characters become their code in angle brackets, in both forms.
    const auto mark = [](const char *code) { return u"\u27e8U+"_s + QLatin1StringView(code) + u"\u27e9"_s; };
    // The code is held twice, as a number for the input and as text for the expected mark, so the
    // expectation does not depend on the number formatting under test.
    const struct
    {
        const char *name;
        char16_t character;
        const char *code;
    } formats[] = {
        {"Arabic letter mark", 0x061C, "061C"},
        {"zero width space", 0x200B, "200B"},
        {"zero width non-joiner", 0x200C, "200C"},
        {"zero width joiner", 0x200D, "200D"},
        {"left-to-right mark", 0x200E, "200E"},
        {"right-to-left mark", 0x200F, "200F"},
        {"line separator", 0x2028, "2028"},
        {"paragraph separator", 0x2029, "2029"},
        {"left-to-right embedding", 0x202A, "202A"},
        {"right-to-left embedding", 0x202B, "202B"},
        {"pop directional formatting", 0x202C, "202C"},
        {"left-to-right override", 0x202D, "202D"},
        {"right-to-left override", 0x202E, "202E"},
        {"word joiner", 0x2060, "2060"},
        {"left-to-right isolate", 0x2066, "2066"},
        {"right-to-left isolate", 0x2067, "2067"},
        {"first strong isolate", 0x2068, "2068"},
        {"pop directional isolate", 0x2069, "2069"},
        {"byte order mark", 0xFEFF, "FEFF"},
    };
    // Each format character sits between "a" and "b", so a row also shows that its neighbours
    // survive. U+200B, for example, must give a⟨U+200B⟩b from both functions.
    for (const auto &format : formats) {
        const QString text = u"a"_s + QChar(format.character) + u"b"_s;
        const QString shown = u"a"_s + mark(format.code) + u"b"_s;
        QTest::newRow(format.name) << text << shown << shown;
    }
    // Neighbours of the ranges stay as they are.
    QTest::newRow("hyphen after the marks") << u"\u2010"_s << u"\u2010"_s << u"\u2010"_s;
    QTest::newRow("en quad before the marks") << u"\u2000\u200a"_s << u"\u2000\u200a"_s << u"\u2000\u200a"_s;
    QTest::newRow("narrow no-break space after the overrides") << u"\u202f"_s << u"\u202f"_s << u"\u202f"_s;
    QTest::newRow("function application after the word joiner") << u"\u2061"_s << u"\u2061"_s << u"\u2061"_s;
    QTest::newRow("nominal digit shapes after the isolates") << u"\u206e"_s << u"\u206e"_s << u"\u206e"_s;
    QTest::newRow("Arabic comma before the letter mark") << u"\u060c"_s << u"\u060c"_s << u"\u060c"_s;
    // After a right-to-left override "04.71.3" would be displayed as "3.17.40". With the override
    // turned into a visible mark, the characters appear in the order they are stored.
    QTest::newRow("a reversed version reads in order")
        << u"\u202e04.71.3"_s << mark("202E") + u"04.71.3"_s << mark("202E") + u"04.71.3"_s;
    QTest::newRow("a line separator does not break a message")
        << u"one\u2028two\ntab\t"_s << u"one"_s + mark("2028") + u"two\u240atab\u2409"_s
        << u"one"_s + mark("2028") + u"two\ntab\t"_s;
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
    // 61 is the shortest length that is cut: the first 60 characters stay, and the number in
    // brackets is the length before the cut.
    QTest::newRow("sixty-one characters") << sixty + u'y' << sixty + u"... (61 characters)"_s;
    // Each emoji takes two UTF-16 units, so the length is 59 + 4 = 63. A cut at 60 would split the
    // first pair, so only 59 units are kept.
    QTest::newRow("cut before a pair of surrogates")
        << QString(59, u'x') + u"😀😀"_s << QString(59, u'x') + u"... (63 characters)"_s;
    QTest::newRow("controls in a long text") << u"\x1b"_s + sixty << u"\u241b"_s + QString(59, u'x')
                                                                         + u"... (61 characters)"_s;
    // The cut is measured on the original text: the override counts as one of the 60 kept
    // characters, which leaves 59 of the "x", although its mark is eight characters long.
    QTest::newRow("an override in a long text") << u"\u202e"_s + sixty << u"\u27e8U+202E\u27e9"_s + QString(59, u'x')
                                                                              + u"... (61 characters)"_s;
}

void VisibleTextTest::longTextsAreCutInMessages()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(shownInMessage(text), shown);
}

// The functions under test need no application object, so none is created.
QTEST_APPLESS_MAIN(VisibleTextTest)
#include "tst_visibletext.moc"
