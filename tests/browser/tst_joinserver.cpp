// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The window takes the server a join link or --connect names, at start-up or
// from a later start: join mode, the
// server in TextServer and, asked directly, the version it runs in ComboVer
// as the server list would show it; a text that names no server is refused.
// Built into a folder of its own beside a stand-in library whose servers
// answer by port (answeringlobbydir.cpp).
#include "instance/instancechannel.h"
#include "app/playermessage.h"
#include "tests/support/windowkit.h"

#include <QComboBox>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>

using namespace testkit;
using Form = JoinRequest::Form;

// Hands join requests to a launcher window and checks what its fields, status bar and tool tip
// show afterwards. A request goes in through takeHandoff once the window is open, or through
// setJoinRequest before it opens. The port picks the outcome: 26001 and 26002 answer with a
// version, 26003 stays silent and 26004 fails. Answers come through the event loop, so a test
// first polls for a value that marks the end of the work and then compares the rest directly.
// Expected warnings are announced before the step that causes them.
class JoinServerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void showsTheServerAndItsVersion_data();
    void showsTheServerAndItsVersion();
    void keepsTheVersionWithoutAnAnswer_data();
    void keepsTheVersionWithoutAnAnswer();
    void refusesATextThatNamesNoServer();
    void joinsFromHostModeAndAnotherTab();
    void waitsForTheFirstRefresh();
    void takesTheLastLinkOfARefreshOnceItIsOver();
    void silentLinkGivesThePlayersVersionBack_data();
    void silentLinkGivesThePlayersVersionBack();

private:
    LauncherWindow window;
};

namespace {

// What ComboVer shows in a newly opened window; finding it again after a request proves that the
// version was left alone.
const QString FirstDisplayName = QStringLiteral("Classic 2.10");

// Builds the text expected in the status bar, which also serves, escaped, as the pattern for the
// logged warning.
QString unknownVersion(const QString &server, const QString &reason)
{
    return QStringLiteral("The version %1 runs is unknown: %2.").arg(server, reason);
}

} // namespace

void JoinServerTest::initTestCase()
{
    prepareEnvironment();
}

void JoinServerTest::cleanup()
{
    // Runs after each test function and each data row, failed ones too, so no text, version or
    // mode carries over to the next window.
    window.reset();
}

// The text column is what is handed over, the server column what TextServer must show once the
// scheme and a closing slash are gone.
void JoinServerTest::showsTheServerAndItsVersion_data()
{
    QTest::addColumn<Form>("form");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("veltro");

    // This version also switches the window to the Veltro edition, which the last column checks.
    QTest::newRow("registered version") << Form::Link << "zarvo://127.0.0.1:26001" << "127.0.0.1:26001"
                                        << "Veltro Beta 6" << true;
    // A version such as 9.9.9 is shown just as the server gave it, and the edition stays as it
    // was.
    QTest::newRow("version of its own") << Form::Link << "zarvo://127.0.0.1:26002/" << "127.0.0.1:26002"
                                        << "9.9.9" << false;
    // The address form carries no scheme, yet must end in the same state as the link in the first
    // row.
    QTest::newRow("--connect") << Form::Address << "127.0.0.1:26001" << "127.0.0.1:26001" << "Veltro Beta 6"
                               << true;
}

void JoinServerTest::showsTheServerAndItsVersion()
{
    QFETCH(Form, form);
    QFETCH(QString, text);
    QFETCH(QString, server);
    QFETCH(QString, version);
    QFETCH(bool, veltro);

    QVERIFY(window.open());
    window.get()->takeHandoff({.join = JoinRequest{.form = form, .text = text}});
    QTRY_COMPARE(window->TextServer->text(), server);
    // The server's text does not depend on the answer, but the version does, so this is the wait
    // for the reply. The comparisons after it rely on that reply having been handled.
    QTRY_COMPARE(window->ComboVer->currentText(), version);
    QCOMPARE(window.veltroEdition(), veltro);
    QCOMPARE(window->OptJoin->isChecked(), true);
    QCOMPARE(window.status(), server + QStringLiteral(" runs ") + version + u'.');
    // Override cursors stack, so a null pointer means that each one set while asking has been
    // taken off again.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// The reason ends the short status line; the detail belongs to the longer report in the tool tip.
void JoinServerTest::keepsTheVersionWithoutAnAnswer_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("detail");

    QTest::newRow("silent server") << "127.0.0.1:26003" << "the server did not answer"
                                   << "The server did not answer in time.";
    // Here the library reports an error instead of running out of time, so the report must carry
    // both its result, -4, and its own words.
    QTest::newRow("failure") << "127.0.0.1:26004" << "the server could not be asked"
                             << "GetServerListEx returned -4. The stand-in fails this port.";
    // A name goes to the library, which looks it up within its deadline.
    QTest::newRow("name that does not answer") << UnresolvableHost + ":26001" << "the server did not answer"
                                               << "The server did not answer in time.";
}

