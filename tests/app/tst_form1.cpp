// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The window as the player meets it: its frame, the labels that lead to
// their controls, the keyboard focus order and the editable combo boxes.
#include "tests/support/windowkit.h"

#include "app/updown.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>

using namespace testkit;

// Drives the launcher's real window and checks it as a player and a screen reader would find it.
// Before each test, and before each row of a data-driven test, Qt Test runs init(), which opens a
// new window, and cleanup() afterwards puts it away, so no test sees what another one typed or
// clicked. The tests look controls up by object name, so the tables in the _data() functions must
// spell those names as the form does. Mouse and key events go to the widgets themselves, and the
// outcome is read back from widget properties, focus or the accessibility tree.
class Form1Test : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowHasFixedSizeAndNoMaximise();
    void labelsLeadToTheirControls_data();
    void labelsLeadToTheirControls();
    void listColumnsHaveTheirCaptionsAndWidths_data();
    void listColumnsHaveTheirCaptionsAndWidths();
    void unlabelledControlsHaveAccessibleNames();
    void tabVisitsTheShownControlsInFocusOrder_data();
    void tabVisitsTheShownControlsInFocusOrder();
    void editableComboKeepsTypedText_data();
    void editableComboKeepsTypedText();

private:
    // Shared by all tests but opened and reset around each of them. get() gives the window for
    // general widget calls and findChild(), while the arrow reaches the form's named controls
    // directly.
    LauncherWindow window;
};

void Form1Test::initTestCase()
{
    // Qt Test calls this once, ahead of the first init(), so the environment is ready before any
    // window exists.
    prepareEnvironment();
}

void Form1Test::init()
{
    // When this check fails, Qt Test does not run the test function, so the tests may use the
    // window without checking it again.
    QVERIFY(window.open());
}

void Form1Test::cleanup()
{
    window.reset();
}

void Form1Test::windowHasFixedSizeAndNoMaximise()
{
    QCOMPARE(window.get()->windowTitle(), QStringLiteral("Zarvo Netgame Launcher"));
    QCOMPARE(window.get()->size(), QSize(571, 472));
    // Equal minimum and maximum sizes are what keep the window from being resized by its frame.
    QCOMPARE(window.get()->minimumSize(), window.get()->maximumSize());

    const Qt::WindowFlags flags = window.get()->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

    // A resize request is held between the minimum and maximum size, so asking for 800 by 600 must
    // leave 571 by 472.
    window.get()->resize(800, 600);
    QCOMPARE(window.get()->size(), QSize(571, 472));
}

void Form1Test::listColumnsHaveTheirCaptionsAndWidths_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("width");

    QTest::newRow("servers, first") << "ListView1" << 0 << "Server Name" << 213;
    QTest::newRow("servers, second") << "ListView1" << 1 << "Version" << 120;
    QTest::newRow("versions, first") << "ListView2" << 0 << "Name" << 192;
    QTest::newRow("versions, second") << "ListView2" << 1 << "Version String" << 96;
    QTest::newRow("versions, third") << "ListView2" << 2 << "Executable Path" << 480;
}

// Each list shows its columns in this order, with these captions and widths
// in pixels, and no more.
void Form1Test::listColumnsHaveTheirCaptionsAndWidths()
{
    QFETCH(QString, list);
    QFETCH(int, position);
    QFETCH(QString, caption);
    QFETCH(int, width);

    const auto *view = window.get()->findChild<QTreeWidget *>(list);
    QVERIFY(view);
    // An extra column would pass the caption and width checks of every row, so the count is
    // compared as well: two for ListView1, three for the other list.
    QCOMPARE(view->columnCount(), list == QLatin1String("ListView1") ? 2 : 3);
    QCOMPARE(view->headerItem()->text(position), caption);
    QCOMPARE(view->columnWidth(position), width);
}

