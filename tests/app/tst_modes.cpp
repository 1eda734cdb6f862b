// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Join and host modes: which controls each mode lets the player use, the
// refresh on the way back to join mode, and that no setting is lost.
#include "tests/support/windowkit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTreeWidget>

using namespace testkit;

// Drives the launcher's window with simulated mouse and key events and reads the results from its
// public widgets. The window is opened by init() and reset by cleanup(), which Qt Test runs around
// each test function and each data row, so no test relies on the mode another one left. Refreshes
// are counted through the status bar: a spy on its messages is set up before the clicks and handed
// to refreshesSeenBy(). Tests that need a finished refresh wait until the window no longer waits
// for the directory.
class ModesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void modeEnablesItsControls_data();
    void modeEnablesItsControls();
    void returnToJoinModeRefreshesOnce();
    void joinWhileJoiningStartsNoRefresh();
    void arrowKeyChangesMode();
    void settingsSurviveModeChanges();
    void hostModeHidesServerSelection();

private:
    void click(QWidget *w) const { QTest::mouseClick(w, Qt::LeftButton); }
    int refreshesSeenBy(const QSignalSpy &messages) const;

    LauncherWindow window;
};

void ModesTest::initTestCase()
{
    prepareEnvironment();
}

void ModesTest::init()
{
    // A failed check here makes Qt Test pass over the test function, so the tests can use the
    // window without checking it again.
    QVERIFY(window.open());
}

void ModesTest::cleanup()
{
    window.reset();
}

void ModesTest::modeEnablesItsControls_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("inJoinMode");
    QTest::addColumn<bool>("inHostMode");

    // These rows take the host value as the opposite of the join value: CmdRefresh becomes true,
    // false.
    const std::pair<const char *, bool> joinControls[] = {
        {"FrameJoin", true}, {"LabelJ1", true}, {"LabelJ2", true}, {"TextServer", true},
        {"ComboTeam", true}, {"CheckDL", true}, {"CheckFiles", true}, {"ListView1", true},
        {"CmdRefresh", true},
    };
    for (const auto &[name, enabled] : joinControls)
        QTest::newRow(name) << name << enabled << !enabled;

    // The flag here is the host value, and the join value is false throughout. LabelH1 thus
    // becomes false, false: disabled in both modes.
    const std::pair<const char *, bool> hostControls[] = {
        {"FrameHost", true},      {"LabelH1", false},     {"LabelH2", true},
        {"LabelH3", true},        {"LabelH4", true},      {"LabelH5", true},
        {"TextServerName", false}, {"ComboGameType", true}, {"TextTime", true},
        {"TextMaxPlay", true},    {"TextInitMap", true},  {"CheckDedicated", true},
        {"CheckAdvertise", false}, {"CmdMoreHost", false},
    };
    for (const auto &[name, inHost] : hostControls)
        QTest::newRow(name) << name << false << inHost;
}

// From start-up through host mode and back, each control is usable exactly
// in the modes where it takes effect.
void ModesTest::modeEnablesItsControls()
{
    QFETCH(QString, control);
    QFETCH(bool, inJoinMode);
    QFETCH(bool, inHostMode);

    // The lookup goes by object name, so a renamed widget yields null and fails on the next line
    // instead of being dereferenced.
    auto *w = window.get()->findChild<QWidget *>(control);
    QVERIFY(w);
    // Nothing has been clicked yet, so this also fixes join mode as the one the window starts in.
    QCOMPARE(w->isEnabled(), inJoinMode);
    click(window->OptHost);
    QVERIFY(window->OptHost->isChecked());
    QCOMPARE(w->isEnabled(), inHostMode);
    click(window->OptJoin);
    QVERIFY(window->OptJoin->isChecked());
    // Going back to join mode starts a refresh, and CmdRefresh is one of the rows, so the states
    // are compared only once the directory is done.
    QTRY_VERIFY(!window.isWaitingForDirectory());
    QCOMPARE(w->isEnabled(), inJoinMode);
}

int ModesTest::refreshesSeenBy(const QSignalSpy &messages) const
{
    int refreshes = 0;
    // The first signal argument is the message text. Only an exact match adds one; other texts,
    // and the empty one sent when a message is cleared, add nothing.
    for (const QList<QVariant> &message : messages)
        refreshes += message.value(0).toString() == QLatin1String("Please wait...");
    return refreshes;
}