void JoinServerTest::keepsTheVersionWithoutAnAnswer()
{
    QFETCH(QString, server);
    QFETCH(QString, reason);
    QFETCH(QString, detail);

    QVERIFY(window.open());
    // Escaped because the dots of an address would otherwise match any character. Qt Test fails
    // the test if the announced warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(unknownVersion(server, reason))));
    window.get()->takeHandoff({.join = JoinRequest{.form = Form::Address, .text = server}});
    QTRY_COMPARE(window.status(), unknownVersion(server, reason));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(window->TextServer->text(), server);
    QCOMPARE(window->ComboVer->currentText(), FirstDisplayName);
    const QString report = window->StatusBar1->toolTip();
    // The report must open with a line naming the server; the detail may stand anywhere in it. The
    // whole report is printed if the check fails.
    QVERIFY2(report.startsWith(QStringLiteral("Server: ") + server + u'\n') && report.contains(detail), qPrintable(report));
}

void JoinServerTest::refusesATextThatNamesNoServer()
{
    QVERIFY(window.open());
    // Text already in the field, so that a refused link that cleared or replaced it would be
    // noticed.
    window->TextServer->setText(QStringLiteral("10.0.0.5:28910"));
    const QString status = window.status();
    // The doubled backslash is meant: the message spells the control character out as the four
    // characters \x1b, while the link handed over below holds the single character 0x1b.
    const QString refusal = QStringLiteral("The join link 'zarvo://-h\\x1b:1' names no server: "
                                           "the host holds a blank or a control character.");
    QTest::ignoreMessage(QtWarningMsg, qPrintable(refusal));
    // Has to exist before the handoff, as it collects the message that the refusal brings up.
    const ModalAnswerer answerer;
    window.get()->takeHandoff({.join = JoinRequest{.form = Form::Link, .text = QStringLiteral("zarvo://-h\x1b:1")}});
    QTRY_COMPARE(answerer.messages().size(), 1);
    QCOMPARE(answerer.messages().first().title, ApplicationTitle);
    QCOMPARE(answerer.messages().first().text, refusal);
    QCOMPARE(window->TextServer->text(), QStringLiteral("10.0.0.5:28910"));
    QCOMPARE(window->ComboVer->currentText(), FirstDisplayName);
    QCOMPARE(window.status(), status);
}

void JoinServerTest::joinsFromHostModeAndAnotherTab()
{
    QVERIFY(window.open());
    // Host mode and the second tab are both away from where a join is shown, so the request has to
    // undo the two of them.
    clickOption(window->OptHost);
    window.chooseTab(1);
    window.get()->takeHandoff({.join = JoinRequest{.form = Form::Link, .text = QStringLiteral("zarvo://127.0.0.1:26001")}});
    QTRY_COMPARE(window->ComboVer->currentText(), QStringLiteral("Veltro Beta 6"));
    QCOMPARE(window->OptJoin->isChecked(), true);
    // Checking the radio button alone would not show that the controls for joining can be used
    // again.
    QCOMPARE(window->TextServer->isEnabled(), true);
    QCOMPARE(window->ListView1->isEnabled(), true);
    QCOMPARE(window->TabStrip1->currentIndex(), 0);
    QCOMPARE(window->TextServer->text(), QStringLiteral("127.0.0.1:26001"));
}

