// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The Play button on the real window: clicks and typing go in, and a
// recording stand-in game shows what arguments and directory came out.
#include "tests/support/windowkit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

using namespace testkit;

using Setup = std::function<void(const Form1Ui &)>;
// Lets a function be a column of the test table, so that each row of startsTheGameWith can bring
// its own steps on the form.
Q_DECLARE_METATYPE(Setup)

namespace {

// The player's part, which closes the list in join and host mode alike.
const QStringList StartPlayerArgs{"-skin", "COMET", "-name", "Comet", "-color", "7"};
// An address from the range set aside for documentation, so no real server is named.
const QString Server = QStringLiteral("192.0.2.1:7777");
// Built from the two constants above when the program loads. Within one file that happens from top
// to bottom, so the order of these lines matters.
const QStringList StartJoinArgs = QStringList{"-connect", Server} + StartPlayerArgs;

// The arguments of a hosted game: the start-up values unless a row names others.
struct HostSwitches
{
    QString timer = QStringLiteral("5");
    QString warp = QStringLiteral("70");
    QString maxPlayers = QStringLiteral("8");
    // The number handed to the game, not the text or list position on the form: the rows below
    // expect "5" for Chaos and "3" for Tag.
    QString gameType = QStringLiteral("1");
    // Only the switches for boxes; "-dedicated" goes before "-noadvertise" when both are expected.
    QStringList boxes{QStringLiteral("-noadvertise")};

    QStringList arguments() const
    {
        // The order counts, since the lists are compared entry by entry: a right switch in the
        // wrong place fails the row.
        return QStringList{"-server", "1", "-timer", timer, "-warp", warp, "-maxplayers", maxPlayers, "-gametype",
                           gameType}
               + boxes + StartPlayerArgs;
    }
};
const QStringList StartHostArgs = HostSwitches{}.arguments();

void tick(QCheckBox *box)
{
    // Goes through the widget's key handling, which a disabled box ignores; setChecked() would
    // change the box even then.
    QTest::keyClick(box, Qt::Key_Space);
}

// Everything the player set, to show that a failed Play leaves it all alone.
QStringList settingsOf(const LauncherWindow &window)
{
    const Form1Ui &form = window.form();
    // Flattened to strings so that one QCOMPARE of two snapshots covers the whole form and names
    // the first entry that differs.
    QStringList settings{form.ComboVer->currentText(),    form.TextServer->text(),
                         form.TextName->text(),           QString::number(form.ComboChar->currentIndex()),
                         QString::number(form.ComboChar2->currentIndex()),
                         QString::number(form.ComboColour->currentIndex()),
                         QString::number(form.ComboTeam->currentIndex()),
                         form.ComboGameType->currentText(), form.TextTime->text(),
                         form.TextMaxPlay->text(),         form.TextInitMap->text()};
    // The casts give the braced list a single element type, which the loop needs, as radio button
    // and check boxes differ in class.
    for (const QAbstractButton *button : {static_cast<QAbstractButton *>(form.OptJoin),
                                          static_cast<QAbstractButton *>(form.CheckDL),
                                          static_cast<QAbstractButton *>(form.CheckFiles),
                                          static_cast<QAbstractButton *>(form.CheckDedicated)})
        settings += button->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
    // The registered versions belong to the snapshot too, so a Play that rewrote a row or its path
    // would be noticed.
    for (const VersionEntry &row : window.rows())
        settings += {row.displayName, row.versionString, row.exePath};
    return settings;
}

} // namespace

// Each test sets up the form, clicks Play and then reads what the recording script wrote, or finds
// that nothing was written. init() and cleanup() give each data row its own window, script and
// current directory, and put the process's directory and PATH back. Where a message box may
// appear, a ModalAnswerer has to exist before the click, because a modal box holds up the click
// until someone answers it.
class TestPlay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startsTheGameWith_data();
    void startsTheGameWith();
    void refusedServer_data();
    void refusedServer();
    void findVersionExe_data();
    void findVersionExe();
    void defaultExecutableQuestion_data();
    void defaultExecutableQuestion();
    void pathWithBlanksNamesOneFile();
    void bareNameLookup_data();
    void bareNameLookup();
    void twoClicksStartTwoGames();
    void windowsProgramThroughWine();
    void windowsProgramWithoutWine();
    void cannotStart_data();
    void cannotStart();