void ModesTest::returnToJoinModeRefreshesOnce()
{
    QSignalSpy messages(window->StatusBar1, &QStatusBar::messageChanged);
    click(window->OptHost);
    QCOMPARE(refreshesSeenBy(messages), 0);
    click(window->OptJoin);
    // The spy keeps everything since its creation, so this is the total for both clicks. It is
    // read without running the event loop: the message has to come during the click itself.
    QCOMPARE(refreshesSeenBy(messages), 1);
    QTRY_VERIFY(!window.isWaitingForDirectory());
    QVERIFY(window->CmdRefresh->isEnabled());
}

void ModesTest::joinWhileJoiningStartsNoRefresh()
{
    QSignalSpy messages(window->StatusBar1, &QStatusBar::messageChanged);
    // Clicking a checked radio button still emits clicked(), though not toggled(), so a refresh
    // tied to the mere click would show up here.
    click(window->OptJoin);
    QVERIFY(window->OptJoin->isChecked());
    QCOMPARE(refreshesSeenBy(messages), 0);
}

void ModesTest::arrowKeyChangesMode()
{
    click(window->OptJoin);
    QTest::keyClick(window->OptJoin, Qt::Key_Right);
    QVERIFY(window->OptHost->isChecked());
    QVERIFY(window->TextTime->isEnabled());
    QTest::keyClick(window->OptHost, Qt::Key_Left);
    QVERIFY(window->OptJoin->isChecked());
    QVERIFY(!window->TextTime->isEnabled());
}

void ModesTest::settingsSurviveModeChanges()
{
    // Disabled widgets ignore mouse and keys, so the join settings are made before the switch to
    // host mode and the host settings after it.
    typeInto(window->TextServer, QStringLiteral("10.0.0.7:28900"));
    QTest::keyClick(window->ComboTeam, Qt::Key_End);
    click(window->CheckFiles);
    click(window->CheckDL);
    click(window->OptHost);
    typeInto(window->ComboGameType->lineEdit(), QStringLiteral("Chaos"));
    typeInto(window->TextTime, QStringLiteral("12"));
    // Tab takes the focus away, which ends the edit as a player would end it.
    QTest::keyClick(window->TextTime, Qt::Key_Tab);
    click(window->CheckDedicated);

    for (int round = 0; round < 2; ++round) {
        click(window->OptJoin);
        click(window->OptHost);
    }

    QCOMPARE(window->TextServer->text(), QStringLiteral("10.0.0.7:28900"));
    QCOMPARE(window->ComboTeam->currentText(), QStringLiteral("Blue"));
    QVERIFY(window->CheckFiles->isChecked());
    QVERIFY(window->CheckDL->isChecked());
    QCOMPARE(window->ComboGameType->currentText(), QStringLiteral("Chaos"));
    QCOMPARE(window->TextTime->text(), QStringLiteral("12"));
    QVERIFY(window->CheckDedicated->isChecked());
    QVERIFY(!window->CheckAdvertise->isChecked());
}

// The chosen server stays highlighted in join mode while the focus is
// elsewhere; in host mode its highlight is gone.
void ModesTest::hostModeHidesServerSelection()
{
    auto *server = window.addServerRow(QStringLiteral("Fixture server"), QStringLiteral("3.17.40"));
    clickItem(window->ListView1, server);
    QVERIFY(server->isSelected());
    // This moves the focus out of the list, so the row is then drawn in the inactive colours.
    click(window->TextName);

    const auto rowColour = [this, server] {
        const QRect row = window->ListView1->visualItemRect(server);
        const QImage shot = window->ListView1->viewport()->grab().toImage();
        // The point lies two pixels inside the row's right edge at half height, to meet the row's
        // background and not its text.
        return QColor(shot.pixel(row.right() - 2, row.center().y()));
    };
    const QColor base = window->ListView1->palette().color(QPalette::Inactive, QPalette::Base);
    QVERIFY(rowColour() != base);
    click(window->OptHost);
    // The selection itself must last; only its drawing changes.
    QVERIFY(server->isSelected());
    QCOMPARE(rowColour(), window->ListView1->palette().color(QPalette::Disabled, QPalette::Base));
}

QTEST_MAIN(ModesTest)
#include "tst_modes.moc"
