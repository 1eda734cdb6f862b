// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Reading the emulator's ready report, line by line, as both programs that
// start the emulator do.
#include "tools/emu_report.h"

#include <QTest>

using emu::ReportLine;

// Lets the enum travel through QVariant, which the addColumn and QFETCH calls below rely on.
Q_DECLARE_METATYPE(ReportLine::Kind)

class EmuReportTest : public QObject
{
    Q_OBJECT

private slots:
    void readsLine_data();
    void readsLine();
    void readsPlayersLine_data();
    void readsPlayersLine();
};

// An empty endpoint column means that the line must yield no endpoint. The kind is still expected
// where only the address is bad, so a caller can tell a broken server line from an unrelated one.
void EmuReportTest::readsLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<ReportLine::Kind>("kind");
    QTest::addColumn<QByteArray>("endpoint");
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QByteArray>("name");

    QTest::newRow("ready") << QByteArray("ready") << ReportLine::Kind::Ready << QByteArray() << QByteArray()
                           << QByteArray();
    // The ready line has to be the bare word; anything behind it turns the line into Other.
    QTest::newRow("ready with more words") << QByteArray("ready now") << ReportLine::Kind::Other << QByteArray()
                                           << QByteArray() << QByteArray();
    QTest::newRow("master") << QByteArray("master 127.0.0.61:28910") << ReportLine::Kind::Master
                            << QByteArray("127.0.0.61:28910") << QByteArray() << QByteArray();
    // The name is all that follows the blank after the version, so the double blank inside and the
    // one at the end both survive.
    QTest::newRow("server, name with blanks")
        << QByteArray("server 127.0.0.62:40001 3.17.40 Ash  Hollow ") << ReportLine::Kind::Server
        << QByteArray("127.0.0.62:40001") << QByteArray("3.17.40") << QByteArray("Ash  Hollow ");
    QTest::newRow("server without a name") << QByteArray("server 127.0.0.62:40001 3.17.40")
                                           << ReportLine::Kind::Server << QByteArray("127.0.0.62:40001")
                                           << QByteArray("3.17.40") << QByteArray();
    // 65535 is the highest port, so 65536 costs the line its endpoint, while version and name are
    // still read.
    QTest::newRow("server, port out of range") << QByteArray("server 127.0.0.62:65536 1 A")
                                               << ReportLine::Kind::Server << QByteArray() << QByteArray("1")
                                               << QByteArray("A");
    // The port must be a number to its last character; the leading digits alone are not accepted.
    QTest::newRow("master, port with letters") << QByteArray("master 127.0.0.61:28910x") << ReportLine::Kind::Master
                                               << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("master, no port") << QByteArray("master 127.0.0.61") << ReportLine::Kind::Master << QByteArray()
                                     << QByteArray() << QByteArray();
    // An IPv6 loopback master leaves endpoint empty and reports its port in ipv6LoopbackPort,
    // which readsLine checks by itself.
    QTest::newRow("master on IPv6 loopback") << QByteArray("master [::1]:28911") << ReportLine::Kind::Master
                                             << QByteArray() << QByteArray() << QByteArray();
    // Host names are not looked up; only a numeric address gives an endpoint.
    QTest::newRow("master, host name") << QByteArray("master localhost:28910") << ReportLine::Kind::Master
                                       << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("empty line") << QByteArray() << ReportLine::Kind::Other << QByteArray() << QByteArray()
                                << QByteArray();
    QTest::newRow("other text") << QByteArray("listening") << ReportLine::Kind::Other << QByteArray()
                                << QByteArray() << QByteArray();
}

// The endpoint is turned back into ADDRESS:PORT text, so one comparison covers the address, the
// port and the case of no endpoint at all.
void EmuReportTest::readsLine()
{
    QFETCH(QByteArray, line);
    QFETCH(ReportLine::Kind, kind);
    QFETCH(QByteArray, endpoint);
    QFETCH(QByteArray, version);
    QFETCH(QByteArray, name);

    const ReportLine report = emu::ReadReportLine(line.toStdString());
    QCOMPARE(report.kind, kind);
    const QByteArray readEndpoint =
        report.endpoint ? QByteArray::fromStdString(lobbydir::EndpointAddressText(*report.endpoint) + ":"
                                                    + std::to_string(report.endpoint->port))
                        : QByteArray();
    QCOMPARE(readEndpoint, endpoint);
    QCOMPARE(QByteArray::fromStdString(report.version), version);
    QCOMPARE(QByteArray::fromStdString(report.name), name);
    // Holds in both directions: the port is set for the [::1] row and must be unset for every
    // other row, including those with an ordinary address.
    QCOMPARE(report.ipv6LoopbackPort.has_value(), line.contains("[::1]"));
    // 28911 is the port in the one row that has [::1]; another such row with a different port
    // would need a column of its own.
    if (report.ipv6LoopbackPort)
        QCOMPARE(int(*report.ipv6LoopbackPort), 28911);
}

// The player count is expected as the text in the line, not as two numbers. The name follows the
// same rule as on a server line: the rest of the line with its blanks, or empty when there is
// none.
void EmuReportTest::readsPlayersLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<ReportLine::Kind>("kind");
    QTest::addColumn<QByteArray>("players");
    QTest::addColumn<QByteArray>("name");

    QTest::newRow("players, name with blanks") << QByteArray("players 3/16 Ash  Hollow ") << ReportLine::Kind::Players
                                               << QByteArray("3/16") << QByteArray("Ash  Hollow ");
    QTest::newRow("players without a name") << QByteArray("players 0/8") << ReportLine::Kind::Players
                                            << QByteArray("0/8") << QByteArray();
    // The first word has to match as a whole; a word that merely begins with "players" makes the
    // line Other.
    QTest::newRow("longer word") << QByteArray("playersX 0/8 A") << ReportLine::Kind::Other << QByteArray()
                                 << QByteArray();
}

void EmuReportTest::readsPlayersLine()
{
    QFETCH(QByteArray, line);
    QFETCH(ReportLine::Kind, kind);
    QFETCH(QByteArray, players);
    QFETCH(QByteArray, name);

    // The tables share the reader but not the columns: version and endpoint are not compared here,
    // as a players line carries neither.
    const ReportLine report = emu::ReadReportLine(line.toStdString());
    QCOMPARE(report.kind, kind);
    QCOMPARE(QByteArray::fromStdString(report.players), players);
    QCOMPARE(QByteArray::fromStdString(report.name), name);
}

// Reading a line is a plain function call, so no application object or event loop is created.
QTEST_APPLESS_MAIN(EmuReportTest)
#include "tst_emu_report.moc"