void Form1Test::labelsLeadToTheirControls_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("control");

    // Rows are named after the caption the player reads, while the two columns hold object names.
    // A new label and control pair needs a row here to be covered.
    QTest::newRow("Player Name") << "Label2" << "TextName";
    QTest::newRow("Colour") << "Label3" << "ComboColour";
    QTest::newRow("Version") << "Label8" << "ComboVer";
    QTest::newRow("Server") << "LabelJ1" << "TextServer";
    QTest::newRow("Preferred CTF Team") << "LabelJ2" << "ComboTeam";
    QTest::newRow("Server Name") << "LabelH1" << "TextServerName";
    QTest::newRow("Game Type") << "LabelH2" << "ComboGameType";
    QTest::newRow("Time Limit") << "LabelH3" << "TextTime";
    QTest::newRow("Max. Players") << "LabelH4" << "TextMaxPlay";
    QTest::newRow("Initial Map") << "LabelH5" << "TextInitMap";
    QTest::newRow("Display Name") << "Label5" << "TextDisplayName";
    QTest::newRow("Version String") << "Label6" << "TextVersionString";
    QTest::newRow("Executable Path") << "Label7" << "TextExePath";
}

void Form1Test::labelsLeadToTheirControls()
{
    QFETCH(QString, label);
    QFETCH(QString, control);
    const auto *found = window.get()->findChild<QLabel *>(label);
    QVERIFY(found);
    // The buddy is the control that takes the focus when the label's access key is pressed.
    // Without one, the comparisons below would have nothing to look at.
    QVERIFY(found->buddy());
    QCOMPARE(found->buddy()->objectName(), control);
    // A screen reader finds the label through the control's label relation.
    const QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(found->buddy());
    QVERIFY(accessible);
    const auto labels = accessible->relations(QAccessible::Label);
    // A control can stand in more than one label relation, so it is enough that one of them leads
    // back to this very label object.
    QVERIFY(std::any_of(labels.cbegin(), labels.cend(),
                        [found](const auto &relation) { return relation.first->object() == found; }));
    // A text box also takes its label's text as its name ("Player Name:"),
    // read without the access-key mark.
    if (qobject_cast<QLineEdit *>(found->buddy()))
        QCOMPARE(accessible->text(QAccessible::Name), QString(found->text()).remove(QLatin1Char('&')));
}

// Controls without a label of their own still have a name to announce.
void Form1Test::unlabelledControlsHaveAccessibleNames()
{
    // The lists and spin buttons are checked as wholes; the up and down halves, widgets of their
    // own, are checked on UpDown1.
    QWidget *const unlabelled[] = {window->ListView1, window->ListView2, window->UpDown1,
                                   window->UpDown2, window->UpDown3, window->UpDown1->upButton(),
                                   window->UpDown1->downButton()};
    for (QWidget *widget : unlabelled) {
        const QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        // The loop has no data rows to tell its rounds apart, so the failure message carries the
        // widget's object name.
        QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), qPrintable(widget->objectName()));
    }
}

namespace {

// Says how a row prepares the window before the walk. The value travels through an int column,
// hence the int() casts in the rows. AsStarted has no branch in the test: the window stays as
// init() opened it.
enum Setup { AsStarted, HostMode, VeltroFirst };

} // namespace

