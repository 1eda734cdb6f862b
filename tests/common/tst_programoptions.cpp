// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Reading the program's command line past the toolkit's own options, and
// choosing the master servers from the command line, the environment and
// the built-in list.
#include "common/buildconfig.h"
#include "common/programoptions.h"

#include <QTest>

using Request = ProgramOptions::Request;

// Checks how a list of program arguments becomes a ProgramOptions or a CommandLineRefusal, and
// which source of master servers is taken. Each function ending in _data fills a table, and Qt
// Test runs the test function of the same name once for each row, handing over the columns through
// QFETCH. Masters are compared as text through masterServerTexts, so a row fixes both what was
// read and the form in which it is written back. Refusals are compared word for word, so a change
// to a message needs the same change in the tables.
class ProgramOptionsTest : public QObject
{
    Q_OBJECT

private slots:
    void readsTheCommandLine_data();
    void readsTheCommandLine();
    void refusesWhatItCannotFollow_data();
    void refusesWhatItCannotFollow();
    void takesOneServerToJoin_data();
    void takesOneServerToJoin();
    void helpNamesEveryWayToChooseTheMasters();
    void firstSourceThatNamesMastersWins_data();
    void firstSourceThatNamesMastersWins();
};

namespace {

// 249 letters and the four characters of ".org" make 253, the longest host name accepted. One
// letter put in front gives the 254 that another table expects to be refused.
const QString Host253 = QString(249, u'a') + QStringLiteral(".org");

// 127.0.0.1 to 127.0.0.count, as they are written.
QStringList loopbackMasters(int count)
{
    // The entries all differ, so dropping duplicates leaves exactly count of them. They carry no
    // port, which is also how a master on the default port is written back, so one list can serve
    // as the input and as the expected result.
    QStringList masters;
    for (int n = 1; n <= count; ++n)
        masters << QStringLiteral("127.0.0.%1").arg(n);
    return masters;
}

// The source opens the sentence, so callers pass it with a capital letter. The 16 is written out
// here, and the rows that use 16 and 17 masters have to change along with it.
QString tooManyMasters(const QString &source)
{
    return QStringLiteral("%1 names more than 16 master servers, the most that are asked.").arg(source);
}

} // namespace

