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
}

void ProgramOptionsTest::refusesWhatItCannotFollow()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, refusal);

    const CommandLine read = readProgramOptions(QStringList{"zarvo-launcher"} + arguments);
    QVERIFY(std::holds_alternative<CommandLineRefusal>(read));
    QCOMPARE(std::get<CommandLineRefusal>(read).message, refusal);
}

void ProgramOptionsTest::helpNamesEveryWayToChooseTheMaster()
{
    const QString help = programHelpText();
    for (const QString &part : {QStringLiteral("--help"), QStringLiteral("--version"),
                                QStringLiteral("--master <host>"), QStringLiteral("28910"),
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
