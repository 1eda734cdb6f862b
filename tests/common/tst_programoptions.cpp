// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Reading the program's command line, and choosing the master server from
// the command line, the environment and the built-in host.
#include "common/buildconfig.h"
#include "common/programoptions.h"

#include <QTest>

using Request = ProgramOptions::Request;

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
    void helpNamesEveryWayToChooseTheMaster();
    void firstGivenMasterHostWins_data();
    void firstGivenMasterHostWins();
};

void ProgramOptionsTest::readsTheCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Request>("request");
    QTest::addColumn<QString>("masterHost");

    QTest::newRow("nothing") << QStringList{} << Request::Run << QString();
    QTest::newRow("--master host") << QStringList{"--master", "master.example.org"} << Request::Run
                                   << "master.example.org";
    QTest::newRow("--master=host") << QStringList{"--master=10.0.0.5"} << Request::Run << "10.0.0.5";
    QTest::newRow("-master host") << QStringList{"-master", "10.0.0.5"} << Request::Run << "10.0.0.5";
    QTest::newRow("last --master wins") << QStringList{"--master", "a", "--master", "b"} << Request::Run
                                        << "b";
    QTest::newRow("--help") << QStringList{"--help"} << Request::Help << QString();
    QTest::newRow("-h") << QStringList{"-h"} << Request::Help << QString();
    QTest::newRow("--version") << QStringList{"--version"} << Request::Version << QString();
    QTest::newRow("-v") << QStringList{"-v"} << Request::Version << QString();
    QTest::newRow("help beside the toolkit's own options")
        << QStringList{"-platform", "xcb", "--help"} << Request::Help << QString();
    QTest::newRow("help beside an unknown option") << QStringList{"--bogus", "--help"} << Request::Help
                                                   << QString();
    QTest::newRow("help before version") << QStringList{"--version", "--help"} << Request::Help
                                         << QString();
}

void ProgramOptionsTest::readsTheCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(Request, request);
    QFETCH(QString, masterHost);

    const CommandLine read = readProgramOptions(QStringList{"zarvo-launcher"} + arguments);
    QVERIFY(std::holds_alternative<ProgramOptions>(read));
    QCOMPARE(std::get<ProgramOptions>(read).request, request);
    QCOMPARE(std::get<ProgramOptions>(read).masterHost, masterHost);
}

void ProgramOptionsTest::refusesWhatItCannotFollow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("refusal");

    QTest::newRow("unknown option") << QStringList{"--bogus"} << "Unknown option 'bogus'.";
    QTest::newRow("--master without host") << QStringList{"--master"} << "Missing value after '--master'.";
    QTest::newRow("--master with empty host") << QStringList{"--master", ""}
                                              << "The option '--master' needs a host.";
    QTest::newRow("argument") << QStringList{"master.example.org"}
                              << "Unexpected argument 'master.example.org'.";
    QTest::newRow("argument beside a link") << QStringList{"zarvo://h:1", "h:2"} << "Unexpected argument 'h:2'.";
    QTest::newRow("--connect without address") << QStringList{"--connect"} << "Missing value after '--connect'.";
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
    QTest::newRow("none") << QStringList{"--master", "m"} << false << Form::Link << QString();
    QTest::newRow("link") << QStringList{"zarvo://10.0.0.5:28910"} << true << Form::Link << "zarvo://10.0.0.5:28910";
    QTest::newRow("link in capitals") << QStringList{"ZARVO://h:1"} << true << Form::Link << "ZARVO://h:1";
    QTest::newRow("link not read yet") << QStringList{"zarvo:nonsense"} << true << Form::Link << "zarvo:nonsense";
    QTest::newRow("link after --master") << QStringList{"--master", "m", "zarvo://h:1"} << true << Form::Link
                                         << "zarvo://h:1";
    QTest::newRow("--connect") << QStringList{"--connect", "h:26000"} << true << Form::Address << "h:26000";
    QTest::newRow("--connect=") << QStringList{"--connect=h:26000"} << true << Form::Address << "h:26000";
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
    QVERIFY2(!refusal, refusal ? qPrintable(refusal->message) : "");
    const std::optional<JoinRequest> join = std::get<ProgramOptions>(read).join;
    QCOMPARE(join.has_value(), given);
    if (given)
        QCOMPARE(*join, (JoinRequest{.form = form, .text = text}));
}

void ProgramOptionsTest::helpNamesEveryWayToChooseTheMaster()
{
    const QString help = programHelpText();
    for (const QString &part : {QStringLiteral("--help"), QStringLiteral("--version"),
                                QStringLiteral("--master <host>"), QStringLiteral("28910"),
                                QStringLiteral("--connect <host:port>"), QStringLiteral("zarvo://"),
                                QStringLiteral("ZARVO_MASTER_HOST"),
                                QStringLiteral(ZARVO_DEFAULT_MASTER_HOST)})
        QVERIFY2(help.contains(part), qPrintable(part));
}

void ProgramOptionsTest::firstGivenMasterHostWins_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("builtIn");
    QTest::addColumn<QString>("chosen");

    QTest::newRow("all three") << "cmd.example" << "env.example" << "built.example" << "cmd.example";
    QTest::newRow("no command line") << "" << "env.example" << "built.example" << "env.example";
    QTest::newRow("no environment") << "cmd.example" << "" << "built.example" << "cmd.example";
    QTest::newRow("built-in only") << "" << "" << "built.example" << "built.example";
    QTest::newRow("none") << "" << "" << "" << "";
}

void ProgramOptionsTest::firstGivenMasterHostWins()
{
    QFETCH(QString, commandLine);
    QFETCH(QString, environment);
    QFETCH(QString, builtIn);
    QFETCH(QString, chosen);

    QCOMPARE(masterServerHost({.commandLine = commandLine, .environment = environment, .builtIn = builtIn}),
             chosen);
}

QTEST_APPLESS_MAIN(ProgramOptionsTest)
#include "tst_programoptions.moc"