void ProgramOptionsTest::readsTheCommandLine_data()
{
    // Column names and types must match the QFETCH lines of the test. The arguments leave out the
    // program's name, which the test puts in front.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Request>("request");
    QTest::addColumn<QStringList>("masters");

    const QStringList none;
    QTest::newRow("nothing") << none << Request::Run << none;
    QTest::newRow("--master host") << QStringList{"--master", "master.example.org"} << Request::Run
                                   << QStringList{"master.example.org"};
    QTest::newRow("--master=host") << QStringList{"--master=10.0.0.5"} << Request::Run << QStringList{"10.0.0.5"};
    QTest::newRow("-master host") << QStringList{"-master", "10.0.0.5"} << Request::Run << QStringList{"10.0.0.5"};
    QTest::newRow("host:port") << QStringList{"--master", "10.0.0.5:27900"} << Request::Run
                               << QStringList{"10.0.0.5:27900"};
    // The default port 28910 is dropped when a named host or IPv4 address is written back, so the
    // text with the port and the one without it mean the same master.
    QTest::newRow("the default port written out") << QStringList{"--master", "127.0.0.2:28910"} << Request::Run
                                                   << QStringList{"127.0.0.2"};
    QTest::newRow("lowest and highest port") << QStringList{"--master", "a:1,b:65535"} << Request::Run
                                             << QStringList{"a:1", "b:65535"};
    QTest::newRow("[IPv6]:port") << QStringList{"--master", "[::1]:28911"} << Request::Run
                                 << QStringList{"[::1]:28911"};
    // An IPv6 address is written back with brackets and port even when the port is the default
    // one, unlike the other kinds of host.
    QTest::newRow("[IPv6] alone") << QStringList{"--master", "[2001:db8::1]"} << Request::Run
                                  << QStringList{"[2001:db8::1]:28910"};
    // Several colons without brackets are taken as a whole address, not as a host and a port:
    // "::1" is the host, and the port is filled in as 28910.
    QTest::newRow("IPv6 without brackets") << QStringList{"--master", "::1"} << Request::Run
                                           << QStringList{"[::1]:28910"};
    QTest::newRow("longest host name") << QStringList{"--master", Host253} << Request::Run << QStringList{Host253};
    // The masters keep the order in which they were given; b before a shows that they are not
    // sorted.
    QTest::newRow("--master twice, in order") << QStringList{"--master", "b.example", "--master", "a.example"}
                                              << Request::Run << QStringList{"b.example", "a.example"};
    QTest::newRow("a list separated by commas") << QStringList{"--master", "a.example,b.example:1"} << Request::Run
                                                << QStringList{"a.example", "b.example:1"};
    // Masters are compared after the default port is filled in and without regard to case, so
    // "A.Example:28910" equals the earlier "a.example". The first spelling and its place in the
    // list are kept.
    QTest::newRow("a master given twice counts once")
        << QStringList{"--master", "a.example", "--master", "b.example,A.Example:28910"} << Request::Run
        << QStringList{"a.example", "b.example"};
    QTest::newRow("one host on two ports is two masters") << QStringList{"--master", "a.example,a.example:1"}
                                                          << Request::Run << QStringList{"a.example", "a.example:1"};

    // The limit includes its last value: 16 different masters pass, and 17 are refused in the
    // other table.
    QTest::newRow("as many masters as are asked") << QStringList{"--master", loopbackMasters(16).join(u',')}
                                                  << Request::Run << loopbackMasters(16);
    QTest::newRow("a seventeenth given twice counts once")
        << QStringList{"--master", loopbackMasters(16).join(u','), "--master", "127.0.0.16"} << Request::Run
        << loopbackMasters(16);

    // The toolkit's own options, as it takes them out itself.
    QTest::newRow("-platform value") << QStringList{"-platform", "offscreen", "--master", "a"} << Request::Run
                                     << QStringList{"a"};
    QTest::newRow("--platform value") << QStringList{"--platform", "offscreen"} << Request::Run << none;
    // A last -platform with no value after it is let through, while -style in the same place is
    // refused as unknown in the other table.
    QTest::newRow("-platform last") << QStringList{"--master", "a", "-platform"} << Request::Run << QStringList{"a"};
    // The value is whatever comes next, even when it looks like an option. If "--bogus" were not
    // taken along with -platform, it would be refused as unknown.
    QTest::newRow("-platform takes what follows") << QStringList{"-platform", "--bogus"} << Request::Run << none;
    QTest::newRow("-style value") << QStringList{"-style", "fusion"} << Request::Run << none;
    QTest::newRow("-style=value") << QStringList{"-style=fusion"} << Request::Run << none;
    QTest::newRow("-stylesheet value") << QStringList{"-stylesheet", "look.qss"} << Request::Run << none;
    QTest::newRow("-display value") << QStringList{"-display", ":0"} << Request::Run << none;
    QTest::newRow("-qwindowgeometry value") << QStringList{"-qwindowgeometry", "100x100+0+0"} << Request::Run
                                            << none;
    // This option takes no value. If it took one, it would swallow "--master" and leave "a" behind
    // as an unexpected argument.
    QTest::newRow("-reverse alone") << QStringList{"-reverse", "--master", "a"} << Request::Run << QStringList{"a"};
    QTest::newRow("masters around toolkit options")
        << QStringList{"--master", "a", "-platform", "offscreen", "-reverse", "--master", "b"} << Request::Run
        << QStringList{"a", "b"};

    QTest::newRow("--help") << QStringList{"--help"} << Request::Help << none;
    QTest::newRow("-h") << QStringList{"-h"} << Request::Help << none;
    QTest::newRow("--version") << QStringList{"--version"} << Request::Version << none;
    QTest::newRow("-v") << QStringList{"-v"} << Request::Version << none;
    QTest::newRow("help beside the toolkit's own options") << QStringList{"-platform", "xcb", "--help"}
                                                           << Request::Help << none;
    // Once help is asked for, a host that cannot be read is no reason to refuse, and no masters
    // are given. This holds only for bad values: an unknown option or a missing value is still
    // refused beside --help.
    QTest::newRow("help beside a bad master") << QStringList{"--master", "-x", "--help"} << Request::Help << none;
    // Help wins over version even when --version comes first.
    QTest::newRow("help before version") << QStringList{"--version", "--help"} << Request::Help << none;
}

