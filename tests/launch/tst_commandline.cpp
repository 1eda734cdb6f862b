// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The switch texts and the way the game reads them back, from plain values.
#include "launch/commandline.h"

#include <QTest>

using launch::HostSettings;
using launch::JoinSettings;
using launch::PlayerSettings;

// Compares the switch strings built from player, join and host settings with exact expected texts,
// then checks the splitter and the quoting that those strings depend on. Each _data method fills a
// table and its namesake runs once per row. Most settings rows copy one of three start-up
// constants and change just the fields they are about, so a change to a constant shifts the
// expected text of many rows. The metatype declarations let the settings structs travel through
// QTest columns.
Q_DECLARE_METATYPE(PlayerSettings)
Q_DECLARE_METATYPE(JoinSettings)
Q_DECLARE_METATYPE(HostSettings)

namespace {

// The selections are positions counted from 0, while the -color switch counts from 1, so
// colourIndex 6 comes out as "-color 7". The rows with an unusable position expect these same
// selections back.
const PlayerSettings StartPlayer{.veltroEdition = false,
                                 .veltroCharacter = 0,
                                 .classicCharacter = 0,
                                 .name = QStringLiteral("Comet"),
                                 .colourIndex = 6};
// The team "Either" adds no -ctfteam switch, and a box that is off adds nothing, so this value
// gives -connect alone.
const JoinSettings StartJoin{.server = QStringLiteral("192.0.2.1:7777"),
                             .team = QStringLiteral("Either"),
                             .noDownload = false,
                             .noFiles = false};
// The numbers are held as text and reach the switches as typed. With advertise off the switch
// -noadvertise appears; turning it on removes the switch.
const HostSettings StartHost{.gameType = QStringLiteral("Match"),
                             .timeLimit = QStringLiteral("5"),
                             .initialMap = QStringLiteral("70"),
                             .maxPlayers = QStringLiteral("8"),
                             .dedicated = false,
                             .advertise = false};

// Takes the settings by value, so the shared constants stay as they are and rows cannot affect
// each other. The change must take its parameter by reference, as the lambdas here do with auto &,
// or its edits would be lost with its own copy.
template<typename Settings, typename Change>
Settings with(Settings settings, Change change)
{
    change(settings);
    return settings;
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void playerArgs_data();
    void playerArgs();
    void joinArgs_data();
    void joinArgs();
    void refusedServer_data();
    void refusedServer();
    void hostArgs_data();
    void hostArgs();
    void gameTypeNumber_data();
    void gameTypeNumber();
    void splitCommandLine_data();
    void splitCommandLine();
    void quotedArgument_data();
    void quotedArgument();
};

void TestCommandLine::playerArgs_data()
{
    QTest::addColumn<PlayerSettings>("settings");
    // QTest stores a plain string literal in a row as a QString, so the column has to be declared
    // as QString, not as const char *.
    QTest::addColumn<QString>("expected");

    QTest::newRow("start-up") << StartPlayer << " -skin COMET -name \"Comet\" -color 7";
    // 11 is the last position of the 12-entry list. classicCharacter is still 0 here, so COMET
    // would show that the wrong list was read.
    QTest::newRow("Veltro takes the 12-entry list: Nox")
        << with(StartPlayer, [](auto &s) { s.veltroEdition = true; s.veltroCharacter = 11; })
        << " -skin NOX -name \"Comet\" -color 7";
    QTest::newRow("Veltro reaches Iron Bramble")
        << with(StartPlayer, [](auto &s) { s.veltroEdition = true; s.veltroCharacter = 4; })
        << " -skin IRON_BRAMBLE -name \"Comet\" -color 7";
    // 11 lies outside the 3-entry list, so this row also shows that veltroCharacter is ignored
    // while veltroEdition is off.
    QTest::newRow("other version takes the 3-entry list: Bramble, whatever the other shows")
        << with(StartPlayer, [](auto &s) { s.veltroCharacter = 11; s.classicCharacter = 2; })
        << " -skin BRAMBLE -name \"Comet\" -color 7";
    QTest::newRow("Grey is 1") << with(StartPlayer, [](auto &s) { s.colourIndex = 0; })
                               << " -skin COMET -name \"Comet\" -color 1";
    QTest::newRow("Yellow is 15") << with(StartPlayer, [](auto &s) { s.colourIndex = 14; })
                                  << " -skin COMET -name \"Comet\" -color 15";
    QTest::newRow("empty name") << with(StartPlayer, [](auto &s) { s.name.clear(); })
                                << " -skin COMET -name \"\" -color 7";
    QTest::newRow("name with blanks stays whole, untrimmed")
        << with(StartPlayer, [](auto &s) { s.name = QStringLiteral(" Big  Comet "); })
        << " -skin COMET -name \" Big  Comet \" -color 7";
    // Only the quotes gain a backslash. The backslash before " Lee" stays single because no quote
    // follows it.
    QTest::newRow("quotes in the name are escaped")
        << with(StartPlayer, [](auto &s) { s.name = QStringLiteral("Ann \"Ace\" \\ Lee"); })
        << " -skin COMET -name \"Ann \\\"Ace\\\" \\ Lee\" -color 7";
    // A single backslash here would escape the closing quote, and " -color 7" would be read as
    // part of the name.
    QTest::newRow("backslash ending the name is doubled")
        << with(StartPlayer, [](auto &s) { s.name = QStringLiteral("Comet\\"); })
        << " -skin COMET -name \"Comet\\\\\" -color 7";
    QTest::newRow("no selection counts as the start-up selection")
        << with(StartPlayer, [](auto &s) { s.classicCharacter = -1; s.colourIndex = -1; })
        << " -skin COMET -name \"Comet\" -color 7";
    // Both positions are one past the end: the last valid ones are 11 for the character and 14 for
    // the colour. Neither is clamped to the last entry; both fall back to the start-up selection.
    QTest::newRow("a position past the list counts as the start-up selection")
        << with(StartPlayer, [](auto &s) { s.veltroEdition = true; s.veltroCharacter = 12; s.colourIndex = 15; })
        << " -skin COMET -name \"Comet\" -color 7";
}

void TestCommandLine::playerArgs()
{
    QFETCH(PlayerSettings, settings);
    QFETCH(QString, expected);
    QCOMPARE(launch::playerArgs(settings), expected);
}

void TestCommandLine::joinArgs_data()
{
    QTest::addColumn<JoinSettings>("settings");
    QTest::addColumn<QString>("expected");

    // The text begins with a blank, as the player and host texts do, so the pieces can be appended
    // to one another without a separator.
    QTest::newRow("start-up") << StartJoin << " -connect 192.0.2.1:7777";
    QTest::newRow("Red with both boxes")
        << with(StartJoin, [](auto &s) { s.team = QStringLiteral("Red"); s.noDownload = s.noFiles = true; })
        << " -connect 192.0.2.1:7777 -ctfteam Red -nodownload -nofiles";
    QTest::newRow("Blue, files box only")
        << with(StartJoin, [](auto &s) { s.team = QStringLiteral("Blue"); s.noFiles = true; })
        << " -connect 192.0.2.1:7777 -ctfteam Blue -nofiles";
    QTest::newRow("download box only") << with(StartJoin, [](auto &s) { s.noDownload = true; })
                                       << " -connect 192.0.2.1:7777 -nodownload";
    // Nothing follows the blank after -connect, so the splitter finds no server argument and the
    // next switch comes straight after it, as the row "empty server leaves no argument" shows.
    QTest::newRow("empty server is not refused") << with(StartJoin, [](auto &s) { s.server.clear(); })
                                                 << " -connect ";
}

void TestCommandLine::joinArgs()
{
    QFETCH(JoinSettings, settings);
    QFETCH(QString, expected);
    const launch::JoinArgs args = launch::joinArgs(settings);
    // QVERIFY leaves the test method on failure, so std::get is not reached when joinArgs returned
    // a refusal; it would throw then.
    QVERIFY(std::holds_alternative<QString>(args));
    QCOMPARE(std::get<QString>(args), expected);
}

void TestCommandLine::refusedServer_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("reason");

