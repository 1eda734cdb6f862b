// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Reading a join link or a --connect address into the server to join, and
// refusing every text that is not a server address with a message that
// names it readably.
#include "common/joinlink.h"

#include <QTest>

using Form = JoinRequest::Form;

// Tables drive three functions: isJoinLink, which picks a link out from other arguments,
// readJoinRequest, which turns a link or a bare address into a HostPort or a JoinRefusal, and
// readableExcerpt, which makes a text fit to show in a message. The form given with the text
// decides whether the scheme is expected and how a refusal opens. The refusal test builds its
// expected opening with readableExcerpt, so a fault there is best looked for in the excerpt cases
// first.
class JoinLinkTest : public QObject
{
    Q_OBJECT

private slots:
    void readsTheServer_data();
    void readsTheServer();
    void refusesWhatNamesNoServer_data();
    void refusesWhatNamesNoServer();
    void tellsLinksFromOtherArguments_data();
    void tellsLinksFromOtherArguments();
    void excerptIsShortAndPrintable_data();
    void excerptIsShortAndPrintable();
};

namespace {

// Exactly as long as a host may be. The accepting rows use it as it is, and the refusing rows add
// one more letter to step just over the limit.
const QString LongestHost = QString(MaxHostNameLength, u'a');

} // namespace

void JoinLinkTest::readsTheServer_data()
{
    QTest::addColumn<Form>("form");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");

    QTest::newRow("link") << Form::Link << "zarvo://10.0.0.5:28910" << "10.0.0.5" << 28910;
    QTest::newRow("link with a closing slash") << Form::Link << "zarvo://10.0.0.5:28910/" << "10.0.0.5" << 28910;
    // Case is ignored in the scheme only: the host comes back with its capitals.
    QTest::newRow("scheme in capitals") << Form::Link << "ZARVO://Game.Example.org:1" << "Game.Example.org" << 1;
    QTest::newRow("highest port") << Form::Link << "zarvo://h:65535" << "h" << 65535;
    // The longest host, a five-digit port and the closing slash together make the longest link
    // these rows accept, so a length limit must leave room for all three.
    QTest::newRow("longest host") << Form::Link << "zarvo://" + LongestHost + ":65535/" << LongestHost << 65535;
    QTest::newRow("address") << Form::Address << "game.example.org:26000" << "game.example.org" << 26000;
    QTest::newRow("address, longest host") << Form::Address << LongestHost + ":65535" << LongestHost << 65535;
    // Letters beyond ASCII pass through unchanged; the host is not turned into its encoded DNS
    // form.
    QTest::newRow("host of other letters") << Form::Address << QString::fromUtf8("b\u00fccher.example:7")
                                           << QString::fromUtf8("b\u00fccher.example") << 7;
}

void JoinLinkTest::readsTheServer()
{
    QFETCH(Form, form);
    QFETCH(QString, text);
    QFETCH(QString, host);
    QFETCH(int, port);

    const JoinReading read = readJoinRequest({.form = form, .text = text});
    const auto *refused = std::get_if<JoinRefusal>(&read);
    // A refusal ends the test here with its own message, so std::get below is reached only with a
    // HostPort.
    QVERIFY2(!refused, refused ? qPrintable(refused->message) : "");
    const HostPort target = std::get<HostPort>(read);
    QCOMPARE(target.host, host);
    QCOMPARE(int(target.port), port);
    // Writing the target again gives plain host:port, with the scheme and the closing slash gone.
    // No host in the table holds a colon, so no brackets appear.
    QCOMPARE(hostPortText(target), host + u':' + QString::number(port));
}

