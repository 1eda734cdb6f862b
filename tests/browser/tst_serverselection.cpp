// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Taking a server from the list as join target: the row click, the list
// click while no target is typed, and the refresh on returning to join mode.
#include "tests/support/windowkit.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>

using namespace testkit;

namespace {

const QList<EmulatedServer> Servers{{QStringLiteral("Alpha"), QStringLiteral("3.17.33")},
                                    {QStringLiteral("Bravo"), QStringLiteral("4.0.1")},
                                    {QStringLiteral("Charlie"), QStringLiteral("3.17.40")}};

} // namespace

class ServerSelectionTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void rowClickTakesServer_data();
    void rowClickTakesServer();
    void listClickTakesSelectedRowOnlyWithoutTarget_data();
    void listClickTakesSelectedRowOnlyWithoutTarget();
    void keyboardTakesTheHighlightedRow_data();
    void keyboardTakesTheHighlightedRow();
    void clickBelowTheRowsKeepsTheChoice();
    void focusReturnsAfterRefresh_data();
    void focusReturnsAfterRefresh();
    void refreshWithoutServersLeavesNothingSelected();
    void returnToJoinModeRefreshesOnce();
    void refreshShowsTheServerOfTheJoinTarget_data();
    void refreshShowsTheServerOfTheJoinTarget();
    void doubleClickPlaysTheServer();
    void hostModeListTakesNoClicks();

private:
    void verifyTakenRow(int position);
    void selectFirstRowByKeyboard();
    void clickBesideTheColumns();
    void doubleClickServer(const QString &serverName);

    MasterEmulator emulator;
    LauncherWindow window;
};

void ServerSelectionTest::initTestCase()
{
    prepareEnvironment();
}

void ServerSelectionTest::init()
{
    QVERIFY2(emulator.start(Servers), qPrintable(emulator.failure()));
    window.setMasterHost(emulator.host());
    QVERIFY(window.open());
    QCOMPARE(window.status(), QStringLiteral("Number of servers:  3"));
}

void ServerSelectionTest::cleanup()
{
    window.reset();
    emulator.stop();
}

// The join target, the version and the character list follow the row at
// `position`, which is the highlighted one, and going back to the Netgame
// tab, which sets the version from the highlighted row, keeps them.
void ServerSelectionTest::verifyTakenRow(int position)
{
    const Form1Ui &form = window.form();
    QTreeWidgetItem *row = form.ListView1->topLevelItem(position);
    for (int visit = 0; visit < 2; ++visit) {
        QCOMPARE(form.ListView1->selectedItems(), QList<QTreeWidgetItem *>{row});
        QCOMPARE(form.TextServer->text(), emulator.joinTarget(serverNameOf(row)));
        QCOMPARE(form.ComboVer->currentText(), shownVersionOf(row));
        QCOMPARE(window.veltroEdition(), shownVersionOf(row).contains(QLatin1String("Veltro")));
        window.chooseTab(1);
        window.chooseTab(0);
    }
}

void ServerSelectionTest::selectFirstRowByKeyboard()
{
    QTreeWidget *list = window->ListView1;
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QVERIFY(window.isServerSelected());
}

// Right of the last column a click hits the list but no row.
void ServerSelectionTest::clickBesideTheColumns()
{
    QTreeWidget *list = window->ListView1;
    const QRect firstRow = list->visualItemRect(list->topLevelItem(0));
    const QPoint beside(list->viewport()->width() - 4, firstRow.center().y());
    QVERIFY(!list->itemAt(beside));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, beside);
}

void ServerSelectionTest::rowClickTakesServer_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("veltro");

    QTest::newRow("registered Veltro version")
        << QString() << QStringLiteral("Alpha") << QStringLiteral("Veltro Beta 6") << true;
    QTest::newRow("unregistered after Veltro")
        << QStringLiteral("Alpha") << QStringLiteral("Bravo") << QStringLiteral("4.0.1") << false;
    QTest::newRow("Veltro after classic")
        << QStringLiteral("Charlie") << QStringLiteral("Alpha") << QStringLiteral("Veltro Beta 6") << true;
    QTest::newRow("classic after Veltro")
        << QStringLiteral("Alpha") << QStringLiteral("Charlie") << QStringLiteral("Classic 2.10") << false;
}

