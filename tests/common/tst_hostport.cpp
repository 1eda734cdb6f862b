// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// A host and a port written as one text, and read back by the one rule that
// every reader shares, with the host's rules the reader gives.
#include "common/hostport.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Tables of texts go through hostPortText and readHostPort, whose reading is a variant: a HostPort
// when the text is taken, or a QString that says what is wrong. The first test writes a pair and
// reads it back, the second checks accepted texts, the third the exact wording of each fault. In
// the last two an ipv6 column picks the rule set, and with it whether a missing port is filled in.
class HostPortTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesTheText_data();
    void writesTheText();
    void readsWhatItWrites_data();
    void readsWhatItWrites();
    void refusesWhatIsNoHostAndPort_data();
    void refusesWhatIsNoHostAndPort();
};

namespace {

// With no default port and no IPv6 set, these rules need a port in the text: "h" alone is refused
// here, yet reads as port 28910 under the rules below.
const HostPortRules Plain{};
const HostPortRules Master{.defaultPort = 28910, .ipv6 = true};

} // namespace

void HostPortTest::writesTheText_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("shown");
    QTest::newRow("name, default port") << u"master.example.org"_s << 28910 << u"master.example.org:28910"_s;
    QTest::newRow("address and port") << u"10.0.0.1"_s << 27950 << u"10.0.0.1:27950"_s;
    // The brackets keep the colons of the address apart from the one before the port.
    QTest::newRow("IPv6 and port") << u"2001:db8::1"_s << 27950 << u"[2001:db8::1]:27950"_s;
    // The port is written even when it equals the default, so the text reads the same under rules
    // without one.
    QTest::newRow("IPv6, default port") << u"::1"_s << 28910 << u"[::1]:28910"_s;
}

void HostPortTest::writesTheText()
{
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, shown);
    // The table holds the port as int; each row's value fits in 16 bits, so the cast loses
    // nothing.
    const HostPort hostPort{.host = host, .port = static_cast<std::uint16_t>(port)};
    QCOMPARE(hostPortText(hostPort), shown);
    const HostPortReading read = readHostPort(shown, Master);
    // If the reading is a fault, an empty HostPort is compared instead, so the case fails with a
    // mismatch rather than with an exception from std::get.
    QCOMPARE(std::get_if<HostPort>(&read) ? std::get<HostPort>(read) : HostPort{}, hostPort);
}

void HostPortTest::readsWhatItWrites_data()
{
    QTest::addColumn<bool>("ipv6");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::newRow("address and port") << false << u"127.0.0.1:28001"_s << u"127.0.0.1"_s << 28001;
    QTest::newRow("lowest port") << false << u"h:1"_s << u"h"_s << 1;
    // 65535 is the highest port taken; 65536 is among the refused texts, as 0 is beside the lowest
    // port, 1.
    QTest::newRow("highest port") << false << u"h:65535"_s << u"h"_s << 65535;
    QTest::newRow("host alone, default port") << true << u"h"_s << u"h"_s << 28910;
    // The brackets belong to the text alone: the host comes back without them, whether or not a
    // port follows.
    QTest::newRow("IPv6 in brackets") << true << u"[::1]:28911"_s << u"::1"_s << 28911;
    QTest::newRow("IPv6 in brackets, default port") << true << u"[::1]"_s << u"::1"_s << 28910;
    // The last colon must not be taken for the one before a port, which would leave port 1. The
    // whole text is an IPv6 address, so it is the host and the port is the default.
    QTest::newRow("IPv6 alone, default port") << true << u"2001:db8::1"_s << u"2001:db8::1"_s << 28910;
}

void HostPortTest::readsWhatItWrites()
{
    QFETCH(bool, ipv6);
    QFETCH(QString, text);
    QFETCH(QString, host);
    QFETCH(int, port);
    const HostPortReading read = readHostPort(text, ipv6 ? Master : Plain);
    const auto *fault = std::get_if<QString>(&read);
    // QVERIFY2 leaves the test on a fault, so std::get below finds a HostPort. The conditional
    // keeps the null pointer from being followed when there is no fault.
    QVERIFY2(!fault, fault ? qPrintable(*fault) : "");
    const HostPort got = std::get<HostPort>(read);
    QCOMPARE(got, (HostPort{.host = host, .port = static_cast<std::uint16_t>(port)}));
}

void HostPortTest::refusesWhatIsNoHostAndPort_data()
{
    QTest::addColumn<bool>("ipv6");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fault");
    const QString port = u"the port must be a number from 1 to 65535"_s;
    const QString leadingZero = u"a port with a leading zero is not taken"_s;
    QTest::newRow("port 0") << false << u"h:0"_s << port;
    QTest::newRow("port 65536") << false << u"h:65536"_s << port;
    QTest::newRow("empty port") << false << u"h:"_s << port;
    // QString::toInt would accept a sign, and a blank as in the next row, so these two rows hold
    // the reader to bare digits.
    QTest::newRow("signed port") << false << u"h:+1"_s << port;
    QTest::newRow("blank before the port") << false << u"h: 1"_s << port;
    // U+0661 is the Arabic-Indic digit one: a digit in Unicode, but only 0 to 9 count here.
    QTest::newRow("port of other digits") << false << QString::fromUtf8("h:\u0661") << port;
    // 028910 has the value 28910, within range, so it gets a fault of its own rather than the
    // range message.
    QTest::newRow("leading zero") << false << u"127.0.0.1:028910"_s << leadingZero;
    QTest::newRow("leading zero, short") << false << u"h:01"_s << leadingZero;
    QTest::newRow("leading zero, IPv6") << true << u"[::1]:080"_s << leadingZero;
    QTest::newRow("no port without a default") << false << u"h"_s << u"it names no port (HOST:PORT)"_s;
    QTest::newRow("bracket without its end") << true << u"[::1:1"_s << u"the '[' has no ']'"_s;
    QTest::newRow("brackets around no IPv6") << true << u"[h]:1"_s << u"the brackets hold an IPv6 address"_s;
    // Several colons without brackets, and the x keeps the whole from being an IPv6 address, so
    // the reader asks for brackets instead of guessing where the port starts.
    QTest::newRow("IPv6 and a port, no brackets")
        << true << u"::1:28910:x"_s << u"write an IPv6 address in brackets, as [2001:db8::1]:28910"_s;
}

void HostPortTest::refusesWhatIsNoHostAndPort()
{
    QFETCH(bool, ipv6);
    QFETCH(QString, text);
    QFETCH(QString, fault);
    const HostPortReading read = readHostPort(text, ipv6 ? Master : Plain);
    // An accepted text shows up as "read", which equals none of the expected faults and so fails
    // the case.
    QCOMPARE(std::get_if<QString>(&read) ? std::get<QString>(read) : u"read"_s, fault);
}

QTEST_MAIN(HostPortTest)
#include "tst_hostport.moc"
