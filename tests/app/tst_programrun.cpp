// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The real program and its command line: --help, --version and a refused
// command line answer where there is no display, and a refused one opens no
// window; --master comes over ZARVO_MASTER_HOST; every way the list can stay
// empty is explained on standard error beside the status text, and no
// control character from outside reaches standard error.
#include "common/buildconfig.h"
#include "common/programoptions.h"
#include "tests/support/testkit.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>

using namespace testkit;

// Starts the built launcher as a child process and judges it by its exit status, its two output
// streams and the files it leaves. Each data function fills rows with arguments, environment
// values and expected texts; its test builds the child's environment with withoutDisplay() or
// withLocale(), starts the program and compares. Command lines that are answered at once are
// simply waited for. Where the window opens, the test gathers standard error until the expected
// text has come, then ends the program with SIGTERM and reads the rest.
class ProgramRunTest : public QObject
{
    Q_OBJECT

private slots:
    void helpAndVersionNeedNoDisplay_data();
    void helpAndVersionNeedNoDisplay();
    void answersInTheSessionsLanguage_data();
    void answersInTheSessionsLanguage();
    void refusedCommandLineOpensNoWindow_data();
    void refusedCommandLineOpensNoWindow();
    void failureReasonGoesToStandardError_data();
    void failureReasonGoesToStandardError();
    void controlCharactersNeverReachStandardError();
};

namespace {

// Bounds each single wait, not a whole test: a test that waits for a text and then for the end may
// take twice as long.
constexpr int ProcessTimeoutMs = 10000;
const QString Unable = QStringLiteral("Unable to connect to the Master Server.");

// Neither a display nor a platform named that would open without one.
QProcessEnvironment withoutDisplay(const QString &platform)
{
    // The rest of the test's own environment is passed on, so whatever a test depends on has to be
    // set or removed explicitly.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // An empty platform leaves the variable unset, which leaves the choice to the toolkit.
    if (!platform.isEmpty())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    return environment;
}

// The environment with only the given locale variables ("LANG=de_DE.UTF-8")
// of those that choose the language.
QProcessEnvironment withLocale(const QStringList &variables)
{
    QProcessEnvironment environment = withoutDisplay({});
    // The locale of the session running the tests must not leak in, or a row that sets only LANG
    // could be overruled by an inherited LC_ALL.
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
        environment.remove(QString::fromLatin1(name));
    // The text splits at the first equals sign: "LANG=de_DE.UTF-8" sets LANG to "de_DE.UTF-8", and
    // "LANGUAGE=" sets LANGUAGE to an empty value instead of removing it.
    for (const QString &variable : variables)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    return environment;
}

// What --help prints in English, as the program started by its path says it.
QString englishHelp()
{
    // The help is made in this process and so names the test's own executable. That path is
    // exchanged for the launcher's, which leaves a text that can be compared as a whole. It relies
    // on the help holding the path from arguments(), and only the first occurrence is exchanged.
    QString help = programHelpText();
    const QString self = QCoreApplication::arguments().constFirst();
    return help.replace(help.indexOf(self), self.size(), builtProgram());
}

// A control character other than the line feed and the tab.
bool holdsControlCharacter(const QByteArray &bytes)
{
    // The cast matters where char is signed: a UTF-8 byte such as 0xE2 would be negative there and
    // pass for a value below 0x20. As uchar it is 226 and is let through; 0x7f, the delete
    // character, is tested apart.
    return std::any_of(bytes.cbegin(), bytes.cend(),
                       [](char c) { return (uchar(c) < 0x20 && c != '\n' && c != '\t') || uchar(c) == 0x7f; });
}

} // namespace

void ProgramRunTest::helpAndVersionNeedNoDisplay_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QStringList>("printed");

    const QStringList help{QStringLiteral("--master <host[:port]>"), QStringLiteral("ZARVO_MASTER_HOST")};
    const QStringList version{QStringLiteral("zarvo-launcher " ZARVO_VERSION "\n")};
    // Four arguments on two platforms make eight rows. With xcb named and no display set, a
    // program that started the toolkit before answering would fail.
    for (const QString &platform : {QString(), QStringLiteral("xcb")}) {
        const QString on = platform.isEmpty() ? QStringLiteral(", no platform") : QStringLiteral(", xcb");
        QTest::addRow("--help%s", qPrintable(on)) << "--help" << platform << help;
        QTest::addRow("-h%s", qPrintable(on)) << "-h" << platform << help;
        QTest::addRow("--version%s", qPrintable(on)) << "--version" << platform << version;
        QTest::addRow("-v%s", qPrintable(on)) << "-v" << platform << version;
    }
}