void JoinLinkTest::refusesWhatNamesNoServer_data()
{
    QTest::addColumn<Form>("form");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");

    const QString port = QStringLiteral("the port must be a number from 1 to 65535");
    const QString blank = QStringLiteral("the host holds a blank or a control character");
    const QString tooLong = QStringLiteral("it is longer than a host name and a port can be");
    const QString noHost = QStringLiteral("it names no host");
    QTest::newRow("port 0") << Form::Link << "zarvo://h:0" << port;
    QTest::newRow("port 65536") << Form::Link << "zarvo://h:65536" << port;
    const QString leadingZero = QStringLiteral("a port with a leading zero is not taken");
    QTest::newRow("port with leading zeros") << Form::Link << "zarvo://h:00080" << leadingZero;
    // The leading zero is reported ahead of the range or the number of digits; 100000, also six
    // digits, gets the range message.
    QTest::newRow("port of six digits, a leading zero") << Form::Link << "zarvo://h:000080" << leadingZero;
    QTest::newRow("address, port with a leading zero") << Form::Address << "127.0.0.1:028910" << leadingZero;
    QTest::newRow("port of six digits") << Form::Link << "zarvo://h:100000" << port;
    QTest::newRow("empty port") << Form::Link << "zarvo://h:" << port;
    QTest::newRow("signed port") << Form::Address << "h:+80" << port;
    // What follows the colon is taken whole as the port, so "80/x" is no number; a path or query
    // is not cut off and ignored.
    QTest::newRow("port with a path") << Form::Link << "zarvo://h:80/x" << port;
    QTest::newRow("port with a query") << Form::Link << "zarvo://h:80?x" << port;
    // U+0668 and U+0660 are the Arabic-Indic digits for 80, which do not count as port digits.
    QTest::newRow("port of other digits") << Form::Address << QString::fromUtf8("h:\u0668\u0660") << port;
    QTest::newRow("no port") << Form::Link << "zarvo://h" << "it names no port (HOST:PORT)";
    QTest::newRow("no host") << Form::Link << "zarvo://:28910" << noHost;
    QTest::newRow("nothing after the scheme") << Form::Link << "zarvo://" << noHost;
    // The third slash is taken as the closing one, which leaves nothing for the host.
    QTest::newRow("only a slash") << Form::Link << "zarvo:///" << noHost;
    QTest::newRow("empty address") << Form::Address << "" << noHost;
    // isJoinLink accepts "zarvo:" without slashes, so such a text is still treated as a link and
    // gets this refusal.
    QTest::newRow("no slashes") << Form::Link << "zarvo:h:1" << "it does not start with zarvo://";
    QTest::newRow("blank in the host") << Form::Link << "zarvo://a b:1" << blank;
    QTest::newRow("tab in the host") << Form::Address << "a\tb:1" << blank;
    QTest::newRow("escape in the host") << Form::Link << "zarvo://a\x1b[2Jb:1" << blank;
    // The NUL is joined on as a QChar because one inside a plain string literal would end the text
    // at "a".
    QTest::newRow("NUL in the host") << Form::Address << QString(QStringLiteral("a") + QChar(0) + "b:1") << blank;
    // U+202E reverses the direction of the text shown after it. Unicode classes it as a format
    // character, not a control, yet it is refused with the same reason.
    QTest::newRow("direction mark in the host") << Form::Link << QString::fromUtf8("zarvo://a\u202eb:1") << blank;
    // A host beginning with '-' would look like a switch if it were placed on a command line, so
    // both forms refuse it.
    QTest::newRow("host like a switch") << Form::Link << "zarvo://-exec:1" << "the host starts with '-'";
    QTest::newRow("address like a switch") << Form::Address << "--help:1" << "the host starts with '-'";
    QTest::newRow("user in the host") << Form::Link << "zarvo://me@h:1" << "the host holds '@', which no host name holds";
    QTest::newRow("path in the host") << Form::Link << "zarvo://a/b:1" << "the host holds '/', which no host name holds";
    // Join requests take no IPv6 address, even in brackets, so the bracket is reported as a
    // character no host name holds.
    QTest::newRow("IPv6 address") << Form::Link << "zarvo://[::1]:1" << "the host holds '[', which no host name holds";
    // The last colon divides host from port: the host is "h:1", and the colon left in it is the
    // fault.
    QTest::newRow("two ports") << Form::Address << "h:1:2" << "the host holds ':', which no host name holds";
    // Percent escapes are not decoded: %41 would stand for "A", but the '%' itself is refused.
    QTest::newRow("escaped host") << Form::Link << "zarvo://h%41:1" << "the host holds '%', which no host name holds";
    // One letter more than the longest accepted link, so the length of the whole is the reason
    // given.
    QTest::newRow("link longer than a host and port")
        << Form::Link << "zarvo://" + LongestHost + "a:65535/" << tooLong;
    QTest::newRow("address longer than a host and port") << Form::Address << LongestHost + "a:65535" << tooLong;
    // The host is again one letter too long, but port 1 is four digits shorter than 65535, so the
    // whole stays within its limit and the host's own limit has to catch it.
    QTest::newRow("host longer than a host name")
        << Form::Link << "zarvo://" + LongestHost + "a:1" << "the host is longer than a host name can be";
    QTest::newRow("flood") << Form::Link << "zarvo://" + QString(100000, u'x') + ":1" << tooLong;
}