private:
    QString path(const QString &relative) const { return window.path(relative); }
    void registerVersions(const QList<VersionEntry> &rows);
    // The click is handled before this returns, so a modal box raised by it has been answered by
    // then.
    void clickPlay() { QTest::mouseClick(window->Command1, Qt::LeftButton); }
    void verifyNothingStarted();
    void verifyStarted(const QString &program, const QStringList &arguments);
    // Builds on the saved PATH and not the present one, so repeated calls replace the added
    // directory instead of piling up. The rest of PATH stays usable.
    void prependToPath(const QString &directory) { qputenv("PATH", (directory + u':').toUtf8() + savedPath); }

    // One object for all tests: init() calls create() on it and cleanup() calls reset().
    LauncherWindow window;
    std::unique_ptr<RecordingGame> game;
    QString gamePath;
    QString savedCurrent;
    QByteArray savedPath;
};

void TestPlay::initTestCase()
{
    prepareEnvironment();
    // Both are read before the first init() moves the process, and they are what cleanup() goes
    // back to after each row.
    savedCurrent = QDir::currentPath();
    savedPath = qgetenv("PATH");
}

void TestPlay::init()
{
    // mkdir() also fails if the folder exists already, so a leftover from the row before would
    // stop the test here.
    for (const char *sub : {"records", "cwd", "empty"})
        QVERIFY(QDir(window.path()).mkdir(sub));
    // The launcher's current directory becomes the game's working directory, which verifyStarted()
    // compares with "cwd".
    QVERIFY(QDir::setCurrent(path("cwd")));
    game = std::make_unique<RecordingGame>(path("records"));
    gamePath = path("bin/zarvo-game");
    game->writeScript(gamePath);
    window.create();
    // Needs the window, so it follows create(). Both versions share one script, so choosing
    // another version can change the arguments but not the program.
    registerVersions({{"Classic 2.10", "3.17.40", gamePath}, {"Veltro Beta 6", "3.17.41", gamePath}});
}

void TestPlay::cleanup()
{
    // Runs after failed rows as well. The process leaves "cwd" before the window is reset.
    QDir::setCurrent(savedCurrent);
    qputenv("PATH", savedPath);
    window.reset();
}

// The registry rows, and the version combo filled from them as start-up does.
void TestPlay::registerVersions(const QList<VersionEntry> &rows)
{
    window.setRows(rows);
    // Without clearing, a test that registers its own rows would add them to those from init().
    window->ComboVer->clear();
    for (const VersionEntry &row : rows)
        window->ComboVer->addItem(row.displayName);
    // The first row becomes the chosen version, so the list must not be empty.
    window->ComboVer->setEditText(rows.constFirst().displayName);
}

// A start that wrongly happened would have written its record by now.
void TestPlay::verifyNothingStarted()
{
    // qWait() keeps the event loop running, so work the click left for later still gets its chance
    // to happen.
    QTest::qWait(300);
    QCOMPARE(game->records().size(), 0);
}

void TestPlay::verifyStarted(const QString &program, const QStringList &arguments)
{
    // Polls, as the game writes its record from another process. A failed check leaves only this
    // helper: the calling test carries on with its next line, though it is already marked as
    // failed.
    QTRY_COMPARE(game->records().size(), 1);
    const Record record = game->records().constFirst();
    QCOMPARE(record.program, program);
    QCOMPARE(record.arguments, arguments);
    QCOMPARE(record.workingDirectory, QFileInfo(path("cwd")).canonicalFilePath());
}