void ProgramRunTest::helpAndVersionNeedNoDisplay()
{
    QFETCH(QString, argument);
    QFETCH(QString, platform);
    QFETCH(QStringList, printed);

    QProcess program;
    program.setProcessEnvironment(withoutDisplay(platform));
    program.start(builtProgram(), {argument});
    QVERIFY(program.waitForFinished(ProcessTimeoutMs));
    // Standard error is read before the checks so that a wrong exit code is reported together with
    // what the program said.
    const QString standardError = QString::fromLocal8Bit(program.readAllStandardError());
    // A crash or abort shows in the exit status; the exit code means something only after a normal
    // exit.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(program.exitCode() == 0, qPrintable(standardError));
    QCOMPARE(standardError, QString());
    const QString output = QString::fromLocal8Bit(program.readAllStandardOutput());
    for (const QString &part : printed)
        QVERIFY2(output.contains(part), qPrintable(output));
}

// The English rows compare the whole help with the texts as written; the
// translated ones look for a line's end in the translation, on standard output
// for --help and on standard error for a refused command line.
void ProgramRunTest::answersInTheSessionsLanguage_data()
{
    // An empty translatedLine marks a row that expects the English help.
    QTest::addColumn<QStringList>("locale");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("translatedLine");

    // These two lines and the one in the refusal row must match the launcher's translations word
    // for word, so they change together.
    const QString german = QStringLiteral("Diese Hilfe zeigen und beenden.");
    const QString french = QStringLiteral("Affiche cette aide et quitte.");
    const QStringList germanSession{"LANG=de_DE.UTF-8"};
    QTest::newRow("LANG=C") << QStringList{"LANG=C", "LC_ALL=C", "LANGUAGE="} << "--help" << QString();
    // LANGUAGE counts only when the locale is not C, so the German listed there must have no
    // effect.
    QTest::newRow("LANG=C in a German session's LANGUAGE")
        << QStringList{"LANG=C", "LANGUAGE=de:en"} << "--help" << QString();
    QTest::newRow("LC_ALL=C over a German LANG") << QStringList{"LANG=de_DE.UTF-8", "LC_ALL=C"} << "--help" << QString();
    QTest::newRow("untranslated language") << QStringList{"LANG=it_IT.UTF-8", "LANGUAGE=it"} << "--help" << QString();
    // LANGUAGE is a list in order of preference: English comes first here, so the German after it
    // must not be picked.
    QTest::newRow("English before German")
        << QStringList{"LANG=de_DE.UTF-8", "LANGUAGE=en:de"} << "--help" << QString();
    QTest::newRow("German by LANG") << germanSession << "--help" << german;
    QTest::newRow("German after an untranslated language")
        << QStringList{"LANG=it_IT.UTF-8", "LANGUAGE=it:de"} << "--help" << german;
    // LC_ALL outranks LANG, and the Canadian locale has to find the plain French texts.
    QTest::newRow("French by LC_ALL") << QStringList{"LANG=de_DE.UTF-8", "LC_ALL=fr_CA.UTF-8"} << "--help" << french;
    QTest::newRow("German refusal") << germanSession << "--bogus"
                                    << QStringLiteral("Versuchen Sie „zarvo-launcher --help“.");
}

void ProgramRunTest::answersInTheSessionsLanguage()
{
    QFETCH(QStringList, locale);
    QFETCH(QString, argument);
    QFETCH(QString, translatedLine);

    QProcess program;
    program.setProcessEnvironment(withLocale(locale));
    program.start(builtProgram(), {argument});
    QVERIFY(program.waitForFinished(ProcessTimeoutMs));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    // An argument other than --help is taken for a refused one, which moves the expected text to
    // standard error and the expected code from 0 to 2. A new row with another accepted option
    // would need a change here.
    const bool refused = argument != QLatin1String("--help");
    QCOMPARE(program.exitCode(), refused ? 2 : 0);
    const QString output = QString::fromUtf8(refused ? program.readAllStandardError() : program.readAllStandardOutput());
    if (translatedLine.isEmpty()) {
        QCOMPARE(output, englishHelp());
        return;
    }
    // The added line feed demands that the translated text ends its line, so a longer line that
    // merely holds it is not enough.
    QVERIFY2(output.contains(translatedLine + u'\n'), qPrintable(output));
}

