// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The character list follows the version typed or chosen in the version box:
// a Veltro edition offers twelve characters, every other version three.
#include "tests/support/windowkit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace testkit;

// Types or picks a version in the version box of a new window and checks which of the two
// character lists is then in front. verifyCharacterListInFront() holds the shared checks, which
// the tests call after changing the version. The data rows pin down the rule: the word must be
// spelled "Veltro" with exactly that case, but may stand anywhere in the text, even inside another
// word. A further test checks that switching between the lists leaves the selection in each of
// them alone.
class CharactersTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void versionTextChoosesCharacterList_data();
    void versionTextChoosesCharacterList();
    void typingTheWordDecidesAtEveryLetter();
    void eachListKeepsItsOwnSelection();
    void pickingVersionFromListChoosesCharacterList();

private:
    // Exactly one list is shown, in the shared place, and "Character:" leads to it.
    void verifyCharacterListInFront(bool veltro) const;

    LauncherWindow window;
};

void CharactersTest::initTestCase()
{
    prepareEnvironment();
}

void CharactersTest::init()
{
    QVERIFY(window.open());
}

void CharactersTest::cleanup()
{
    window.reset();
}

// Compares veltroEdition() with the widgets as well, so the window's own answer and what the
// player sees have to agree. The covered list must be hidden yet have the same geometry, since the
// two take turns in one place.
void CharactersTest::verifyCharacterListInFront(bool veltro) const
{
    QComboBox *front = veltro ? window->ComboChar : window->ComboChar2;
    QComboBox *covered = veltro ? window->ComboChar2 : window->ComboChar;
    QCOMPARE(window.veltroEdition(), veltro);
    QVERIFY(front->isVisible());
    QVERIFY(!covered->isVisible());
    QCOMPARE(front->geometry(), covered->geometry());
    QCOMPARE(window->Label1->buddy(), front);
}

void CharactersTest::versionTextChoosesCharacterList_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("veltro");

    QTest::newRow("Veltro Beta 6") << "Veltro Beta 6" << true;
    QTest::newRow("Classic 2.10") << "Classic 2.10" << false;
    QTest::newRow("lower case veltro") << "veltro beta 6" << false;
    QTest::newRow("upper case VELTRO") << "VELTRO" << false;
    QTest::newRow("after other words") << "Zarvo Veltro" << true;
    QTest::newRow("glued into a word") << "MyVeltroX" << true;
    QTest::newRow("word cut short") << "Veltr" << false;
    QTest::newRow("empty") << "" << false;
}

void CharactersTest::versionTextChoosesCharacterList()
{
    QFETCH(QString, version);
    QFETCH(bool, veltro);

    typeInto(window->ComboVer->lineEdit(), version);
    QCOMPARE(window->ComboVer->currentText(), version);
    verifyCharacterListInFront(veltro);
}

void CharactersTest::typingTheWordDecidesAtEveryLetter()
{
    // Starts from an empty box so that the keystrokes alone build the word. After five of the six
    // letters the short list must still show, the sixth brings the long one, and Backspace, which
    // leaves "Veltr", brings the short one back.
    typeInto(window->ComboVer->lineEdit(), QString());
    const QString word = QStringLiteral("Veltro");
    for (qsizetype typed = 1; typed <= word.size(); ++typed) {
        QTest::keyClick(window->ComboVer->lineEdit(), word.at(typed - 1).toLatin1());
        verifyCharacterListInFront(typed == word.size());
    }
    QTest::keyClick(window->ComboVer->lineEdit(), Qt::Key_Backspace);
    verifyCharacterListInFront(false);
}

// Switching lists neither copies nor resets a choice: Nox stays chosen among
// the twelve while the three show their own.
void CharactersTest::eachListKeepsItsOwnSelection()
{
    typeInto(window->ComboVer->lineEdit(), QStringLiteral("Veltro Beta 6"));
    QTest::keyClick(window->ComboChar, Qt::Key_End);
    QCOMPARE(window->ComboChar->currentText(), QStringLiteral("Nox"));

    typeInto(window->ComboVer->lineEdit(), QStringLiteral("Classic 2.10"));
    verifyCharacterListInFront(false);
    QCOMPARE(window->ComboChar2->currentText(), QStringLiteral("Comet"));
    QTest::keyClick(window->ComboChar2, Qt::Key_Down);
    QCOMPARE(window->ComboChar2->currentText(), QStringLiteral("Wisp"));

    typeInto(window->ComboVer->lineEdit(), QStringLiteral("Veltro Beta 6"));
    verifyCharacterListInFront(true);
    QCOMPARE(window->ComboChar->currentText(), QStringLiteral("Nox"));
    // The short list is hidden again by now, yet must still hold the Wisp chosen while it was
    // shown.
    QCOMPARE(window->ComboChar2->currentText(), QStringLiteral("Wisp"));
}

void CharactersTest::pickingVersionFromListChoosesCharacterList()
{
    // The key goes to the combo box and not to its text part, so the version changes by moving
    // through the list entries instead of by typing. Up then returns to the entry before.
    QTest::keyClick(window->ComboVer, Qt::Key_Down);
    QCOMPARE(window->ComboVer->currentText(), QStringLiteral("Veltro Beta 6"));
    verifyCharacterListInFront(true);
    QTest::keyClick(window->ComboVer, Qt::Key_Up);
    QCOMPARE(window->ComboVer->currentText(), QStringLiteral("Classic 2.10"));
    verifyCharacterListInFront(false);
}

QTEST_MAIN(CharactersTest)
#include "tst_characters.moc"
