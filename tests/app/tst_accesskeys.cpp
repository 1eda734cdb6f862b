// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Alt shortcuts: every label, check box, option button and push button has
// an access key of its own on its page, Alt and the key reach the control
// in one keystroke, and what the player and a screen reader read stays the
// plain caption. Each translation keeps a key of its own for every control.
#include "app/translations.h"
#include "tests/support/windowkit.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>

#include <optional>

using namespace testkit;

class AccessKeysTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void everyCaptionHasAKeyOfItsOwnOnItsPage_data();
    void everyCaptionHasAKeyOfItsOwnOnItsPage();
    void keyReachesItsControl_data();
    void keyReachesItsControl();
    void captionsReadWithoutTheMark_data();
    void captionsReadWithoutTheMark();

private:
    LauncherWindow window;
};

namespace {

QString captionOf(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    return {};
}

// The captioned controls that take an access key on a page: labels that lead
// to a control, check boxes, option buttons and push buttons, and the Play
// button below every page.
QList<QWidget *> keyedControls(const Form1Ui &form, int page)
{
    QList<QWidget *> controls{form.Command1};
    for (QWidget *w : form.FraTab[page]->findChildren<QWidget *>()) {
        const auto *label = qobject_cast<const QLabel *>(w);
        if ((label && label->buddy()) || qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)
            || qobject_cast<QPushButton *>(w))
            controls << w;
    }
    return controls;
}

} // namespace

void AccessKeysTest::initTestCase()
{
    prepareEnvironment();
}

void AccessKeysTest::cleanup()
{
    window.reset();
    installTranslations({});
}

void AccessKeysTest::everyCaptionHasAKeyOfItsOwnOnItsPage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("language"); // empty for English
    const char *const pages[] = {"Netgame", "Game Versions", "About"};
    for (const QString &language : QStringList{QString()} + translatedLanguages()) {
        for (int page = 0; page < 3; ++page)
            QTest::addRow("%s%s%s", pages[page], language.isEmpty() ? "" : ", ", qPrintable(language))
                << page << language;
    }
}

// Join and host controls share the Netgame page, so their keys must differ
// too, even though one set is disabled at a time.
void AccessKeysTest::everyCaptionHasAKeyOfItsOwnOnItsPage()
{
    QFETCH(int, page);
    QFETCH(QString, language);
    if (!language.isEmpty())
        QCOMPARE(installTranslations({language}), language);
    QVERIFY(window.open());

    QMap<QKeySequence, QString> owners;
    for (const QWidget *control : keyedControls(window.form(), page)) {
        const QKeySequence key = QKeySequence::mnemonic(captionOf(control));
        QVERIFY2(!key.isEmpty(), qPrintable(control->objectName() + QLatin1String(" has no access key")));
        QVERIFY2(!owners.contains(key),
                 qPrintable(QStringLiteral("%1 and %2 share %3")
                                .arg(owners.value(key), control->objectName(), key.toString())));
        owners.insert(key, control->objectName());
    }
}