void ProgramRunTest::refusedCommandLineOpensNoWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("environmentHost");
    QTest::addColumn<QString>("refusal");

    const QString notAMaster = QStringLiteral("The option '--master' names '%1', which is not a master server: %2.");
    // An overlong text is expected cut to its first 60 characters, followed by its full length, so
    // that a refusal stays readable.
    const QString longText(100000, u'x');
    const QString longShown = QString(60, u'x') + QStringLiteral("... (100000 characters)");
    QTest::newRow("unknown option") << QStringList{"--bogus"} << QString() << "Unknown option 'bogus'.";
    QTest::newRow("unknown option beside --help") << QStringList{"--bogus", "--help"} << QString()
                                                  << "Unknown option 'bogus'.";
    QTest::newRow("unknown option beside --version") << QStringList{"--version", "--bogus"} << QString()
                                                     << "Unknown option 'bogus'.";
    QTest::newRow("--master without host") << QStringList{"--master"} << QString()
                                           << "Missing value after '--master'.";
    QTest::newRow("argument") << QStringList{"extra"} << QString() << "Unexpected argument 'extra'.";
    // The message names the option without its two dashes, so the count stays at 100000 although
    // the argument has 100002 characters.
    QTest::newRow("overlong option") << QStringList{"--" + longText} << QString()
                                     << "Unknown option '" + longShown + "'.";
    // The blank is inside one argument, so the launcher receives a single value and not a host
    // followed by a stray argument.
    QTest::newRow("two hosts in one --master")
        << QStringList{"--master", "127.0.0.2 127.0.0.1"} << QString()
        << notAMaster.arg("127.0.0.2 127.0.0.1", "a host holds no blanks or control characters");
    QTest::newRow("host like an option") << QStringList{"--master", "-x"} << QString()
                                         << notAMaster.arg("-x", "a host cannot start with '-'");
    QTest::newRow("overlong host") << QStringList{"--master", longText} << QString()
                                   << notAMaster.arg(longShown, "a host name is at most 253 characters long");
    // Each control character is expected as its visible picture, at U+2400 plus its code: 0x1b
    // becomes U+241B and 0x07 becomes U+2407.
    QTest::newRow("control characters in an argument") << QStringList{"\x1b[31m\a"} << QString()
                                                       << u"Unexpected argument '\u241b[31m\u2407'."_qs;
    QTest::newRow("bad ZARVO_MASTER_HOST")
        << QStringList() << "127.0.0.1:0"
        << "The environment variable ZARVO_MASTER_HOST names '127.0.0.1:0', which is not a master server: "
           "the port must be a number from 1 to 65535.";
    QStringList seventeen;
    for (int n = 1; n <= 17; ++n)
        seventeen << QStringLiteral("127.0.0.%1").arg(n);
    QTest::newRow("seventeen masters in ZARVO_MASTER_HOST")
        << QStringList() << seventeen.join(u',')
        << "The environment variable ZARVO_MASTER_HOST names more than 16 master servers, the most that are asked.";
    // The refusal must name --bogus and none of the others: options that belong to Qt pass, with
    // their value as a separate argument or after an equals sign.
    QTest::newRow("beside the toolkit's options")
        << QStringList{"-platform", "offscreen", "-style=fusion", "-reverse", "--bogus"} << QString()
        << "Unknown option 'bogus'.";
}