    // The server is written without quotes, so this text would split in two and hand the game a
    // -dedicated switch. joinArgs refuses such characters instead of quoting them.
    QTest::newRow("blank and further words") << "192.0.2.1:7777 -dedicated" << "a blank";
    QTest::newRow("trailing blank") << "192.0.2.1:7777 " << "a blank";
    QTest::newRow("tab") << "192.0.2.1:\t7777" << "a tab";
    QTest::newRow("double quote") << "192.0.2.1:7777\"" << "a double quote";
}

void TestCommandLine::refusedServer()
{
    QFETCH(QString, server);
    QFETCH(QString, reason);
    const launch::JoinArgs args = launch::joinArgs(with(StartJoin, [&](auto &s) { s.server = server; }));
    // get_if gives null when args holds a switch text, hence the check before the message is read.
    // The pointer leads into args, which therefore has to be a named variable that outlives it.
    const auto *refusal = std::get_if<launch::Refusal>(&args);
    QVERIFY(refusal);
    // The message must repeat the server unchanged between quotes, which also makes a trailing
    // blank noticeable.
    QVERIFY2(refusal->message.contains(u'"' + server + u'"'), qPrintable(refusal->message));
    QVERIFY2(refusal->message.contains(reason), qPrintable(refusal->message));
}

