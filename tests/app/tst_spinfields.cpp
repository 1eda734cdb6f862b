// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The host number boxes and their spin buttons: arrow clicks write the value
// into the box, leaving a box reads the typed number back within the range.
#include "tests/support/windowkit.h"

#include "app/updown.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using namespace testkit;

// Works the three number boxes of a real launcher window with simulated clicks and keys, then
// compares the text of a box with the value of its spin button. Every test and data row gets a
// fresh window: init() opens it and switches it to host mode, cleanup() resets it, so no value
// carries over. The expected numbers therefore build on the start values: 5 in TextTime, 8 in
// TextMaxPlay and 70 in TextInitMap.
class SpinFieldsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void upArrowShowsNextValue();
    void arrowsDoNothingInJoinMode();
    void arrowsStopAtTheLimits_data();
    void arrowsStopAtTheLimits();
    void arrowKeysOnSpinButtonStep();
    void leavingBoxReadsNumberBack_data();
    void leavingBoxReadsNumberBack();
    void focusToAnotherWindowDoesNotReadBack();

private:
    LauncherWindow window;
};

void SpinFieldsTest::initTestCase()
{
    prepareEnvironment();
}

// The boxes and spin buttons respond only in host mode.
void SpinFieldsTest::init()
{
    QVERIFY(window.open());
    QTest::mouseClick(window->OptHost, Qt::LeftButton);
}

void SpinFieldsTest::cleanup()
{
    window.reset();
}

void SpinFieldsTest::upArrowShowsNextValue()
{
    QTest::mouseClick(window->UpDown1->upButton(), Qt::LeftButton);
    QCOMPARE(window->UpDown1->value(), 6);
    QCOMPARE(window->TextTime->text(), QStringLiteral("6"));
}

void SpinFieldsTest::arrowsDoNothingInJoinMode()
{
    // Takes back the host mode that init() chose, so the click that would otherwise step the time
    // from 5 to 6 has to leave it at 5, and the players box at 8.
    QTest::mouseClick(window->OptJoin, Qt::LeftButton);
    QTest::mouseClick(window->UpDown1->upButton(), Qt::LeftButton);
    QTest::mouseClick(window->UpDown2->downButton(), Qt::LeftButton);
    QCOMPARE(window->TextTime->text(), QStringLiteral("5"));
    QCOMPARE(window->TextMaxPlay->text(), QStringLiteral("8"));
}

void SpinFieldsTest::arrowsStopAtTheLimits_data()
{
    QTest::addColumn<QString>("spin");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("limit");

    QTest::newRow("time limit, up to 60") << "UpDown1" << "TextTime" << true << 60;
    QTest::newRow("time limit, down to 0") << "UpDown1" << "TextTime" << false << 0;
    QTest::newRow("players, up to 32") << "UpDown2" << "TextMaxPlay" << true << 32;
    QTest::newRow("players, down to 2") << "UpDown2" << "TextMaxPlay" << false << 2;
    QTest::newRow("map, up to 99") << "UpDown3" << "TextInitMap" << true << 99;
    QTest::newRow("map, down to 1") << "UpDown3" << "TextInitMap" << false << 1;
}

// Clicking past a limit leaves the value at the limit; it never wraps.
void SpinFieldsTest::arrowsStopAtTheLimits()
{
    QFETCH(QString, spin);
    QFETCH(QString, box);
    QFETCH(bool, up);
    QFETCH(int, limit);

    auto *upDown = window.get()->findChild<UpDown *>(spin);
    auto *text = window.get()->findChild<QLineEdit *>(box);
    QVERIFY(upDown && text);
    QToolButton *arrow = up ? upDown->upButton() : upDown->downButton();
    // Counts from the value the spin starts with: the time takes 55 clicks from 5 up to 60, the
    // map 69 from 70 down to 1. The loop adds two more clicks, which push against the limit, where
    // a spin that wraps would end on another number.
    const int clicksToLimit = std::abs(limit - upDown->value());
    for (int click = 0; click < clicksToLimit + 2; ++click)
        QTest::mouseClick(arrow, Qt::LeftButton);
    QCOMPARE(upDown->value(), limit);
    QCOMPARE(text->text(), QString::number(limit));
}

void SpinFieldsTest::arrowKeysOnSpinButtonStep()
{
    // Leaving the box by Tab reads the 5 back and moves the focus on to UpDown1. From there Up,
    // Up, Down run through 6, 7 and 6.
    typeInto(window->TextTime, QStringLiteral("5"));
    QTest::keyClick(window->TextTime, Qt::Key_Tab);
    QCOMPARE(focusedControlName(), QStringLiteral("UpDown1"));
    QTest::keyClick(window->UpDown1, Qt::Key_Up);
    QTest::keyClick(window->UpDown1, Qt::Key_Up);
    QTest::keyClick(window->UpDown1, Qt::Key_Down);
    QCOMPARE(window->TextTime->text(), QStringLiteral("6"));
}

namespace {

enum Leave { ByTab, ByClick };

} // namespace