// Without a display the toolkit could not start at all, so the refusal
// comes before it; the window would write its registry on closing, and
// none appears.
void ProgramRunTest::refusedCommandLineOpensNoWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, environmentHost);
    QFETCH(QString, refusal);
    QTemporaryDir directory;
    // A copy in a folder of its own lets the last check look for the registry file there without
    // meeting one from another run.
    const QString program = copyBuiltProgram(directory.path());
    QVERIFY(!program.isEmpty());

    QProcessEnvironment environment = withoutDisplay({});
    // This is set for all rows, to an empty value where the row names no host, so that a value
    // inherited from the session cannot cause a different refusal.
    environment.insert(QStringLiteral("ZARVO_MASTER_HOST"), environmentHost);
    QProcess launcher;
    launcher.setProcessEnvironment(environment);
    launcher.start(program, arguments);
    QVERIFY(launcher.waitForFinished(ProcessTimeoutMs));
    const QByteArray standardError = launcher.readAllStandardError();
    const QString text = QString::fromLocal8Bit(standardError);
    QCOMPARE(launcher.exitStatus(), QProcess::NormalExit);
    QVERIFY2(launcher.exitCode() == 2, qPrintable(text));
    // The refusal must be the first line and must end where the expected text ends; the pointer to
    // --help may follow.
    QVERIFY2(text.startsWith(QStringLiteral("zarvo-launcher: ") + refusal + u'\n'), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("--help")), qPrintable(text));
    // The raw bytes are examined, not the decoded text, so decoding cannot hide anything.
    QVERIFY2(!holdsControlCharacter(standardError), qPrintable(text));
    QVERIFY(!QFile::exists(directory.filePath(QStringLiteral("versions.csv"))));
}

// Nothing listens on 127.0.0.253 or on SilentMasterHost, so a master asked
// there refuses the query. An empty --master stands for the emulator's host,
// and an empty host asked for the one given.
void ProgramRunTest::failureReasonGoesToStandardError_data()
{
    QTest::addColumn<bool>("library");
    QTest::addColumn<QString>("environmentHost");
    QTest::addColumn<QString>("commandLineHost");
    QTest::addColumn<bool>("silentMaster");
    QTest::addColumn<bool>("platformArgument");
    QTest::addColumn<QString>("askedHost");
    QTest::addColumn<QStringList>("reason");

    QTest::newRow("missing library")
        << false << QString() << "127.0.0.253" << false << false << QString()
        << QStringList{"library could not be loaded", "/liblobbydir.so.1: no such file",
                       "system's library path"};
    QTest::newRow("failed name lookup") << true << QString() << UnresolvableHost << false << false
                                        << QString() << QStringList{"cannot be resolved"};
    // The host is left empty because it is known only once the emulator runs; the test fills it
    // in.
    QTest::newRow("silent master") << true << QString() << QString() << true << false << QString()
                                   << QStringList{"did not answer in time"};
    // Both hosts refuse, so the reason alone would not show which one was asked. The "Master
    // server" line does, through the address the test works out.
    QTest::newRow("--master over the environment") << true << SilentMasterHost << "127.0.0.253" << false << false
                                                   << QString() << QStringList{"refused the query"};
    QTest::newRow("the environment without --master") << true << SilentMasterHost << QString() << false << false
                                                      << QString() << QStringList{"refused the query"};
    QTest::newRow("the default port written out") << true << QString() << "127.0.0.253:28910" << false << false
                                                   << "127.0.0.253" << QStringList{"refused the query"};
    QTest::newRow("-platform on the command line") << true << QString() << "127.0.0.253" << false << true
                                                   << QString() << QStringList{"refused the query"};
    // The tests' emulators keep off the built-in host, so its master refuses.
    QTest::newRow("an empty environment names no master") << true << QString() << QString() << false << false
                                                          << QString() << QStringList{"refused the query"};
}

