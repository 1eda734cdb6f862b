// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Reading bytes of files and records as text: UTF-8 where it is well formed,
// Windows-1252 byte by byte where it is not, and the byte-order marks.
#include "common/textdecoding.h"

#include <QTest>

// Feeds byte strings to decodeUtf8OrWindows1252 and utf8PrefixLength and compares the decoded text
// or the returned length with the value in the same table row. Qt Test fills a table from each
// slot whose name ends in _data, then runs the slot named without that ending once per row, where
// QFETCH reads the columns by name. The rows share no state, so they can be added or reordered
// freely.
class TextDecodingTest : public QObject
{
    Q_OBJECT

private slots:
    void decodes_data();
    void decodes();
    void cutsBetweenCharacters_data();
    void cutsBetweenCharacters();
};

void TextDecodingTest::decodes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    using namespace Qt::StringLiterals;
    QTest::newRow("nothing") << QByteArray() << QString();
    QTest::newRow("ASCII") << "Classic 2.10"_ba << u"Classic 2.10"_s;
    QTest::newRow("UTF-8 of every length") << "\x41\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"_ba << u"Aé€😀"_s;
    // The fallback covers single bytes, not the whole text: 0xe8 before an "m" starts no valid
    // sequence and reads as è, while the pair c3 a9 earlier still reads as é.
    QTest::newRow("one bad byte among UTF-8") << "Caf\xc3\xa9 Cr\xe8me"_ba << u"Café Crème"_s;
    // The literal is split after \x93 because a hex escape takes in every hex digit that follows,
    // and "Ace" consists of them.
    QTest::newRow("Windows-1252 euro and curly quotes")
        << "\x93" "Ace\x94 \x80 \x91x\x92 \x85"_ba << u"\u201cAce\u201d € \u2018x\u2019 \u2026"_s;
    QTest::newRow("unassigned Windows-1252 bytes as Latin-1")
        << "\x81\x8d\x8f\x90\x9d"_ba << u"\u0081\u008d\u008f\u0090\u009d"_s;
    QTest::newRow("upper Windows-1252 half as Latin-1") << "\xa0\xe9\xff"_ba << u"\u00a0é\u00ff"_s;
    QTest::newRow("stray continuation byte") << "a\x80\xc3\xa9"_ba << u"a€é"_s;
    // c0 af would be a two-byte spelling of "/", which UTF-8 forbids, so each byte falls back by
    // itself.
    QTest::newRow("overlong form") << "\xc0\xafx"_ba << u"\u00c0\u00afx"_s;
    QTest::newRow("overlong three-byte form") << "\xe0\x80\xaf"_ba << u"\u00e0€\u00af"_s;
    QTest::newRow("surrogate") << "\xed\xa0\x80"_ba << u"\u00ed\u00a0€"_s;
    // f4 90 80 80 would work out as U+110000, one past the highest code point, which the next row
    // accepts.
    QTest::newRow("beyond U+10FFFF") << "\xf4\x90\x80\x80"_ba << u"\u00f4\u0090€€"_s;
    QTest::newRow("highest code point") << "\xf4\x8f\xbf\xbf"_ba << QString::fromUcs4(U"\U0010FFFF");
    QTest::newRow("sequence cut short at the end") << "ab\xe2\x82"_ba << u"ab\u00e2\u201a"_s;
    QTest::newRow("sequence cut short by ASCII") << "\xe2\x82x\xc3\xa9"_ba << u"\u00e2\u201ax\u00e9"_s;
    QTest::newRow("UTF-8 byte-order mark skipped") << "\xef\xbb\xbf" "Caf\xc3\xa9"_ba << u"Café"_s;
    QTest::newRow("byte-order mark then a bad byte") << "\xef\xbb\xbf" "Caf\xe9"_ba << u"Café"_s;
    QTest::newRow("UTF-16 little-endian") << "\xff\xfe\x43\x00\xe9\x00\xac\x20"_ba << u"Cé€"_s;
    QTest::newRow("UTF-16 big-endian") << "\xfe\xff\x00\x43\x00\xe9\x20\xac"_ba << u"Cé€"_s;
    // Little-endian 3d d8 00 de gives the units D83D and DE00, which pair up as U+1F600.
    QTest::newRow("UTF-16 surrogate pair") << "\xff\xfe\x3d\xd8\x00\xde"_ba << u"😀"_s;
    QTest::newRow("UTF-16 lone surrogates") << "\xff\xfe\x00\xd8\x41\x00\x00\xdc"_ba << u"\ufffdA\ufffd"_s;
}

void TextDecodingTest::decodes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(decodeUtf8OrWindows1252(bytes), text);
}

void TextDecodingTest::cutsBetweenCharacters_data()
{
    using namespace Qt::StringLiterals;
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("length");

    QTest::newRow("shorter than the limit") << "ab\xc3\xa9"_ba << 8 << 4;
    QTest::newRow("ASCII cut at the limit") << "abcdef"_ba << 3 << 3;
    // The é fills bytes 1 and 2, so a limit of 2 would split it and the cut moves back to 1.
    QTest::newRow("limit inside a two-byte character") << "a\xc3\xa9"_ba << 2 << 1;
    QTest::newRow("limit inside a four-byte character") << "a\xf0\x9f\x98\x80" "b"_ba << 4 << 1;
    QTest::newRow("limit after a four-byte character") << "a\xf0\x9f\x98\x80" "b"_ba << 5 << 5;
    QTest::newRow("stray continuation bytes are characters") << "a\x80\x80\x80"_ba << 3 << 3;
    // e2 82 before an "x" is no character, so a cut between the two bytes splits nothing.
    QTest::newRow("sequence cut short counts byte by byte") << "\xe2\x82x"_ba << 1 << 1;
    QTest::newRow("no room") << "\xc3\xa9"_ba << 0 << 0;
}

void TextDecodingTest::cutsBetweenCharacters()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, limit);
    QFETCH(int, length);
    QCOMPARE(utf8PrefixLength(bytes, limit), qsizetype(length));
}

QTEST_GUILESS_MAIN(TextDecodingTest)
#include "tst_textdecoding.moc"