void ProgramOptionsTest::readsTheCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(Request, request);
    QFETCH(QStringList, masters);

    // The first entry stands for the program's name and is not read as an argument. Without it,
    // the first argument of each row would be passed over in its place.
    const CommandLine read = readProgramOptions(QStringList{"zarvo-launcher"} + arguments);
    // Looking for a refusal first makes the row fail with the refusal's own message; std::get
    // below would throw on the wrong alternative and say nothing of the cause.
    if (const auto *refused = std::get_if<CommandLineRefusal>(&read))
        QFAIL(qPrintable(refused->message));
    QCOMPARE(std::get<ProgramOptions>(read).request, request);
    QCOMPARE(masterServerTexts(std::get<ProgramOptions>(read).masterServers), masters);
}

void ProgramOptionsTest::refusesWhatItCannotFollow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("refusal");

    // The rows fill both places with one call of arg, which replaces them in a single pass, so the
    // host's text is not searched for further places to fill.
    const QString notAMaster = QStringLiteral("The option '--master' names '%1', which is not a master server: %2.");
    const QString longText(100000, u'x');
    // An overlong text is cut to its first 60 characters, followed by its full length, so that a
    // message stays short whatever was given.
    const QString longShown = QString(60, u'x') + QStringLiteral("... (100000 characters)");

    QTest::newRow("unknown option") << QStringList{"--bogus"} << "Unknown option 'bogus'.";
    // An unknown option is refused even if help is asked for, whether it comes before or after the
    // option that is known.
    QTest::newRow("unknown option before --help") << QStringList{"--bogus", "--help"} << "Unknown option 'bogus'.";
    QTest::newRow("unknown option after --version") << QStringList{"--version", "--bogus"}
                                                    << "Unknown option 'bogus'.";
    QTest::newRow("-h beside an unknown short option") << QStringList{"-h", "-q"} << "Unknown option 'q'.";
    QTest::newRow("--help before --master without host") << QStringList{"--help", "--master"}
                                                         << "Missing value after '--master'.";
    QTest::newRow("--master without host") << QStringList{"--master"} << "Missing value after '--master'.";
    // An empty string counts as a value that was given, so the refusal differs from the one for
    // --master at the very end.
    QTest::newRow("--master with empty host") << QStringList{"--master", ""} << "The option '--master' needs a host.";
    QTest::newRow("argument") << QStringList{"master.example.org"} << "Unexpected argument 'master.example.org'.";
    QTest::newRow("-style without its value is no toolkit option") << QStringList{"-style"}
                                                                   << "Unknown option 'style'.";
    QTest::newRow("two hosts in one") << QStringList{"--master", "127.0.0.2 127.0.0.1"}
                                      << notAMaster.arg("127.0.0.2 127.0.0.1",
                                                        "a host holds no blanks or control characters");
    // A control character is shown as its visible symbol, here U+2409 for the tab, so the message
    // itself holds no tab.
    QTest::newRow("tab in the host") << QStringList{"--master", "a\tb"}
                                     << notAMaster.arg(u"a\u2409b", "a host holds no blanks or control characters");
    QTest::newRow("host like an option") << QStringList{"--master", "-x"}
                                         << notAMaster.arg("-x", "a host cannot start with '-'");
    // One bad host refuses the whole command line; the good master before it is not kept.
    QTest::newRow("the second --master is bad") << QStringList{"--master", "a", "--master", "-x"}
                                                << notAMaster.arg("-x", "a host cannot start with '-'");
    // One letter and Host253 make 254 characters. Host253 starts with the same letter, so the 60
    // characters shown are all 'a'.
    QTest::newRow("host one byte too long")
        << QStringList{"--master", u'a' + Host253}
        << notAMaster.arg(QString(60, u'a') + QStringLiteral("... (254 characters)"),
                          "a host name is at most 253 characters long");
    // The limit is measured in UTF-8 bytes: 127 characters of two bytes each make 254, one too
    // many. The length in the shown text still counts characters, hence 127.
    QTest::newRow("host of two-byte characters too long")
        << QStringList{"--master", QString(127, u'é')}
        << notAMaster.arg(QString(60, u'é') + QStringLiteral("... (127 characters)"),
                          "a host name is at most 253 characters long");
    // Just below and just above the range, a number too large for 32 bits, no digits, a sign, a
    // trailing letter and a leading blank. An empty port after the colon is refused and does not
    // stand for the default, and the blank in "a: 1" is reported as a bad port, not as a blank in
    // the host.
    for (const char *port : {"0", "65536", "99999999999", "", "+1", "1a", " 1"})
        QTest::addRow("port '%s'", port) << QStringList{"--master", QStringLiteral("a:") + port}
                                         << notAMaster.arg(QStringLiteral("a:") + port,
                                                           "the port must be a number from 1 to 65535");
    QTest::newRow("port without host") << QStringList{"--master", ":28910"}
                                       << notAMaster.arg(":28910", "the host is missing");
    // More than one colon without brackets can only be an IPv6 address. This text is none, so the
    // refusal explains how to write one with a port.
    QTest::newRow("port of a host given twice")
        << QStringList{"--master", "127.0.0.2:28910:28910"}
        << notAMaster.arg("127.0.0.2:28910:28910", "write an IPv6 address in brackets, as [2001:db8::1]:28910");
    QTest::newRow("[ without ]") << QStringList{"--master", "[::1"} << notAMaster.arg("[::1", "the '[' has no ']'");
    QTest::newRow("text after ]") << QStringList{"--master", "[::1]28910"}
                                  << notAMaster.arg("[::1]28910", "only ':' and a port may follow the ']'");
    QTest::newRow("empty brackets") << QStringList{"--master", "[]:28910"}
                                    << notAMaster.arg("[]:28910", "the host is missing");
    // Brackets are kept for IPv6 addresses, so a host name inside them is refused although the
    // port is good.
    QTest::newRow("no IPv6 address in brackets") << QStringList{"--master", "[a.example]:1"}
                                                 << notAMaster.arg("[a.example]:1",
                                                                   "the brackets hold an IPv6 address");
    // The refusal quotes the whole list, since an empty entry has no text of its own to show.
    QTest::newRow("empty entry in a list") << QStringList{"--master", "a,,b"}
                                           << "The option '--master' has an empty entry in 'a,,b'.";
    QTest::newRow("comma at the end") << QStringList{"--master", "a,"}
                                      << "The option '--master' has an empty entry in 'a,'.";

    QTest::newRow("a seventeenth master") << QStringList{"--master", loopbackMasters(17).join(u',')}
                                          << tooManyMasters("The option '--master'");
    // The limit holds for all uses of the option together: 16 in the first and one new master in
    // the second make 17.
    QTest::newRow("a seventeenth in another --master")
        << QStringList{"--master", loopbackMasters(16).join(u','), "--master", "127.0.0.17"}
        << tooManyMasters("The option '--master'");
    // The name is shown and counted without its dashes, so the length is 100000 and not 100002.
    QTest::newRow("overlong option") << QStringList{"--" + longText} << "Unknown option '" + longShown + "'.";
    QTest::newRow("overlong argument") << QStringList{longText} << "Unexpected argument '" + longShown + "'.";
    QTest::newRow("overlong host")
        << QStringList{"--master", longText} << notAMaster.arg(longShown, "a host name is at most 253 characters long");
    // Each control character becomes the symbol at 0x2400 plus its code: escape, 0x1b, gives
    // U+241B, and the bell, 0x07, gives U+2407. A terminal that prints the message then gets no
    // colour sequence and no bell.
    QTest::newRow("control characters in an argument") << QStringList{"\x1b[31mred\a"}
                                                       << u"Unexpected argument '\u241b[31mred\u2407'."_qs;
    // Only an argument with the zarvo scheme is taken as a server to join; a bare host and port
    // needs --connect.
    QTest::newRow("argument beside a link") << QStringList{"zarvo://h:1", "h:2"} << "Unexpected argument 'h:2'.";
    QTest::newRow("--connect without address") << QStringList{"--connect"} << "Missing value after '--connect'.";
    // Links and --connect share one place for a server, so any two of them together are refused,
    // even when the two are of different forms.
    const QString one = QStringLiteral("Give only one server to join.");
    QTest::newRow("two links") << QStringList{"zarvo://h:1", "zarvo://h:2"} << one;
    QTest::newRow("two --connect") << QStringList{"--connect", "h:1", "--connect", "h:2"} << one;
    QTest::newRow("a link and --connect") << QStringList{"zarvo://h:1", "--connect", "h:2"} << one;
}