void TestPlay::startsTheGameWith_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QStringList>("arguments");

    const Setup joinServer = [](const Form1Ui &f) { typeInto(f.TextServer, Server); };
    // "more" is captured by value because the returned function is stored in the table and runs
    // long after this one has ended.
    const auto host = [](const Setup &more) {
        return Setup([more](const Form1Ui &f) { QTest::mouseClick(f.OptHost, Qt::LeftButton); more(f); });
    };
    // Types the server as well, so the name is the only thing that differs from the plain join
    // row.
    const auto named = [joinServer](const QString &name) {
        return Setup([=](const Form1Ui &f) { joinServer(f); typeInto(f.TextName, name); });
    };
    const auto withName = [](const QString &name) {
        return QStringList{"-connect", Server, "-skin", "COMET", "-name", name, "-color", "7"};
    };
    const auto withSkinAndColour = [](const QString &skin, const QString &colour) {
        return QStringList{"-connect", Server, "-skin", skin, "-name", "Comet", "-color", colour};
    };
    QTest::newRow("join at start-up") << joinServer << StartJoinArgs;
    // Index 1 of the team list is Red. The team switch comes between the server and the two boxes'
    // switches.
    QTest::newRow("join Red with both boxes")
        << Setup([joinServer](const Form1Ui &f) {
               joinServer(f);
               f.ComboTeam->setCurrentIndex(1);
               tick(f.CheckDL);
               tick(f.CheckFiles);
           })
        << QStringList{"-connect", Server, "-ctfteam", "Red", "-nodownload", "-nofiles"} + StartPlayerArgs;
    // "-connect" is still passed, with no value after it: the next entry is "-skin".
    QTest::newRow("join with an empty server") << Setup([](const Form1Ui &) {}) << QStringList{"-connect"} + StartPlayerArgs;
    // Here, by contrast, the empty value stays as an argument of its own, so "-color" isn't taken
    // for the name.
    QTest::newRow("join with an empty name") << named("") << withName("");
    QTest::newRow("host at start-up") << host([](const Form1Ui &) {}) << StartHostArgs;
    QTest::newRow("host Chaos, dedicated")
        << host([](const Form1Ui &f) {
               typeInto(f.ComboGameType->lineEdit(), "Chaos");
               typeInto(f.TextTime, "12");
               typeInto(f.TextInitMap, "1");
               typeInto(f.TextMaxPlay, "32");
               tick(f.CheckDedicated);
           })
        << HostSwitches{.timer = "12", .warp = "1", .maxPlayers = "32", .gameType = "5",
                        .boxes = {"-dedicated", "-noadvertise"}}
               .arguments();
    // The match is exact: "chaos" isn't taken for Chaos, which would give 5, and the game type
    // stays at the start-up value 1.
    QTest::newRow("host, game type typed in another case")
        << host([](const Form1Ui &f) { typeInto(f.ComboGameType->lineEdit(), "chaos"); }) << StartHostArgs;
    // Position 1 in the list gives game type 3, so index and number must not be mixed up.
    QTest::newRow("host, Tag picked from the list")
        << host([](const Form1Ui &f) { f.ComboGameType->setCurrentIndex(1); }) << HostSwitches{.gameType = "3"}.arguments();
    // The field holds 7"0. The quote must neither open a quoted stretch nor disappear.
    QTest::newRow("host, initial map with a quote stays one argument")
        << host([](const Form1Ui &f) { typeInto(f.TextInitMap, "7\"0"); }) << HostSwitches{.warp = "7\"0"}.arguments();
    // One field or box at a time, so that two of them handed on in each
    // other's place cannot pass. The advertise box stays disabled in host
    // mode, so the dedicated box alone stands for that pair.
    QTest::newRow("host, time limit only")
        << host([](const Form1Ui &f) { typeInto(f.TextTime, "12"); }) << HostSwitches{.timer = "12"}.arguments();
    QTest::newRow("host, initial map only")
        << host([](const Form1Ui &f) { typeInto(f.TextInitMap, "9"); }) << HostSwitches{.warp = "9"}.arguments();
    QTest::newRow("host, max players only")
        << host([](const Form1Ui &f) { typeInto(f.TextMaxPlay, "32"); }) << HostSwitches{.maxPlayers = "32"}.arguments();
    QTest::newRow("host, dedicated only")
        << host([](const Form1Ui &f) { tick(f.CheckDedicated); })
        << HostSwitches{.boxes = {"-dedicated", "-noadvertise"}}.arguments();
    QTest::newRow("join, download box only")
        << Setup([joinServer](const Form1Ui &f) { joinServer(f); tick(f.CheckDL); })
        << QStringList{"-connect", Server, "-nodownload"} + StartPlayerArgs;
    QTest::newRow("join, files box only")
        << Setup([joinServer](const Form1Ui &f) { joinServer(f); tick(f.CheckFiles); })
        << QStringList{"-connect", Server, "-nofiles"} + StartPlayerArgs;
    QTest::newRow("join Blue only")
        << Setup([joinServer](const Form1Ui &f) { joinServer(f); f.ComboTeam->setCurrentIndex(2); })
        << QStringList{"-connect", Server, "-ctfteam", "Blue"} + StartPlayerArgs;
    // The version at start-up is Classic 2.10, for which the skin comes from ComboChar2; its index
    // 1 is Wisp.
    QTest::newRow("other version with Wisp only")
        << Setup([joinServer](const Form1Ui &f) { joinServer(f); f.ComboChar2->setCurrentIndex(1); })
        << withSkinAndColour("WISP", "7");
    // With the Veltro version chosen, the skin is read from ComboChar instead, where index 11 is
    // Nox.
    QTest::newRow("Veltro with Nox") << Setup([joinServer](const Form1Ui &f) {
        joinServer(f);
        f.ComboVer->setEditText("Veltro Beta 6");
        f.ComboChar->setCurrentIndex(11);
    }) << withSkinAndColour("NOX", "7");
    // ComboChar is left on Nox on purpose: reading the wrong list would give "NOX" in place of
    // "BRAMBLE".
    QTest::newRow("other version with Bramble, whatever the 12-entry list shows")
        << Setup([joinServer](const Form1Ui &f) {
               joinServer(f);
               f.ComboChar->setCurrentIndex(11);
               f.ComboChar2->setCurrentIndex(2);
           })
        << withSkinAndColour("BRAMBLE", "7");
    // The switch is one above the list index: 0 gives "1" here, and 14 gives "15" in the Yellow
    // row. The two rows hold both values in place.
    QTest::newRow("colour Grey") << Setup([joinServer](const Form1Ui &f) {
        joinServer(f);
        f.ComboColour->setCurrentIndex(0);
    }) << withSkinAndColour("COMET", "1");
    QTest::newRow("colour Yellow") << Setup([joinServer](const Form1Ui &f) {
        joinServer(f);
        f.ComboColour->setCurrentIndex(14);
    }) << withSkinAndColour("COMET", "15");
    // Leading, trailing and doubled blanks all have to survive, so the name may be neither trimmed
    // nor split.
    QTest::newRow("name with blanks") << named(" Big  Comet ") << withName(" Big  Comet ");
    QTest::newRow("name with quotes and a backslash") << named("Ann \"Ace\" \\ Lee") << withName("Ann \"Ace\" \\ Lee");
    // The name ends in two backslashes. Put in quotes without care, the last one would escape the
    // closing quote and swallow what follows.
    QTest::newRow("name ending in backslashes") << named("Comet \\\\") << withName("Comet \\\\");
    // Pasted between plain quotes, this name would end early and turn "-dedicated" into a switch;
    // it has to arrive as one value.
    QTest::newRow("name that would add a switch") << named("x\" -dedicated \"") << withName("x\" -dedicated \"");
}