void ServerSelectionTest::rowClickTakesServer()
{
    QFETCH(QString, before);
    QFETCH(QString, clicked);
    QFETCH(QString, version);
    QFETCH(bool, veltro);
    const Form1Ui &form = window.form();

    if (!before.isEmpty())
        window.clickServer(before);
    window.clickServer(clicked);

    const QString target = emulator.joinTarget(clicked);
    QVERIFY(!target.isEmpty());
    QCOMPARE(form.TextServer->text(), target);
    QCOMPARE(form.TextAnnoyingIntermediate->text(), target.section(QLatin1Char(':'), 1));
    QCOMPARE(form.ComboVer->currentText(), version);
    QCOMPARE(window.veltroEdition(), veltro);
    QCOMPARE(form.ComboChar->isVisibleTo(window.get()), veltro);
    QCOMPARE(form.ComboChar2->isVisibleTo(window.get()), !veltro);
    QVERIFY(window.isServerSelected());
}

void ServerSelectionTest::listClickTakesSelectedRowOnlyWithoutTarget_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("rowSelected");
    QTest::addColumn<bool>("taken");

    QTest::newRow("no target, row selected") << QString() << true << true;
    QTest::newRow("no target, nothing selected") << QString() << false << false;
    QTest::newRow("blanks, row selected") << QStringLiteral("   ") << true << false;
    QTest::newRow("typed target, row selected") << QStringLiteral("10.0.0.5:28910") << true << false;
}

void ServerSelectionTest::listClickTakesSelectedRowOnlyWithoutTarget()
{
    QFETCH(QString, typed);
    QFETCH(bool, rowSelected);
    QFETCH(bool, taken);
    const Form1Ui &form = window.form();

    // The keyboard takes the row it highlights; the target and the version
    // are then typed over it.
    if (rowSelected)
        selectFirstRowByKeyboard();
    form.TextServer->setText(typed);
    form.ComboVer->setEditText(QStringLiteral("5.0"));
    const QTreeWidgetItem *selected = rowSelected ? form.ListView1->selectedItems().first() : nullptr;
    const QString versionBefore = form.ComboVer->currentText();

    clickBesideTheColumns();

    QCOMPARE(form.TextServer->text(), taken ? emulator.joinTarget(serverNameOf(selected)) : typed);
    QCOMPARE(form.ComboVer->currentText(), taken ? shownVersionOf(selected) : versionBefore);
}

// The three rows hold three servers of three versions, so a join target or
// version left from another row shows. -1: no row clicked first, the
// keyboard's cursor stands on the first row without highlighting it.
void ServerSelectionTest::keyboardTakesTheHighlightedRow_data()
{
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::addColumn<int>("taken");

    QTest::newRow("down") << 0 << QString() << QList{Qt::Key_Down} << 1;
    QTest::newRow("down twice") << 0 << QString() << QList{Qt::Key_Down, Qt::Key_Down} << 2;
    QTest::newRow("up") << 2 << QString() << QList{Qt::Key_Up} << 1;
    QTest::newRow("home") << 2 << QString() << QList{Qt::Key_Home} << 0;
    QTest::newRow("end") << 0 << QString() << QList{Qt::Key_End} << 2;
    QTest::newRow("page down") << 0 << QString() << QList{Qt::Key_PageDown} << 2;
    QTest::newRow("page up") << 2 << QString() << QList{Qt::Key_PageUp} << 0;
    QTest::newRow("space on the cursor's row") << -1 << QString() << QList{Qt::Key_Space} << 0;
    QTest::newRow("enter on the cursor's row") << -1 << QString() << QList{Qt::Key_Return} << 0;
    QTest::newRow("enter after a typed target")
        << 1 << QStringLiteral("10.0.0.5:28910") << QList{Qt::Key_Enter} << 1;
}