void JoinLinkTest::refusesWhatNamesNoServer()
{
    QFETCH(Form, form);
    QFETCH(QString, text);
    QFETCH(QString, reason);

    const JoinReading read = readJoinRequest({.form = form, .text = text});
    QVERIFY(std::holds_alternative<JoinRefusal>(read));
    const QString message = std::get<JoinRefusal>(read).message;
    const QString named = form == Form::Link ? QStringLiteral("The join link '%1'")
                                             : QStringLiteral("The server address '%1' after --connect");
    // The excerpt uses its default limit, so for the flood row the message holds only a cut text.
    // Only the opening and the ending are compared; the words between them are free to change.
    QVERIFY2(message.startsWith(named.arg(readableExcerpt(text))), qPrintable(message));
    QVERIFY2(message.endsWith(reason + u'.'), qPrintable(message));
}

void JoinLinkTest::tellsLinksFromOtherArguments_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("link");

    QTest::newRow("link") << "zarvo://h:1" << true;
    QTest::newRow("scheme in capitals") << "Zarvo://h:1" << true;
    // The scheme with its colon is enough, even though readJoinRequest refuses a link without the
    // slashes.
    QTest::newRow("scheme without slashes") << "zarvo:h" << true;
    QTest::newRow("bare address") << "h:1" << false;
    QTest::newRow("other scheme") << "http://h:1" << false;
    // The scheme must stand at the very start; finding it further in does not make a link.
    QTest::newRow("scheme's name inside") << "xzarvo://h:1" << false;
}

void JoinLinkTest::tellsLinksFromOtherArguments()
{
    QFETCH(QString, argument);
    QFETCH(bool, link);
    QCOMPARE(isJoinLink(argument), link);
}

void JoinLinkTest::excerptIsShortAndPrintable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("excerpt");

    const QString ellipsis = QString(QChar(0x2026));
    QTest::newRow("short") << "zarvo://h:1" << 80 << "zarvo://h:1";
    QTest::newRow("exactly the limit") << "abcd" << 4 << "abcd";
    // The limit counts the text kept, not the ellipsis: with a limit of 4 the result is four
    // letters and the mark.
    QTest::newRow("cut") << "abcde" << 4 << "abcd" + ellipsis;
    // Control characters become visible text, a backslash, x and two hex digits, so they cannot
    // act on a terminal. The direction mark below needs four digits and is written with u.
    QTest::newRow("escape") << "a\x1b]0;x\x07" << 80 << "a\\x1b]0;x\\x07";
    QTest::newRow("new line") << "a\nb" << 80 << "a\\x0ab";
    QTest::newRow("direction mark") << QString::fromUtf8("a\u202eb") << 80 << "a\\u202eb";
    // An escape counts at its written length and is never split: "ab" and "\x01" make 6
    // characters, a second escape would make 10, over the limit of 8, so the cut comes before it.
    QTest::newRow("escapes count to the limit") << "ab\x01\x02" << 8 << "ab\\x01" + ellipsis;
    // The emoji takes two UTF-16 units: 3 + 2 is 5, over the limit of 4. It is left out whole,
    // since half of a surrogate pair would not be a character.
    QTest::newRow("cut before a character outside the basic plane")
        << QString::fromUtf8("abc\U0001F600") << 4 << "abc" + ellipsis;
}

void JoinLinkTest::excerptIsShortAndPrintable()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QString, excerpt);
    QCOMPARE(readableExcerpt(text, limit), excerpt);
}

// This main creates no application object, so the functions under test must work without one.
QTEST_APPLESS_MAIN(JoinLinkTest)
#include "tst_joinlink.moc"