// Start-up's request, as the command line's, is taken after the first
// refresh, so the refresh's status does not hide its.
void JoinServerTest::waitsForTheFirstRefresh()
{
    // Set before the window opens, as is the expected warning, since the request is acted on
    // without another call from the test.
    window.setJoinRequest(JoinRequest{.form = Form::Address, .text = QStringLiteral("127.0.0.1:26003")});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("runs is unknown")));
    QVERIFY(window.open());
    QTRY_COMPARE(window.status(), unknownVersion(QStringLiteral("127.0.0.1:26003"), QStringLiteral("the server did not answer")));
    // The refresh listed no server, yet the status seen above is the request's and not the
    // refresh's failure.
    QCOMPARE(window->ListView1->topLevelItemCount(), 0);
}

// Links that come while a refresh waits are kept until it is over; of
// several, only the last is taken, and the others are never asked.
void JoinServerTest::takesTheLastLinkOfARefreshOnceItIsOver()
{
    QVERIFY(window.open());
    // Attached after opening, so the first refresh's messages stay out of the list compared below.
    QSignalSpy messages(window->StatusBar1, &QStatusBar::messageChanged);
    QTest::mouseClick(window->CmdRefresh, Qt::LeftButton);
    // Makes sure that both links arrive during the refresh; otherwise the first could be taken at
    // once and the test would prove nothing.
    QVERIFY(window.isWaitingForDirectory());
    window.get()->takeHandoff({.join = JoinRequest{.form = Form::Link, .text = QStringLiteral("zarvo://127.0.0.1:26001")}});
    window.get()->takeHandoff({.join = JoinRequest{.form = Form::Link, .text = QStringLiteral("zarvo://127.0.0.1:26002")}});
    // A link that is held back must not touch the field either.
    QCOMPARE(window->TextServer->text(), QString());

    QTRY_COMPARE(window.status(), QStringLiteral("127.0.0.1:26002 runs 9.9.9."));
    QStringList shown;
    for (const QList<QVariant> &message : messages)
        shown << message.first().toString();
    // The exact sequence proves two things: the refresh reports its end before the link is asked
    // about, and port 26001 was skipped, since asking it would have added a message of its own.
    QCOMPARE(shown,
             (QStringList{QStringLiteral("Please wait..."), QStringLiteral("Unable to connect to the Master Server."),
                          QStringLiteral("Asking 127.0.0.1:26002 for the version it runs..."),
                          QStringLiteral("127.0.0.1:26002 runs 9.9.9.")}));
    QCOMPARE(window->TextServer->text(), QStringLiteral("127.0.0.1:26002"));
}

// In the first row the player has chosen nothing, so the opening version must return; in the
// second the version is both typed in and expected back.
void JoinServerTest::silentLinkGivesThePlayersVersionBack_data()
{
    QTest::addColumn<bool>("playerChoseAfterTheLink");
    QTest::addColumn<QString>("version");
    QTest::newRow("the link's version still shown") << false << FirstDisplayName;
    QTest::newRow("the player chose after the link") << true << QStringLiteral("Typed 1.0");
}

// A link's server that does not answer leaves ComboVer as the player last
// chose it, not as an earlier link set it.
void JoinServerTest::silentLinkGivesThePlayersVersionBack()
{
    QFETCH(bool, playerChoseAfterTheLink);
    QFETCH(QString, version);
    QVERIFY(window.open());
    window.get()->takeHandoff({.join = JoinRequest{.form = Form::Link, .text = QStringLiteral("zarvo://127.0.0.1:26002")}});
    // The first link has to finish and change ComboVer to 9.9.9, or there would be nothing for the
    // silent one to undo.
    QTRY_COMPARE(window.status(), QStringLiteral("127.0.0.1:26002 runs 9.9.9."));
    QCOMPARE(window->ComboVer->currentText(), QStringLiteral("9.9.9"));
    // Typing after the link makes this text the player's latest choice, which replaces the version
    // remembered from before the link.
    if (playerChoseAfterTheLink)
        typeInto(window->ComboVer, version);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("runs is unknown")));
    window.get()->takeHandoff({.join = JoinRequest{.form = Form::Link, .text = QStringLiteral("zarvo://127.0.0.1:26003")}});
    QTRY_COMPARE(window.status(), unknownVersion(QStringLiteral("127.0.0.1:26003"), QStringLiteral("the server did not answer")));
    // In neither row may 9.9.9 remain, since a link set it and not the player.
    QCOMPARE(window->ComboVer->currentText(), version);
}

QTEST_MAIN(JoinServerTest)
#include "tst_joinserver.moc"