void AccessKeysTest::keyReachesItsControl_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("hostMode");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("focused"); // where the focus goes; a push button is only pressed

    QTest::newRow("Character") << 0 << false << "Label1" << "ComboChar2";
    QTest::newRow("Player Name") << 0 << false << "Label2" << "TextName";
    QTest::newRow("Colour") << 0 << false << "Label3" << "ComboColour";
    QTest::newRow("Host new game") << 0 << false << "OptHost" << "OptHost";
    QTest::newRow("Join existing game") << 0 << true << "OptJoin" << "OptJoin";
    QTest::newRow("Version") << 0 << false << "Label8" << "ComboVer";
    QTest::newRow("Refresh") << 0 << false << "CmdRefresh" << "";
    QTest::newRow("Server") << 0 << false << "LabelJ1" << "TextServer";
    QTest::newRow("Preferred CTF Team") << 0 << false << "LabelJ2" << "ComboTeam";
    QTest::newRow("Don't check server for files") << 0 << false << "CheckFiles" << "CheckFiles";
    QTest::newRow("Don't download files") << 0 << false << "CheckDL" << "CheckDL";
    QTest::newRow("Game Type") << 0 << true << "LabelH2" << "ComboGameType";
    QTest::newRow("Time Limit") << 0 << true << "LabelH3" << "TextTime";
    QTest::newRow("Max. Players") << 0 << true << "LabelH4" << "TextMaxPlay";
    QTest::newRow("Initial Map") << 0 << true << "LabelH5" << "TextInitMap";
    QTest::newRow("Dedicated") << 0 << true << "CheckDedicated" << "CheckDedicated";
    QTest::newRow("Play, Netgame page") << 0 << false << "Command1" << "";
    QTest::newRow("Add New Entry") << 1 << false << "Command2" << "";
    QTest::newRow("Remove Entry") << 1 << false << "Command3" << "";
    QTest::newRow("Display Name") << 1 << false << "Label5" << "TextDisplayName";
    QTest::newRow("Version String") << 1 << false << "Label6" << "TextVersionString";
    QTest::newRow("Executable Path") << 1 << false << "Label7" << "TextExePath";
    QTest::newRow("Browse") << 1 << false << "Command4" << "";
    QTest::newRow("Play, Game Versions page") << 1 << false << "Command1" << "";
    QTest::newRow("Play, About page") << 2 << false << "Command1" << "";
}

// One Alt keystroke from the tab strip reaches the control: a label's key
// moves the focus to its control, a check box's or option button's moves
// the focus there and ticks or selects it, a push button's presses it once,
// as a click would. ("Server Name:", "Advertise on Master Server" and
// "More..." stay disabled in both modes, so their keys reach nothing.)
void AccessKeysTest::keyReachesItsControl()
{
    QFETCH(int, page);
    QFETCH(bool, hostMode);
    QFETCH(QString, control);
    QFETCH(QString, focused);

    QVERIFY(window.open());
    if (hostMode)
        QTest::mouseClick(window->OptHost, Qt::LeftButton);
    window.chooseTab(page);
    window->TabStrip1->setFocus(Qt::TabFocusReason);

    auto *target = window.get()->findChild<QWidget *>(control);
    QVERIFY(target);
    auto *button = qobject_cast<QAbstractButton *>(target);
    std::optional<QSignalSpy> clicks;
    if (button)
        clicks.emplace(button, &QAbstractButton::clicked);
    // Play and Browse... open a message box or the file dialog; they are closed.
    ModalAnswerer answerer(QMessageBox::No);

    const QKeySequence key = QKeySequence::mnemonic(captionOf(target));
    QVERIFY(!key.isEmpty());
    QTest::keySequence(QApplication::focusWidget(), key);
    if (clicks)
        QTRY_COMPARE(clicks->count(), 1);
    if (!focused.isEmpty())
        QTRY_COMPARE(focusedControlName(), focused);
}

void AccessKeysTest::captionsReadWithoutTheMark_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shown");

    QTest::newRow("label") << "Label2" << "Player Name:";
    QTest::newRow("label, key inside the caption") << "LabelH3" << "Time Limit:";
    QTest::newRow("option button") << "OptHost" << "Host new game";
    QTest::newRow("check box") << "CheckDL" << "Don't download files from server";
    QTest::newRow("push button") << "Command1" << "Play Zarvo";
    QTest::newRow("push button, key at the end") << "CmdMoreHost" << "More...";
}

// The mark only underlines the key: the caption still reads as before,
// and a screen reader announces it without the mark.
void AccessKeysTest::captionsReadWithoutTheMark()
{
    QFETCH(QString, control);
    QFETCH(QString, shown);

    QVERIFY(window.open());
    auto *target = window.get()->findChild<QWidget *>(control);
    QVERIFY(target);
    QCOMPARE(captionOf(target).remove(QLatin1Char('&')), shown);
    QCOMPARE(QAccessible::queryAccessibleInterface(target)->text(QAccessible::Name), shown);
}

QTEST_MAIN(AccessKeysTest)
#include "tst_accesskeys.moc"