void TestPlay::startsTheGameWith()
{
    QFETCH(Setup, setup);
    QFETCH(QStringList, arguments);
    // No message is expected. If one came, it would be answered instead of hanging the test, and
    // the count at the end would show it.
    const ModalAnswerer answerer(QMessageBox::Ok);
    setup(window.form());

    clickPlay();

    verifyStarted(gamePath, arguments);
    QCOMPARE(answerer.messages().size(), 0);
}

void TestPlay::refusedServer_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("reason");

    // "reason" is the wording for the first offending character, which the message must contain
    // next to the text itself.
    QTest::newRow("blank and further words") << Server + " -dedicated" << "a blank";
    QTest::newRow("tab") << "192.0.2.1:\t7777" << "a tab";
    QTest::newRow("double quote") << Server + "\"" << "a double quote";
}

void TestPlay::refusedServer()
{
    QFETCH(QString, server);
    QFETCH(QString, reason);
    // Sets the text directly, since pressing the Tab key in a line edit normally moves the focus
    // and enters nothing.
    window->TextServer->setText(server);
    const QStringList before = settingsOf(window);
    const ModalAnswerer answerer(QMessageBox::Ok);

    clickPlay();

    QCOMPARE(answerer.messages().size(), 1);
    QCOMPARE(answerer.messages()[0].title, QStringLiteral("ZarvoMSLaunch"));
    // The server is shown in quotes exactly as entered, so the row ending in a double quote shows
    // two of them at the end.
    QVERIFY2(answerer.messages()[0].text.contains(u'"' + server + u'"'), qPrintable(answerer.messages()[0].text));
    QVERIFY2(answerer.messages()[0].text.contains(reason), qPrintable(answerer.messages()[0].text));
    verifyNothingStarted();
    QCOMPARE(settingsOf(window), before);
}