void ServerSelectionTest::keyboardTakesTheHighlightedRow()
{
    QFETCH(int, clicked);
    QFETCH(QString, typed);
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(int, taken);
    const Form1Ui &form = window.form();
    QTreeWidget *list = form.ListView1;

    if (clicked >= 0) {
        clickRow(list, clicked);
    } else {
        list->setFocus();
        list->setCurrentItem(list->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
        QVERIFY(!window.isServerSelected());
    }
    if (!typed.isEmpty()) {
        form.TextServer->setText(typed);
        form.ComboVer->setEditText(typed);
    }
    for (const Qt::Key key : keys)
        QTest::keyClick(list, key);

    verifyTakenRow(taken);
}

// The empty part of the list neither takes a row nor takes the highlight
// away, so the row taken last stays the join target and sets the version.
void ServerSelectionTest::clickBelowTheRowsKeepsTheChoice()
{
    QVERIFY2(emulator.start(Servers.mid(0, 1)), qPrintable(emulator.failure()));
    window.clickRefresh();
    QCOMPARE(window.status(), QStringLiteral("Number of servers:  1"));
    QTreeWidget *list = window->ListView1;
    const QPoint below(list->viewport()->width() / 2,
                       list->visualItemRect(list->topLevelItem(0)).bottom() + 8);
    QVERIFY(list->viewport()->rect().contains(below));
    QVERIFY(!list->itemAt(below));

    clickRow(list, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
    verifyTakenRow(0);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, below);
    verifyTakenRow(0);
}

void ServerSelectionTest::focusReturnsAfterRefresh_data()
{
    QTest::addColumn<bool>("byKeyboard");

    QTest::newRow("space on Refresh") << true;
    QTest::newRow("click on Refresh") << false;
}

void ServerSelectionTest::focusReturnsAfterRefresh()
{
    QFETCH(bool, byKeyboard);
    const Form1Ui &form = window.form();
    form.CmdRefresh->setFocus();

    if (byKeyboard) {
        QTest::keyClick(form.CmdRefresh, Qt::Key_Space);
        QTRY_VERIFY(!window.isWaitingForDirectory());
    } else {
        window.clickRefresh();
    }

    QCOMPARE(window.status(), QStringLiteral("Number of servers:  3"));
    QCOMPARE(focusedControlName(), QStringLiteral("CmdRefresh"));
}

void ServerSelectionTest::refreshWithoutServersLeavesNothingSelected()
{
    window.clickServer(QStringLiteral("Bravo"));
    QVERIFY(window.isServerSelected());

    QVERIFY2(emulator.start({}), qPrintable(emulator.failure()));
    window.clickRefresh();
    QCOMPARE(window.status(), QStringLiteral("Number of servers:  0"));
    QCOMPARE(window->ListView1->topLevelItemCount(), 0);
    QVERIFY(!window.isServerSelected());
}

// Refreshes are counted by the wait text each one puts into the status bar.
void ServerSelectionTest::returnToJoinModeRefreshesOnce()
{
    const Form1Ui &form = window.form();
    window.clickServer(QStringLiteral("Alpha"));
    QSignalSpy messages(form.StatusBar1, &QStatusBar::messageChanged);
    const auto refreshes = [&] {
        return std::count_if(messages.cbegin(), messages.cend(), [](const QList<QVariant> &m) {
            return m.first().toString() == QLatin1String("Please wait...");
        });
    };

    clickOption(form.OptHost);
    QVERIFY(form.OptHost->isChecked());
    QCOMPARE(refreshes(), 0);
    QVERIFY(!form.ListView1->isEnabled());
    QVERIFY(!form.CmdRefresh->isEnabled());

    clickOption(form.OptJoin);
    QVERIFY(form.OptJoin->isChecked());
    QCOMPARE(refreshes(), 1);
    QTRY_VERIFY(!window.isWaitingForDirectory());
    QCOMPARE(window.status(), QStringLiteral("Number of servers:  3"));
    QCOMPARE(form.ListView1->topLevelItemCount(), 3);
    // The server taken before is shown as the one chosen.
    QCOMPARE(serverNameOf(form.ListView1->currentItem()), QStringLiteral("Alpha"));
    QVERIFY(window.isServerSelected());
    QVERIFY(form.CmdRefresh->isEnabled());

    clickOption(form.OptJoin);
    QCOMPARE(refreshes(), 1);
}

// A double click as the mouse gives one: a click, then the second press as
// a double click, then its release.
void ServerSelectionTest::doubleClickServer(const QString &serverName)
{
    QWidget *viewport = window.form().ListView1->viewport();
    const QPoint centre = window.form().ListView1->visualItemRect(window.serverRow(serverName)).center();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, centre);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, centre);
}