void ProgramRunTest::failureReasonGoesToStandardError()
{
    QFETCH(bool, library);
    QFETCH(QString, environmentHost);
    QFETCH(QString, commandLineHost);
    QFETCH(bool, silentMaster);
    QFETCH(bool, platformArgument);
    QFETCH(QString, askedHost);
    QFETCH(QStringList, reason);
    if (!library && lobbydirOnSystemLibraryPath())
        QSKIP("the server-directory library is on the system's library path, so no launcher can miss it");

    // Declared outside the condition so that the emulator lives until the launcher has ended.
    MasterEmulator emulator;
    if (silentMaster) {
        QVERIFY2(emulator.start({}, {QStringLiteral("--master-silent")}), qPrintable(emulator.failure()));
        commandLineHost = emulator.host();
    }
    QTemporaryDir directory;
    const QString program = copyBuiltProgram(directory.path(), library);
    QVERIFY(!program.isEmpty());

    // The offscreen platform comes by exactly one way, the environment or the command line, so the
    // row for -platform shows that the argument reaches the toolkit.
    QProcessEnvironment environment = withoutDisplay(platformArgument ? QString() : QStringLiteral("offscreen"));
    // Settings and cache go to the temporary folder, so the launcher neither reads nor changes
    // those of the user running the tests.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), directory.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), directory.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("ZARVO_MASTER_HOST"), environmentHost);
    QProcess launcher;
    launcher.setProcessEnvironment(environment);
    QStringList arguments;
    if (platformArgument)
        arguments << QStringLiteral("-platform") << QStringLiteral("offscreen");
    if (!commandLineHost.isEmpty())
        arguments << QStringLiteral("--master") << commandLineHost;
    launcher.start(program, arguments);
    QVERIFY(launcher.waitForStarted());

    QByteArray standardError;
    // The macro evaluates its expression again on each try, and each read takes out only what is
    // new, so the text has to be added up: it may arrive in pieces. The last part of the reason is
    // awaited; the others are checked after the end.
    QTRY_VERIFY_WITH_TIMEOUT((standardError += launcher.readAllStandardError()).contains(reason.last().toUtf8()),
                             ProcessTimeoutMs);
    ::kill(pid_t(launcher.processId()), SIGTERM);
    // With its window open the launcher does not end by itself, so the signal is sent first and
    // the end awaited here.
    QVERIFY(launcher.waitForFinished(ProcessTimeoutMs));
    standardError += launcher.readAllStandardError();

    const QString text = QString::fromLocal8Bit(standardError);
    if (askedHost.isEmpty())
        askedHost = !commandLineHost.isEmpty() ? commandLineHost
                    : !environmentHost.isEmpty() ? environmentHost
                                                 : QStringLiteral(ZARVO_DEFAULT_MASTER_HOST);
    // Whatever the reason, the status text and the address asked must come with it. The line feed
    // after the port makes sure the address ends there.
    for (const QString &part : QStringList{Unable, QStringLiteral("Master server: %1:28910\n").arg(askedHost)} + reason)
        QVERIFY2(text.contains(part), qPrintable(text));
}

// The places tried for the library name the program's folder, whose name
// here holds a colour escape and a bell.
void ProgramRunTest::controlCharactersNeverReachStandardError()
{
    if (lobbydirOnSystemLibraryPath())
        QSKIP("the server-directory library is on the system's library path, so no launcher can miss it");
    QTemporaryDir directory;
    const QString folder = directory.filePath(QStringLiteral("\x1b[31mred\a"));
    // No library is asked for here, and the check below counts on its absence: the message about
    // the missing file is what carries the folder's name.
    const QString program = copyBuiltProgram(folder);
    QVERIFY(!program.isEmpty());

    QProcessEnvironment environment = withoutDisplay(QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), directory.filePath(QStringLiteral("config")));
    QProcess launcher;
    launcher.setProcessEnvironment(environment);
    launcher.start(program, {QStringLiteral("--master"), QStringLiteral("127.0.0.253")});
    QVERIFY(launcher.waitForStarted());

    QByteArray standardError;
    QTRY_VERIFY_WITH_TIMEOUT((standardError += launcher.readAllStandardError()).contains("system's library path"),
                             ProcessTimeoutMs);
    ::kill(pid_t(launcher.processId()), SIGTERM);
    QVERIFY(launcher.waitForFinished(ProcessTimeoutMs));
    standardError += launcher.readAllStandardError();

    const QString text = QString::fromLocal8Bit(standardError);
    // The folder's name must still be recognisable, with pictures in place of the two control
    // characters; simply leaving them out would fail here.
    QVERIFY2(text.contains(u"\u241b[31mred\u2407/liblobbydir.so.1: no such file"_qs), qPrintable(text));
    QVERIFY2(!holdsControlCharacter(standardError), qPrintable(text));
}

// The guiless main creates only a QCoreApplication, so this test itself runs without a display,
// while englishHelp() still has arguments() to read.
QTEST_GUILESS_MAIN(ProgramRunTest)
#include "tst_programrun.moc"