void TestPlay::findVersionExe_data()
{
    QTest::addColumn<QList<VersionEntry>>("rows");
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("exe");

    const QList<VersionEntry> defaults{{"Classic 2.10", "3.17.40", "zarvowin.exe"},
                                      {"Veltro Beta 6", "3.17.41", "veltro.exe"}};
    QTest::newRow("exact") << defaults << "Veltro Beta 6" << "veltro.exe";
    QTest::newRow("other letter case") << defaults << "CLASSIC 2.10" << "zarvowin.exe";
    // Letter case is ignored but blanks are not: the extra one makes this a different name, and
    // the result is empty.
    QTest::newRow("trailing blank counts") << defaults << "Classic 2.10 " << "";
    QTest::newRow("no such name") << defaults << "Classic" << "";
    QTest::newRow("first of two equal names")
        << QList<VersionEntry>{{"Twin", "1", "first.exe"}, {"Twin", "2", "second.exe"}} << "twin" << "first.exe";
    // The search stops at the first match and doesn't go on to second.exe. An empty result can
    // therefore mean no match or a match without a path, and both lead to the question tested
    // below.
    QTest::newRow("first match taken even with an empty path")
        << QList<VersionEntry>{{"Twin", "1", ""}, {"Twin", "2", "second.exe"}} << "Twin" << "";
}

void TestPlay::findVersionExe()
{
    QFETCH(QList<VersionEntry>, rows);
    QFETCH(QString, displayName);
    QFETCH(QString, exe);
    registerVersions(rows);
    QCOMPARE(window.findVersionExe(displayName), exe);
}

void TestPlay::defaultExecutableQuestion_data()
{
    QTest::addColumn<QString>("version");
    // The first row's program is the default executable that the question offers, so this decides
    // whether Yes has anything to start.
    QTest::addColumn<bool>("firstRowHasExe");
    QTest::addColumn<bool>("hostMode");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("starts");

    QTest::newRow("unregistered version, Yes") << "Classic 2.11" << true << false << QMessageBox::Yes << true;
    QTest::newRow("unregistered version, No") << "Classic 2.11" << true << false << QMessageBox::No << false;
    QTest::newRow("host mode, Yes") << "Classic 2.11" << true << true << QMessageBox::Yes << true;
    // The name is registered, but its path is empty, so the question appears as for an unknown
    // version and Yes starts the first row's program.
    QTest::newRow("matching row with an empty path, Yes") << "Veltro Beta 6" << true << false << QMessageBox::Yes
                                                         << true;
    QTest::newRow("empty version text") << "" << true << false << QMessageBox::No << false;
    QTest::newRow("markup in the version text is shown as typed") << "<b>Beta</b>" << true << false
                                                                   << QMessageBox::No << false;
    QTest::newRow("first row without executable, Yes: nothing, silently")
        << "Classic 2.11" << false << false << QMessageBox::Yes << false;
}

