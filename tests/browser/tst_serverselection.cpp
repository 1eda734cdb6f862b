// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Taking a server from the list as join target: the row click, the list
// click while no target is typed, and the refresh on returning to join mode.
#include "tests/support/testkit.h"

#include <QComboBox>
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
    void refreshWithoutServersLeavesNothingSelected();
    void returnToJoinModeRefreshesOnce();
    void hostModeListTakesNoClicks();

private:
    void selectFirstRowByKeyboard();
    void clickBesideTheColumns();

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

void ServerSelectionTest::selectFirstRowByKeyboard()
{
    QTreeWidget *list = window.form().ListView1;
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QVERIFY(window.form().IsServerSelected());
}

// Right of the last column a click hits the list but no row.
void ServerSelectionTest::clickBesideTheColumns()
{
    QTreeWidget *list = window.form().ListView1;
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
    Form1 &form = window.form();

    if (!before.isEmpty())
        window.clickServer(before);
    window.clickServer(clicked);

    const QString target = emulator.joinTarget(clicked);
    QVERIFY(!target.isEmpty());
    QCOMPARE(form.TextServer->text(), target);
    QCOMPARE(form.TextAnnoyingIntermediate->text(), target.section(QLatin1Char(':'), 1));
    QCOMPARE(form.ComboVer->currentText(), version);
    QCOMPARE(form.VeltroEdition, veltro);
    QCOMPARE(form.ComboChar->isVisibleTo(&form), veltro);
    QCOMPARE(form.ComboChar2->isVisibleTo(&form), !veltro);
    QVERIFY(form.IsServerSelected());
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
    Form1 &form = window.form();

    form.TextServer->setText(typed);
    if (rowSelected)
        selectFirstRowByKeyboard();
    const QTreeWidgetItem *selected = rowSelected ? form.ListView1->selectedItems().first() : nullptr;
    const QString versionBefore = form.ComboVer->currentText();

    clickBesideTheColumns();

    QCOMPARE(form.TextServer->text(), taken ? emulator.joinTarget(selected->text(0)) : typed);
    QCOMPARE(form.ComboVer->currentText(), taken ? selected->text(1) : versionBefore);
}

void ServerSelectionTest::refreshWithoutServersLeavesNothingSelected()
{
    window.clickServer(QStringLiteral("Bravo"));
    QVERIFY(window.form().IsServerSelected());

    QVERIFY2(emulator.start({}), qPrintable(emulator.failure()));
    window.clickRefresh();
    QCOMPARE(window.status(), QStringLiteral("Number of servers:  0"));
    QCOMPARE(window.form().ListView1->topLevelItemCount(), 0);
    QVERIFY(!window.form().IsServerSelected());
}

// Refreshes are counted by the wait text each one puts into the status bar.
void ServerSelectionTest::returnToJoinModeRefreshesOnce()
{
    Form1 &form = window.form();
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
    QCOMPARE(window.status(), QStringLiteral("Number of servers:  3"));
    QCOMPARE(form.ListView1->topLevelItemCount(), 3);
    QVERIFY(!form.IsServerSelected());
    QVERIFY(form.CmdRefresh->isEnabled());

    clickOption(form.OptJoin);
    QCOMPARE(refreshes(), 1);
}

// The list stays visible in host mode but does not respond, although its
// viewport still sees the mouse.
void ServerSelectionTest::hostModeListTakesNoClicks()
{
    Form1 &form = window.form();
    selectFirstRowByKeyboard();
    const QString serverName = form.ListView1->selectedItems().first()->text(0);
    const QString versionBefore = form.ComboVer->currentText();
    clickOption(form.OptHost);

    clickBesideTheColumns();
    window.clickServer(serverName);

    QCOMPARE(form.TextServer->text(), QString());
    QCOMPARE(form.ComboVer->currentText(), versionBefore);
}

QTEST_MAIN(ServerSelectionTest)
#include "tst_serverselection.moc"