void TestCommandLine::hostArgs_data()
{
    QTest::addColumn<HostSettings>("settings");
    QTest::addColumn<QString>("expected");

    // The two blanks after -gametype belong to the exact text. The splitter counts a run of blanks
    // as one separator, so the number is still the next argument.
    QTest::newRow("start-up")
        << StartHost << " -server 1 -timer 5 -warp 70 -maxplayers 8 -gametype  1 -noadvertise";
    QTest::newRow("Chaos, dedicated")
        << with(StartHost, [](auto &s) {
               s.gameType = QStringLiteral("Chaos");
               s.timeLimit = QStringLiteral("12");
               s.initialMap = QStringLiteral("1");
               s.maxPlayers = QStringLiteral("32");
               s.dedicated = true;
           })
        << " -server 1 -timer 12 -warp 1 -maxplayers 32 -gametype  5 -dedicated -noadvertise";
    QTest::newRow("advertised") << with(StartHost, [](auto &s) { s.advertise = true; })
                                << " -server 1 -timer 5 -warp 70 -maxplayers 8 -gametype  1";
    QTest::newRow("leading zero kept") << with(StartHost, [](auto &s) { s.timeLimit = QStringLiteral("05"); })
                                       << " -server 1 -timer 05 -warp 70 -maxplayers 8 -gametype  1 -noadvertise";
    // The map is quoted only where it needs it: "70" goes out bare, while a text with a blank gets
    // quotes and cannot add a switch of its own.
    QTest::newRow("map with a blank stays one argument")
        << with(StartHost, [](auto &s) { s.initialMap = QStringLiteral("7 -dedicated"); })
        << " -server 1 -timer 5 -warp \"7 -dedicated\" -maxplayers 8 -gametype  1 -noadvertise";
    // Unescaped, the quote would open a stretch running to the end of the line, and -maxplayers
    // and all that follows would become part of the map.
    QTest::newRow("map with a quote cannot swallow the switches after it")
        << with(StartHost, [](auto &s) { s.initialMap = QStringLiteral("7\"0"); })
        << " -server 1 -timer 5 -warp \"7\\\"0\" -maxplayers 8 -gametype  1 -noadvertise";
}

void TestCommandLine::hostArgs()
{
    QFETCH(HostSettings, settings);
    QFETCH(QString, expected);
    QCOMPARE(launch::hostArgs(settings), expected);
}

void TestCommandLine::gameTypeNumber_data()
{
    QTest::addColumn<QString>("gameType");
    QTest::addColumn<int>("number");

    QTest::newRow("Match") << "Match" << 1;
    QTest::newRow("Tag") << "Tag" << 3;
    QTest::newRow("Capture the Flag") << "Capture the Flag" << 4;
    QTest::newRow("Chaos") << "Chaos" << 5;
    QTest::newRow("Race") << "Race" << 2;
    QTest::newRow("Co-op") << "Co-op" << 0;
    // Names are matched exactly, letter case and blanks included, and whatever does not match
    // counts as 1, the number of Match. So "co-op" gives 1 although "Co-op" gives 0.
    QTest::newRow("other letter case") << "co-op" << 1;
    QTest::newRow("other case inside") << "Capture the flag" << 1;
    QTest::newRow("trailing blank") << "Chaos " << 1;
    QTest::newRow("empty") << "" << 1;
    QTest::newRow("unknown word") << "Deathmatch" << 1;
}

void TestCommandLine::gameTypeNumber()
{
    QFETCH(QString, gameType);
    QFETCH(int, number);
    QCOMPARE(launch::gameTypeNumber(gameType), number);
}