void Form1Test::tabVisitsTheShownControlsInFocusOrder_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("order");

    const QStringList player{"ComboChar2", "TextName", "ComboColour"};
    const QStringList join{"ListView1", "CmdRefresh", "ComboTeam", "TextServer", "CheckFiles",
                           "CheckDL"};
    const QStringList host{"ComboGameType", "TextTime", "UpDown1", "UpDown2", "TextMaxPlay",
                           "UpDown3", "TextInitMap", "CheckDedicated"};

    // Only the checked one of the two mode buttons is a Tab stop, so this order has OptJoin and
    // the host order has OptHost in the same place.
    QTest::newRow("Netgame, join mode")
        << int(AsStarted) << 0
        << QStringList{"TabStrip1", "Command1"} + player + QStringList{"OptJoin", "ComboVer"} + join;
    QTest::newRow("Netgame, host mode")
        << int(HostMode) << 0
        << QStringList{"TabStrip1", "Command1"} + player + QStringList{"OptHost", "ComboVer"} + host;
    // Here ComboChar stands where the other rows have ComboChar2, so the shared player list does
    // not fit and the names are written out.
    QTest::newRow("Netgame, Veltro edition")
        << int(VeltroFirst) << 0
        << QStringList{"TabStrip1", "Command1", "ComboChar", "TextName", "ComboColour", "OptJoin",
                       "ComboVer"}
               + join;
    QTest::newRow("Game Versions")
        << int(AsStarted) << 1
        << QStringList{"TabStrip1", "Command1", "ListView2", "Command2", "Command3",
                       "TextDisplayName", "TextVersionString", "TextExePath", "Command4"};
    QTest::newRow("About") << int(AsStarted) << 2 << QStringList{"TabStrip1", "Command1"};
}

// Tab from the tab strip round the whole window back to it: only controls of
// the page in front, in the window's focus order, never a covered or hidden one.
void Form1Test::tabVisitsTheShownControlsInFocusOrder()
{
    QFETCH(int, setup);
    QFETCH(int, tab);
    QFETCH(QStringList, order);

    if (setup == VeltroFirst) {
        // Opens the window again in place of the one from init(), this time with a single Veltro
        // entry as its game versions.
        QVERIFY(window.open({{"Veltro Beta 6", "3.17.33", "ZarvoVeltro.exe"}}));
    } else if (setup == HostMode) {
        QTest::mouseClick(window->OptHost, Qt::LeftButton);
    }
    window.chooseTab(tab);
    // Starting on the tab strip makes it the first name visited, which is both the first entry of
    // each expected order and the mark at which the walk ends.
    window->TabStrip1->setFocus(Qt::TabFocusReason);

    QStringList visited{focusedControlName()};
    // The longest order has 15 stops, so 60 steps are ample. The bound ends the walk if the focus
    // never returns to the strip; the list is then far too long and the comparison fails.
    for (int step = 0; step < 60; ++step) {
        // The focus has moved since the last step, so the receiver is asked for anew each time.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The return to the strip ends the walk before it is added, so the strip stands in the
        // list once. On the About page the walk goes strip, Command1, strip and records two names.
        if (focusedControlName() == visited.first())
            break;
        visited << focusedControlName();
    }
    QCOMPARE(visited, order);
}

void Form1Test::editableComboKeepsTypedText_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("typed");

    // The rows cover two ways a combo box could replace typed text: by completing the start of an
    // item, and by taking over the item's own capitals.
    QTest::newRow("version, start of an item") << "ComboVer" << "Classic";
    QTest::newRow("version, item in lower case") << "ComboVer" << "veltro";
    QTest::newRow("game type, start of an item") << "ComboGameType" << "Ch";
    QTest::newRow("game type, item in other case") << "ComboGameType" << "tag";
}

// Typed text that begins like an item stays what was typed: the version and
// the game type go into the game's command line as they read.
void Form1Test::editableComboKeepsTypedText()
{
    QFETCH(QString, combo);
    QFETCH(QString, typed);

    // The game type box is disabled in join mode and could not be typed into, so host mode comes
    // first. The version box can be used in both modes.
    QTest::mouseClick(window->OptHost, Qt::LeftButton);
    auto *box = window.get()->findChild<QComboBox *>(combo);
    QVERIFY(box);
    typeInto(box->lineEdit(), typed);
    // Checked twice, since the text could change at two moments: while it is typed, through
    // completion, and when Tab leaves the box and the entry is finished.
    QCOMPARE(box->currentText(), typed);
    QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
    QCOMPARE(box->currentText(), typed);
}

// Creates the QApplication that widgets need, then runs the tests. The moc output has to be
// included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(Form1Test)
#include "tst_form1.moc"