void ProgramOptionsTest::refusesWhatItCannotFollow()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, refusal);

    const CommandLine read = readProgramOptions(QStringList{"zarvo-launcher"} + arguments);
    // The variant is checked first, because std::get throws when the command line was accepted.
    QVERIFY(std::holds_alternative<CommandLineRefusal>(read));
    QCOMPARE(std::get<CommandLineRefusal>(read).message, refusal);
}

// The text goes on as given: the window reads it, so that a link it refuses
// is named in a message box rather than ending the program.
void ProgramOptionsTest::takesOneServerToJoin_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("given");
    QTest::addColumn<JoinRequest::Form>("form");
    QTest::addColumn<QString>("text");

    using Form = JoinRequest::Form;
    // With given false, the form and the text are only there to fill the columns; the test does
    // not compare them.
    QTest::newRow("none") << QStringList{"--master", "m"} << false << Form::Link << QString();
    QTest::newRow("link") << QStringList{"zarvo://10.0.0.5:28910"} << true << Form::Link << "zarvo://10.0.0.5:28910";
    // The scheme is recognised in any case, but the text keeps the capitals it was given.
    QTest::newRow("link in capitals") << QStringList{"ZARVO://h:1"} << true << Form::Link << "ZARVO://h:1";
    // The scheme and its colon are enough to count as a link; what follows is not checked at this
    // stage.
    QTest::newRow("link not read yet") << QStringList{"zarvo:nonsense"} << true << Form::Link << "zarvo:nonsense";
    QTest::newRow("link after --master") << QStringList{"--master", "m", "zarvo://h:1"} << true << Form::Link
                                         << "zarvo://h:1";
    // The form records which way the server was given, as the text alone is passed on without the
    // name of the option.
    QTest::newRow("--connect") << QStringList{"--connect", "h:26000"} << true << Form::Address << "h:26000";
    QTest::newRow("--connect=") << QStringList{"--connect=h:26000"} << true << Form::Address << "h:26000";
    // An empty address still counts as a server to join, where --master with an empty host is
    // refused. QString() compares equal to an empty string, so it fits as the expected text.
    QTest::newRow("--connect with an empty address") << QStringList{"--connect", ""} << true << Form::Address
                                                     << QString();
}