void ServerSelectionTest::refreshShowsTheServerOfTheJoinTarget_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a listed server") << QStringLiteral("Bravo") << QStringLiteral("Bravo");
    QTest::newRow("a blank more") << QStringLiteral("Bravo ") << QString();
    QTest::newRow("another port") << QStringLiteral("Bravo1") << QString();
    QTest::newRow("nothing typed") << QString() << QString();
}

// The row is shown as chosen without being taken again: the version typed
// over it stays.
void ServerSelectionTest::refreshShowsTheServerOfTheJoinTarget()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    const Form1Ui &form = window.form();
    const QString target = typed.isEmpty() ? QString() : emulator.joinTarget(QStringLiteral("Bravo")) + typed.mid(5);
    typeInto(form.TextServer, target);
    typeInto(form.ComboVer, QStringLiteral("5.0"));

    window.clickRefresh();
    QCOMPARE(window.status(), QStringLiteral("Number of servers:  3"));
    QCOMPARE(window.isServerSelected(), !shown.isEmpty());
    if (!shown.isEmpty()) {
        QCOMPARE(serverNameOf(form.ListView1->currentItem()), shown);
        QCOMPARE(form.ListView1->selectedItems(), QList{form.ListView1->currentItem()});
    }
    QCOMPARE(form.TextServer->text(), target);
    QCOMPARE(form.ComboVer->currentText(), QStringLiteral("5.0"));
}

// Return takes a server and plays nothing; a double click on another row
// takes that one and plays it.
void ServerSelectionTest::doubleClickPlaysTheServer()
{
    const Form1Ui &form = window.form();
    QVERIFY(QDir(window.path()).mkdir(QStringLiteral("records")));
    const RecordingGame game(window.path(QStringLiteral("records")));
    const QString gamePath = window.path(QStringLiteral("bin/zarvo-game"));
    game.writeScript(gamePath);
    window.setRows({{QStringLiteral("Veltro Beta 6"), QStringLiteral("3.17.33"), gamePath},
                    {QStringLiteral("Classic 2.10"), QStringLiteral("3.17.40"), gamePath}});

    // A question or warning would mean the wrong version or server.
    const ModalAnswerer answerer(QMessageBox::No);
    clickItem(form.ListView1, window.serverRow(QStringLiteral("Alpha")));
    QTest::keyClick(form.ListView1, Qt::Key_Return);
    const QString target = emulator.joinTarget(QStringLiteral("Charlie"));
    doubleClickServer(QStringLiteral("Charlie"));

    QCOMPARE(form.TextServer->text(), target);
    QTRY_COMPARE(game.records().size(), 1);
    const QStringList arguments = game.records().constFirst().arguments;
    QCOMPARE(arguments.mid(0, 2), (QStringList{QStringLiteral("-connect"), target}));
    QCOMPARE(answerer.messages().size(), 0);
}

// The list stays visible in host mode but does not respond, although its
// viewport still sees the mouse.
void ServerSelectionTest::hostModeListTakesNoClicks()
{
    const Form1Ui &form = window.form();
    selectFirstRowByKeyboard();
    form.TextServer->clear();
    const QString serverName = serverNameOf(form.ListView1->selectedItems().first());
    const QString versionBefore = form.ComboVer->currentText();
    clickOption(form.OptHost);

    clickBesideTheColumns();
    window.clickServer(serverName);
    // Nor does a double click play: Play would look for the version's
    // program and tell that none is registered.
    const ModalAnswerer answerer(QMessageBox::No);
    doubleClickServer(serverName);

    QCOMPARE(form.TextServer->text(), QString());
    QCOMPARE(form.ComboVer->currentText(), versionBefore);
    QCOMPARE(answerer.messages().size(), 0);
}

QTEST_MAIN(ServerSelectionTest)
#include "tst_serverselection.moc"
