// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The window as a screen reader finds it through Qt's accessibility
// interfaces: a named frame, named pages, spin buttons with a value that
// can be read and set, and a name for the text part of each editable combo.
#include "tests/support/windowkit.h"

#include "app/updown.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

using namespace testkit;

// Opens a new launcher window for each test and data row, and asks Qt for the accessibility
// interfaces of the window, its pages, spin buttons and combo text parts. The file-local helpers
// turn an object into its interface or value interface, and the tests compare the answers with
// fixed values or with the widgets. The spin buttons are tried in both directions: a value set
// through the interface must reach the box, and an arrow click must reach the interface.
class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowIsANamedFrame();
    void pagesAreNamedByTheirTabs();
    void spinButtonsTellTheirValue_data();
    void spinButtonsTellTheirValue();
    void spinValueSetByScreenReaderReachesItsBox_data();
    void spinValueSetByScreenReaderReachesItsBox();
    void spinValueFollowsArrowClicks();
    void editableComboTextIsNamedByItsLabel_data();
    void editableComboTextIsNamedByItsLabel();

private:
    LauncherWindow window;
};

namespace {

// Stops the whole run through qFatal() when there is no interface, so callers use the result
// without a null check. Qt keeps ownership of the interface, so callers must not delete it.
QAccessibleInterface *accessibleOf(QObject *object)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(object);
    if (!accessible)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return accessible;
}

QAccessibleValueInterface *valueOf(QObject *spin)
{
    return accessibleOf(spin)->valueInterface();
}

} // namespace

void AccessibilityTest::initTestCase()
{
    prepareEnvironment();
}

void AccessibilityTest::init()
{
    QVERIFY(window.open());
}

void AccessibilityTest::cleanup()
{
    window.reset();
}

void AccessibilityTest::windowIsANamedFrame()
{
    const QAccessibleInterface *accessible = accessibleOf(window.get());
    QCOMPARE(accessible->role(), QAccessible::Window);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Zarvo Netgame Launcher"));
}

// One index serves the tab, the FraTab entry and the expected name, so the three orders have to
// stay in step. Each page is brought to the front before its name is read.
void AccessibilityTest::pagesAreNamedByTheirTabs()
{
    const QStringList names{"Netgame", "Game Versions", "About"};
    for (int page = 0; page < 3; ++page) {
        window.chooseTab(page);
        QCOMPARE(accessibleOf(window->FraTab[page])->text(QAccessible::Name), names[page]);
    }
}

void AccessibilityTest::spinButtonsTellTheirValue_data()
{
    QTest::addColumn<QString>("spin");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");

    // The values are those of an untouched window. The box lists in
    // spinValueSetByScreenReaderReachesItsBox_data() rely on the same 5, 8 and 70, so a changed
    // default affects both tables.
    QTest::newRow("time limit") << "UpDown1" << "Time limit" << 5 << 0 << 60;
    QTest::newRow("maximum players") << "UpDown2" << "Maximum players" << 8 << 2 << 32;
    QTest::newRow("initial map") << "UpDown3" << "Initial map" << 70 << 1 << 99;
}

void AccessibilityTest::spinButtonsTellTheirValue()
{
    QFETCH(QString, spin);
    QFETCH(QString, name);
    QFETCH(int, value);
    QFETCH(int, minimum);
    QFETCH(int, maximum);

    auto *updown = window.get()->findChild<UpDown *>(spin);
    QVERIFY(updown);
    QAccessibleInterface *accessible = accessibleOf(updown);
    QCOMPARE(accessible->role(), QAccessible::SpinBox);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(accessible->text(QAccessible::Value), QString::number(value));
    QAccessibleValueInterface *values = accessible->valueInterface();
    QVERIFY(values);
    QCOMPARE(values->currentValue().toInt(), value);
    QCOMPARE(values->minimumValue().toInt(), minimum);
    QCOMPARE(values->maximumValue().toInt(), maximum);
    QCOMPARE(values->minimumStepSize().toInt(), 1);
}

void AccessibilityTest::spinValueSetByScreenReaderReachesItsBox_data()
{
    QTest::addColumn<QString>("spin");
    QTest::addColumn<int>("set");
    QTest::addColumn<QStringList>("boxes"); // TextTime, TextMaxPlay, TextInitMap

    // Each row sets one spin button but lists all three boxes, so a spin button that wrote into a
    // neighbour's box would fail the row.
    QTest::newRow("time limit") << "UpDown1" << 12 << QStringList{"12", "8", "70"};
    QTest::newRow("maximum players") << "UpDown2" << 12 << QStringList{"5", "12", "70"};
    QTest::newRow("initial map") << "UpDown3" << 12 << QStringList{"5", "8", "12"};
    // Values outside the range end at the nearer limit: 500 on 0 to 60 leaves 60, and -4 on 2 to
    // 32 leaves 2.
    QTest::newRow("time limit, above the range") << "UpDown1" << 500 << QStringList{"60", "8", "70"};
    QTest::newRow("maximum players, below the range") << "UpDown2" << -4 << QStringList{"5", "2", "70"};
}

// Setting the value as a screen reader does moves the spin button, and the
// spin button writes its box, as an arrow click would.
void AccessibilityTest::spinValueSetByScreenReaderReachesItsBox()
{
    QFETCH(QString, spin);
    QFETCH(int, set);
    QFETCH(QStringList, boxes);

    // The three boxes belong to the host controls, and one of the join and host sets is disabled
    // at a time, so hosting is chosen first.
    QTest::mouseClick(window->OptHost, Qt::LeftButton);
    auto *updown = window.get()->findChild<UpDown *>(spin);
    QVERIFY(updown);
    valueOf(updown)->setCurrentValue(set);
    const QStringList shown{window->TextTime->text(), window->TextMaxPlay->text(),
                            window->TextInitMap->text()};
    QCOMPARE(shown, boxes);
    // The interface must report the value the spin button kept, not the one asked for: after
    // setting 500, both say 60.
    QCOMPARE(valueOf(updown)->currentValue().toInt(), updown->value());
}

// The maximum number of players starts at 8 and a step is 1, so after one click both the number
// and the text must read 7.
void AccessibilityTest::spinValueFollowsArrowClicks()
{
    QTest::mouseClick(window->OptHost, Qt::LeftButton);
    QTest::mouseClick(window->UpDown2->downButton(), Qt::LeftButton);
    QCOMPARE(valueOf(window->UpDown2)->currentValue().toInt(), 7);
    QCOMPARE(accessibleOf(window->UpDown2)->text(QAccessible::Value), QStringLiteral("7"));
}

void AccessibilityTest::editableComboTextIsNamedByItsLabel_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("name");

    QTest::newRow("version") << "ComboVer" << "Version:";
    QTest::newRow("game type") << "ComboGameType" << "Game Type:";
}

void AccessibilityTest::editableComboTextIsNamedByItsLabel()
{
    QFETCH(QString, combo);
    QFETCH(QString, name);

    auto *box = window.get()->findChild<QComboBox *>(combo);
    // lineEdit() is null on a combo box that is not editable, so this also proves the box editable
    // before its text part is used.
    QVERIFY(box && box->lineEdit());
    QCOMPARE(accessibleOf(box->lineEdit())->text(QAccessible::Name), name);
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