void ProgramOptionsTest::takesOneServerToJoin()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, given);
    QFETCH(JoinRequest::Form, form);
    QFETCH(QString, text);

    const CommandLine read = readProgramOptions(QStringList{"zarvo-launcher"} + arguments);
    const auto *refusal = std::get_if<CommandLineRefusal>(&read);
    // The message is chosen by a condition because refusal is null when the reading succeeds, and
    // must not be read through then.
    QVERIFY2(!refusal, refusal ? qPrintable(refusal->message) : "");
    const std::optional<JoinRequest> join = std::get<ProgramOptions>(read).join;
    QCOMPARE(join.has_value(), given);
    // An empty optional must not be dereferenced, so the value is compared only in rows that
    // expect one.
    if (given)
        QCOMPARE(*join, (JoinRequest{.form = form, .text = text}));
}

void ProgramOptionsTest::helpNamesEveryWayToChooseTheMasters()
{
    const QString help = programHelpText();
    // Looks for parts rather than the whole text, so the wording can change freely. The built-in
    // host comes from a macro and so follows the build's setting; a part that is not found becomes
    // the failure's message.
    for (const QString &part : {QStringLiteral("--help"), QStringLiteral("--version"),
                                QStringLiteral("--master <host[:port]>"), QStringLiteral("28910"),
                                QStringLiteral("[2001:db8::1]:28910"), QStringLiteral("commas"),
                                QStringLiteral("--connect <host:port>"), QStringLiteral("zarvo://"),
                                QStringLiteral("ZARVO_MASTER_HOST"), QStringLiteral(ZARVO_DEFAULT_MASTER_HOST)})
        QVERIFY2(help.contains(part), qPrintable(part));
}