void TestPlay::defaultExecutableQuestion()
{
    QFETCH(QString, version);
    QFETCH(bool, firstRowHasExe);
    QFETCH(bool, hostMode);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, starts);
    registerVersions({{"Classic 2.10", "3.17.40", firstRowHasExe ? gamePath : QString()},
                      {"Veltro Beta 6", "3.17.41", ""}});
    // Host mode needs no server, and its expected arguments contain none.
    if (hostMode)
        QTest::mouseClick(window->OptHost, Qt::LeftButton);
    else
        typeInto(window->TextServer, Server);
    window->ComboVer->setEditText(version);
    // Taken after the form is filled and before the click, so the comparison at the end covers
    // only what Play did.
    const QStringList before = settingsOf(window);
    const ModalAnswerer answerer(answer);

    clickPlay();

    QCOMPARE(answerer.messages().size(), 1);
    const SeenMessage &box = answerer.messages()[0];
    QCOMPARE(box.title, QStringLiteral("ZarvoMSLaunch"));
    // The whole text is compared, including "Attempt to join", which is used in host mode too.
    QCOMPARE(box.text, "No executable has been registered for this game version (" + version
                           + "). Attempt to join using the default game executable?");
    // Plain text keeps Qt from rendering markup, so <b>Beta</b> appears with its tags and not in
    // bold.
    QCOMPARE(box.format, Qt::PlainText);
    QCOMPARE(box.icon, QMessageBox::Question);
    QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.defaultButton, QMessageBox::Yes);
    if (starts)
        verifyStarted(gamePath, hostMode ? StartHostArgs : StartJoinArgs);
    else
        verifyNothingStarted();
    // Counted again after the wait, so a second box that follows the answer would be caught, also
    // in the row where Yes has nothing to start.
    QCOMPARE(answerer.messages().size(), 1);
    QCOMPARE(settingsOf(window), before);
}

// A decoy stands where the path would end if it were cut at its first blank.
void TestPlay::pathWithBlanksNamesOneFile()
{
    const QString spaced = path("Program Files/Zarvo Game/zarvo game");
    game->writeScript(spaced);
    // The decoy is a working script, so a cut path would start it and the recorded program would
    // be the wrong one.
    game->writeScript(path("Program"));
    registerVersions({{"Classic 2.10", "3.17.40", spaced}});
    typeInto(window->TextServer, Server);

    clickPlay();

    verifyStarted(spaced, StartJoinArgs);
}

void TestPlay::bareNameLookup_data()
{
    QTest::addColumn<QStringList>("holders");
    QTest::addColumn<QString>("expected");

    // init() has made "cwd" the process's current directory, so this copy is really within reach
    // and must still be left alone.
    QTest::newRow("the current directory passed over") << QStringList{"cwd", "pathdir"} << "pathdir";
    QTest::newRow("PATH when the current directory has none") << QStringList{"pathdir"} << "pathdir";
}

void TestPlay::bareNameLookup()
{
    QFETCH(QStringList, holders);
    QFETCH(QString, expected);
    for (const QString &holder : holders)
        game->writeScript(path(holder + "/zarvo-bare-game"));
    // Has to precede the click, as PATH is looked at when the game is started.
    prependToPath(path("pathdir"));
    registerVersions({{"Classic 2.10", "3.17.40", "zarvo-bare-game"}});
    typeInto(window->TextServer, Server);

    clickPlay();

    verifyStarted(path(expected + "/zarvo-bare-game"), StartJoinArgs);
}

void TestPlay::twoClicksStartTwoGames()
{
    typeInto(window->TextServer, Server);

    clickPlay();
    // The second click comes without waiting for the first game, so Play must neither block until
    // a game ends nor refuse a further start.
    clickPlay();

    QTRY_COMPARE(game->records().size(), 2);
    for (const Record &record : game->records()) {
        QCOMPARE(record.arguments, StartJoinArgs);
        // The window is still open, so the launcher has to reap its children while it runs.
        // QTRY_VERIFY keeps the event loop going in the meantime.
        QTRY_VERIFY(processIsGone(record.pid));
    }
}

