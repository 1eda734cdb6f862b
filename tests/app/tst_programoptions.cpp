// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Reading the program's command line, and choosing the master server from
// the command line, the environment and the built-in host.
#include "app/buildconfig.h"
#include "app/programoptions.h"

#include <QTest>

using Request = ProgramOptions::Request;

// Checks with plain function calls how arguments become a ProgramOptions value and how one master
// host is picked from three candidates. Qt Test feeds the rows of a _data slot one at a time to
// the slot of the same name without that suffix, so a column's name and type must match the QFETCH
// that reads it. Parsing and choosing are tested apart: masterServerHost gets its three strings
// directly, so no environment variable has to be set for a row.
class ProgramOptionsTest : public QObject
{
    Q_OBJECT

private slots:
    void readsTheCommandLine_data();
    void readsTheCommandLine();
    void helpNamesEveryWayToChooseTheMaster();
    void firstGivenMasterHostWins_data();
    void firstGivenMasterHostWins();
};

void ProgramOptionsTest::readsTheCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Request>("request");
    QTest::addColumn<QString>("masterHost");
    QTest::addColumn<QString>("refusal");

    QTest::newRow("nothing") << QStringList{} << Request::Run << QString() << QString();
    QTest::newRow("--master host") << QStringList{"--master", "master.example.org"} << Request::Run
                                   << "master.example.org" << QString();
    QTest::newRow("--master=host") << QStringList{"--master=10.0.0.5"} << Request::Run << "10.0.0.5"
                                   << QString();
    // A single dash before the long name must read as the same option, not as a cluster of short
    // ones such as -m -a -s.
    QTest::newRow("-master host") << QStringList{"-master", "10.0.0.5"} << Request::Run << "10.0.0.5"
                                  << QString();
    QTest::newRow("last --master wins") << QStringList{"--master", "a", "--master", "b"} << Request::Run
                                        << "b" << QString();
    QTest::newRow("--help") << QStringList{"--help"} << Request::Help << QString() << QString();
    QTest::newRow("-h") << QStringList{"-h"} << Request::Help << QString() << QString();
    QTest::newRow("--version") << QStringList{"--version"} << Request::Version << QString() << QString();
    QTest::newRow("-v") << QStringList{"-v"} << Request::Version << QString() << QString();
    // The toolkit's -platform and its value xcb must both be passed over; otherwise xcb would
    // count as an unexpected argument and the request would be Refused.
    QTest::newRow("help beside the toolkit's own options")
        << QStringList{"-platform", "xcb", "--help"} << Request::Help << QString() << QString();
    // Help wins by rank, not by position: --version comes first here and the request is still
    // Help.
    QTest::newRow("help before version") << QStringList{"--version", "--help"} << Request::Help
                                         << QString() << QString();
    QTest::newRow("unknown option") << QStringList{"--bogus"} << Request::Refused << QString()
                                    << "Unknown option 'bogus'.";
    QTest::newRow("--master without host") << QStringList{"--master"} << Request::Refused << QString()
                                           << "Missing value after '--master'.";
    // An empty value is present, so it is not the "Missing value" case above; it gets a refusal of
    // its own.
    QTest::newRow("--master with empty host") << QStringList{"--master", ""} << Request::Refused
                                              << QString() << "The option '--master' needs a host.";
    QTest::newRow("argument") << QStringList{"master.example.org"} << Request::Refused << QString()
                              << "Unexpected argument 'master.example.org'.";
}

void ProgramOptionsTest::readsTheCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(Request, request);
    QFETCH(QString, masterHost);
    QFETCH(QString, refusal);

    // The program's name goes in front because the list has the shape of argv, whose first entry
    // is no argument. The row "--help" thus becomes {"zarvo-launcher", "--help"}.
    const ProgramOptions options = readProgramOptions(QStringList{"zarvo-launcher"} + arguments);
    QCOMPARE(options.request, request);
    QCOMPARE(options.masterHost, masterHost);
    // Rows that are not refused expect an empty text here, so a stray message beside a valid
    // request fails too.
    QCOMPARE(options.refusal, refusal);
}

void ProgramOptionsTest::helpNamesEveryWayToChooseTheMaster()
{
    const QString help = programHelpText();
    // The built-in host comes from the build configuration, so the help has to follow a changed
    // default. A failure prints the one piece that is absent.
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
    // With no host from any source the result is an empty string, not a substitute.
    QTest::newRow("none") << "" << "" << "" << "";
}

void ProgramOptionsTest::firstGivenMasterHostWins()
{
    QFETCH(QString, commandLine);
    QFETCH(QString, environment);
    QFETCH(QString, builtIn);
    QFETCH(QString, chosen);

    // An empty string means "not given". For "no command line" the inputs are "", env.example and
    // built.example, and env.example must come back.
    QCOMPARE(masterServerHost({.commandLine = commandLine, .environment = environment, .builtIn = builtIn}),
             chosen);
}

// No application object is created, so the functions under test have to work before one exists.
QTEST_APPLESS_MAIN(ProgramOptionsTest)
#include "tst_programoptions.moc"