// A refusal is given as its text; the chosen masters as theirs.
void ProgramOptionsTest::firstSourceThatNamesMastersWins_data()
{
    // An empty refusal marks a row that expects masters, so "chosen" matters only there; in rows
    // with a refusal it stays empty and is not compared.
    QTest::addColumn<QStringList>("commandLine");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("builtIn");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QString>("refusal");

    const QStringList cmd{"cmd.example"};
    const QStringList env{"env.example"};
    const QStringList built{"built.example"};
    // The message starts with the name of the source, so the user learns where the bad host was
    // set, and goes on in the same words as for --master.
    const QString environmentRefusal = QStringLiteral(
        "The environment variable ZARVO_MASTER_HOST names 'a b', which is not a master server: "
        "a host holds no blanks or control characters.");
    const QString builtInRefusal = QStringLiteral(
        "The built-in master list (the CMake cache variable ZARVO_MASTER_HOST) names '-x', which is not a "
        "master server: a host cannot start with '-'.");

    QTest::newRow("all three") << cmd << "env.example" << "built.example" << cmd << QString();
    QTest::newRow("no command line") << QStringList() << "env.example" << "built.example" << env << QString();
    // An empty environment text counts as naming no masters, so the next source is asked.
    QTest::newRow("no environment") << cmd << "" << "built.example" << cmd << QString();
    QTest::newRow("built-in only") << QStringList() << "" << "built.example" << built << QString();
    // When no source names a master, the result is an empty list and not a refusal.
    QTest::newRow("none") << QStringList() << "" << "" << QStringList() << QString();
    // Lists from the environment follow the same rules as --master: order is kept, and
    // "B.example:1" is dropped as a repeat of "b.example:1".
    QTest::newRow("a list in the environment") << QStringList() << "b.example:1,a.example,B.example:1"
                                               << "built.example" << QStringList{"b.example:1", "a.example"}
                                               << QString();
    QTest::newRow("a list built in") << QStringList() << "" << "[::1]:2,10.0.0.1"
                                     << QStringList{"[::1]:2", "10.0.0.1"} << QString();
    // A source is not judged once an earlier one has named masters, so the blank in "a b" does no
    // harm here.
    QTest::newRow("bad environment under the command line") << cmd << "a b" << "built.example" << cmd << QString();
    // A bad environment text ends in a refusal; the good built-in list is not used in its place,
    // so the mistake does not go unnoticed.
    QTest::newRow("bad environment") << QStringList() << "a b" << "built.example" << QStringList()
                                     << environmentRefusal;
    QTest::newRow("bad built-in under the environment") << QStringList() << "env.example" << "-x" << env
                                                        << QString();
    QTest::newRow("bad built-in") << QStringList() << "" << "-x" << QStringList() << builtInRefusal;
    QTest::newRow("seventeen in the environment")
        << QStringList() << loopbackMasters(17).join(u',') << "built.example" << QStringList()
        << tooManyMasters("The environment variable ZARVO_MASTER_HOST");
    QTest::newRow("seventeen built in") << QStringList() << "" << loopbackMasters(17).join(u',') << QStringList()
                                        << tooManyMasters("The built-in master list (the CMake cache variable "
                                                          "ZARVO_MASTER_HOST)");
}

void ProgramOptionsTest::firstSourceThatNamesMastersWins()
{
    QFETCH(QStringList, commandLine);
    QFETCH(QString, environment);
    QFETCH(QString, builtIn);
    QFETCH(QStringList, chosen);
    QFETCH(QString, refusal);

    // Masters from the command line are handed over already read, as hosts with ports, while the
    // other two sources are handed over as plain text that chooseMasterServers has to read.
    QList<HostPort> fromCommandLine;
    for (const QString &host : commandLine)
        fromCommandLine << HostPort{.host = host, .port = DefaultMasterServerPort};
    const MasterServerChoice choice =
        chooseMasterServers({.commandLine = fromCommandLine, .environment = environment, .builtIn = builtIn});
    if (refusal.isEmpty()) {
        // As above, a refusal that was not expected is reported in its own words before std::get
        // could throw.
        if (const auto *refused = std::get_if<CommandLineRefusal>(&choice))
            QFAIL(qPrintable(refused->message));
        QCOMPARE(masterServerTexts(std::get<QList<HostPort>>(choice)), chosen);
    } else {
        QVERIFY(std::holds_alternative<CommandLineRefusal>(choice));
        QCOMPARE(std::get<CommandLineRefusal>(choice).message, refusal);
    }
}

// The class is declared in this source file, so the code that moc writes for it is included after
// it, where the class is known.
QTEST_APPLESS_MAIN(ProgramOptionsTest)
#include "tst_programoptions.moc"