void TestPlay::windowsProgramThroughWine()
{
    const QString exe = path("Games/zarvo win.exe");
    writeFile(exe, windowsProgramBytes(), PlainMode);
    // The recording script poses as Wine, so the record shows what Wine would be given.
    game->writeScript(path("winebin/wine"));
    prependToPath(path("winebin"));
    registerVersions({{"Classic 2.10", "3.17.40", exe}});
    typeInto(window->TextServer, Server);
    typeInto(window->TextName, "Ann \"Ace\" \\ Lee");

    clickPlay();

    // The blank in the file name must not split it: the whole path is one argument, ahead of the
    // game's own.
    verifyStarted(path("winebin/wine"), QStringList{exe, "-connect", Server, "-skin", "COMET", "-name",
                                                    "Ann \"Ace\" \\ Lee", "-color", "7"});
}

void TestPlay::windowsProgramWithoutWine()
{
    const QString exe = path("Games/zarvowin.exe");
    // The execute bit is set here, yet the file must still go through Wine and not be started
    // directly.
    writeFile(exe, windowsProgramBytes(), ExecutableMode);
    // Replaces PATH altogether, so a Wine installed on the machine can't be found; cleanup()
    // restores it.
    qputenv("PATH", path("empty").toUtf8());
    registerVersions({{"Classic 2.10", "3.17.40", exe}});
    const ModalAnswerer answerer(QMessageBox::Ok);

    clickPlay();

    QCOMPARE(answerer.messages().size(), 1);
    QCOMPARE(answerer.messages()[0].title, QStringLiteral("ZarvoMSLaunch"));
    QVERIFY2(answerer.messages()[0].text.contains(exe), qPrintable(answerer.messages()[0].text));
    QVERIFY2(answerer.messages()[0].text.contains("Windows program"), qPrintable(answerer.messages()[0].text));
    QVERIFY2(answerer.messages()[0].text.contains("Wine is needed"), qPrintable(answerer.messages()[0].text));
    verifyNothingStarted();
}

void TestPlay::cannotStart_data()
{
    QTest::addColumn<QString>("registered");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing file") << "bin/zarvo-missing" << "no such file";
    QTest::newRow("directory") << "bin" << "not a file";
    QTest::newRow("not executable") << "bin/zarvo-plain" << "not executable";
    // The other rows fail on a check of the file, this one only when the system is asked to run
    // it. The player is told in the same way, with one message.
    QTest::newRow("not a program the system can run") << "bin/zarvo-broken" << "could not run";
}

void TestPlay::cannotStart()
{
    QFETCH(QString, registered);
    QFETCH(QString, reason);
    // Both files exist in all rows; "registered" picks which path the launcher is given.
    game->writeScript(path("bin/zarvo-plain"), PlainMode);
    writeFile(path("bin/zarvo-broken"), "neither a script nor a program", ExecutableMode);
    registerVersions({{"Classic 2.10", "3.17.40", path(registered)}});
    typeInto(window->TextServer, Server);
    const QStringList before = settingsOf(window);
    const ModalAnswerer answerer(QMessageBox::Ok);

    clickPlay();

    QCOMPARE(answerer.messages().size(), 1);
    QCOMPARE(answerer.messages()[0].title, QStringLiteral("ZarvoMSLaunch"));
    QVERIFY2(answerer.messages()[0].text.contains(path(registered)), qPrintable(answerer.messages()[0].text));
    QVERIFY2(answerer.messages()[0].text.contains(reason, Qt::CaseInsensitive), qPrintable(answerer.messages()[0].text));
    // A path may contain characters that look like markup, and plain text shows them unchanged.
    QCOMPARE(answerer.messages()[0].format, Qt::PlainText);
    verifyNothingStarted();
    QCOMPARE(settingsOf(window), before);
}

// Creates a QApplication, which the widgets need before any of them can be built.
QTEST_MAIN(TestPlay)
#include "tst_play.moc"