void SpinFieldsTest::leavingBoxReadsNumberBack_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("leave");
    QTest::addColumn<QString>("shown");

    QTest::newRow("time 100") << "TextTime" << "100" << int(ByTab) << "60";
    QTest::newRow("time -3") << "TextTime" << "-3" << int(ByTab) << "0";
    // With the next row this pins down how halves round, to the even neighbour: 7.5 gives 8 but
    // 6.5 gives 6, where rounding up would give 7.
    QTest::newRow("time 7.5") << "TextTime" << "7.5" << int(ByTab) << "8";
    QTest::newRow("time 6.5") << "TextTime" << "6.5" << int(ByTab) << "6";
    QTest::newRow("time 12 and letters") << "TextTime" << "12abc" << int(ByTab) << "12";
    QTest::newRow("time 1 blank 2") << "TextTime" << "1 2" << int(ByTab) << "12";
    // The &H prefix marks a hexadecimal number: 1E is 1 * 16 + 14 = 30.
    QTest::newRow("time hexadecimal") << "TextTime" << "&H1E" << int(ByTab) << "30";
    QTest::newRow("time empty") << "TextTime" << "" << int(ByTab) << "0";
    QTest::newRow("time 100, left by a click") << "TextTime" << "100" << int(ByClick) << "60";
    // 5.2 rounds to the 5 that the spin already holds, so its value does not change; the box has
    // to be rewritten all the same.
    QTest::newRow("time 5.2 against 5, rewritten") << "TextTime" << "5.2" << int(ByTab) << "5";
    QTest::newRow("time 05 against 5, rewritten") << "TextTime" << "05" << int(ByClick) << "5";
    QTest::newRow("players 1") << "TextMaxPlay" << "1" << int(ByTab) << "2";
    QTest::newRow("players letters") << "TextMaxPlay" << "lots" << int(ByTab) << "2";
    // Too large for a signed 64-bit integer, yet it has to end at the upper limit like a smaller
    // number above 32.
    QTest::newRow("players twenty digits") << "TextMaxPlay" << "12345678901234567890" << int(ByTab) << "32";
    QTest::newRow("players 16") << "TextMaxPlay" << "16" << int(ByClick) << "16";
    QTest::newRow("players 8.4 against 8, rewritten") << "TextMaxPlay" << "8.4" << int(ByTab) << "8";
    QTest::newRow("map 100") << "TextInitMap" << "100" << int(ByTab) << "99";
    QTest::newRow("map 0") << "TextInitMap" << "0" << int(ByClick) << "1";
    QTest::newRow("map letters") << "TextInitMap" << "dm" << int(ByTab) << "1";
    QTest::newRow("map 42") << "TextInitMap" << "42" << int(ByTab) << "42";
    QTest::newRow("map 70.2 against 70, rewritten") << "TextInitMap" << "70.2" << int(ByTab) << "70";
}

// The spin keeps its value while the player types; leaving the box for
// another control, by Tab or by a click, makes the number the spin's value
// and the box shows it.
void SpinFieldsTest::leavingBoxReadsNumberBack()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(int, leave);
    QFETCH(QString, shown);

    auto *text = window.get()->findChild<QLineEdit *>(box);
    QVERIFY(text);
    // The map spin is the fallback for a box that is neither of the first two, so rows for a
    // further box need a branch of their own here.
    const UpDown *spin = text == window->TextTime      ? window->UpDown1
                         : text == window->TextMaxPlay ? window->UpDown2
                                                       : window->UpDown3;
    const int before = spin->value();
    typeInto(text, typed);
    QCOMPARE(text->text(), typed);
    QCOMPARE(spin->value(), before);

    if (leave == ByTab)
        QTest::keyClick(text, Qt::Key_Tab);
    else
        QTest::mouseClick(window->TextName, Qt::LeftButton);
    QVERIFY(!text->hasFocus());
    QCOMPARE(text->text(), shown);
    QCOMPARE(spin->value(), shown.toInt());
}

// Validation is for moves between the window's own controls: another window
// taking the focus leaves the typed text alone until the player comes back
// and moves on.
void SpinFieldsTest::focusToAnotherWindowDoesNotReadBack()
{
    // 100 lies above the limit of 60, so a read-back that came too early would show in the text.
    typeInto(window->TextTime, QStringLiteral("100"));
    QWidget other;
    other.show();
    other.activateWindow();
    // Activation goes through the window system and may take a while; checking the box before it
    // has happened would prove nothing.
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(window->TextTime->text(), QStringLiteral("100"));
    QCOMPARE(window->UpDown1->value(), 5);

    window.get()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Qt gives the focus back to the box that had it once the window is active again, so the Tab
    // below really leaves TextTime and turns 100 into 60.
    QCOMPARE(focusedControlName(), QStringLiteral("TextTime"));
    QTest::keyClick(window->TextTime, Qt::Key_Tab);
    QCOMPARE(window->TextTime->text(), QStringLiteral("60"));
}

// Supplies main() with the QApplication that widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(SpinFieldsTest)
#include "tst_spinfields.moc"