void TestCommandLine::splitCommandLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("only blanks and tabs") << " \t  " << QStringList{};
    QTest::newRow("quoted name") << " -name \"Comet\"" << QStringList{"-name", "Comet"};
    QTest::newRow("two blanks count once") << " -gametype  1" << QStringList{"-gametype", "1"};
    QTest::newRow("empty server leaves no argument") << " -connect  -skin" << QStringList{"-connect", "-skin"};
    QTest::newRow("tab separates") << "a\tb" << QStringList{"a", "b"};
    QTest::newRow("trailing blank") << "a " << QStringList{"a"};
    // The quotes begin an argument even with nothing between them, whereas blanks alone never do.
    // This is how an empty name keeps its place before -color.
    QTest::newRow("empty quotes give an empty argument") << " -name \"\" -color" << QStringList{"-name", "", "-color"};
    // A quote only switches between the quoted and the plain state; it does not end the argument,
    // so the text on both sides joins up.
    QTest::newRow("quoted stretch inside an argument") << "a\"b c\"d" << QStringList{"ab cd"};
    QTest::newRow("blanks and tabs inside quotes") << "\"a \t b\"" << QStringList{"a \t b"};
    QTest::newRow("unclosed quote runs to the end") << "\"a b" << QStringList{"a b"};
    QTest::newRow("backslashes alone are literal") << "C:\\a\\\\b\\" << QStringList{"C:\\a\\\\b\\"};
    // Backslashes count only in a run right before a quote. Each pair gives one backslash; an odd
    // one left over makes the quote literal, and with none left over the quote opens or closes a
    // stretch.
    QTest::newRow("one backslash escapes a quote") << "a\\\"b" << QStringList{"a\"b"};
    // The pair gives one backslash and the quote closes, so b is an argument of its own.
    QTest::newRow("two backslashes and a quote") << "\"a\\\\\" b" << QStringList{"a\\", "b"};
    QTest::newRow("three backslashes and a quote") << "a\\\\\\\"b" << QStringList{"a\\\"b"};
    // Four make two pairs and leave none over, so the quote opens a stretch and the blank before c
    // is kept.
    QTest::newRow("four backslashes and a quote") << "a\\\\\\\\\"b c\"" << QStringList{"a\\\\b c"};
    QTest::newRow("escaped quote inside quotes") << "\"a \\\" b\"" << QStringList{"a \" b"};
    QTest::newRow("backslash before a blank") << "\"a\\ b\"" << QStringList{"a\\ b"};
}

void TestCommandLine::splitCommandLine()
{
    QFETCH(QString, text);
    QFETCH(QStringList, arguments);
    QCOMPARE(launch::splitCommandLine(text), arguments);
}

void TestCommandLine::quotedArgument_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("quoted");

    // Quotes are put round every text, even one that would not need them.
    QTest::newRow("plain") << "Comet" << "\"Comet\"";
    QTest::newRow("empty") << "" << "\"\"";
    QTest::newRow("blanks and tab") << "a b\tc" << "\"a b\tc\"";
    QTest::newRow("quotes and a final backslash") << "Ann \"Ace\" \\" << "\"Ann \\\"Ace\\\" \\\\\"";
    QTest::newRow("backslash before a blank stays single") << "Ann \"Ace\" \\ Lee" << "\"Ann \\\"Ace\\\" \\ Lee\"";
    // Two backslashes before the quote become four, and a fifth escapes the quote itself. Read
    // back, five give two backslashes and a literal quote.
    QTest::newRow("backslash run before a quote doubled") << "a\\\\\"b" << "\"a\\\\\\\\\\\"b\"";
    QTest::newRow("backslashes inside stay") << "C:\\a\\b" << "\"C:\\a\\b\"";
    // The closing quote follows the backslash, so it is doubled like any run before a quote.
    QTest::newRow("only a backslash") << "\\" << "\"\\\\\"";
    QTest::newRow("only a quote") << "\"" << "\"\\\"\"";
    // Without the escapes the splitter would see x, -dedicated and an empty argument instead of
    // one text.
    QTest::newRow("a switch inside") << "x\" -dedicated \"" << "\"x\\\" -dedicated \\\"\"";
}

// Every text comes back whole as one argument, between other switches.
void TestCommandLine::quotedArgument()
{
    QFETCH(QString, text);
    QFETCH(QString, quoted);
    QCOMPARE(launch::quotedArgument(text), quoted);
    // The switches on both sides would show a quote that closes too early or too late. The
    // parentheses around the list keep the preprocessor from taking its commas as separators of
    // macro arguments.
    QCOMPARE(launch::splitCommandLine(" -name " + quoted + " -color 7"), (QStringList{"-name", text, "-color", "7"}));
}

// Runs with a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
