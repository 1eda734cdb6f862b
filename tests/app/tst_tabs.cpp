// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Choosing a tab: the About tab only shows its page, the Netgame tab rebuilds
// the version list, the Game Versions tab shows the selected entry's fields.
#include "tests/support/windowkit.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using namespace testkit;

// Switches between the three tabs of a launcher window and checks what each choice shows, rebuilds
// or leaves alone. Before each test and data row init() opens a window on the entries of
// threeRows, and cleanup() resets it afterwards. Tests of the version list first type a version
// that is not in it, so that a rebuild can be told from a list left alone, and they go to another
// tab first because the rebuild happens on the way back to the Netgame tab.
class TabsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void onlyTheChosenPageIsShown_data();
    void onlyTheChosenPageIsShown();
    void aboutChangesNothing();
    void netgameListsRegistryAfterEditing();
    void netgameShowsFirstEntryInHostMode();
    void netgameShowsChosenServerVersionInJoinMode();
    void gameVersionsShowsSelectedEntry();

private:
    QStringList versionItems() const;

    LauncherWindow window;
};

namespace {

// The values double as tab positions in TabStrip1 and as page indexes in FraTab, so their order
// has to stay that of the window.
enum Tab { Netgame, GameVersions, About };

// Of these names just the second contains Veltro, so veltroEdition() tells it apart from the other
// two.
const QList<VersionEntry> threeRows{
    {"Classic 2.10", "3.17.40", "zarvowin.exe"},
    {"Veltro Beta 6", "3.17.33", "ZarvoVeltro.exe"},
    {"Custom Build", "3.18.0", "/opt/zarvo/zarvo"},
};

} // namespace

void TabsTest::initTestCase()
{
    prepareEnvironment();
}

void TabsTest::init()
{
    QVERIFY(window.open(threeRows));
}

void TabsTest::cleanup()
{
    window.reset();
}

QStringList TabsTest::versionItems() const
{
    QStringList items;
    for (int i = 0; i < window->ComboVer->count(); ++i)
        items << window->ComboVer->itemText(i);
    return items;
}

void TabsTest::onlyTheChosenPageIsShown_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("Game Versions") << int(GameVersions);
    QTest::newRow("About") << int(About);
    QTest::newRow("back to Netgame") << int(Netgame);
}

void TabsTest::onlyTheChosenPageIsShown()
{
    QFETCH(int, tab);
    // The window opens with the Netgame page in front, so another tab has to come first to make
    // this choice a real change.
    if (tab == Netgame)
        window.chooseTab(About);
    window.chooseTab(tab);
    QCOMPARE(window->TabStrip1->currentIndex(), tab);
    for (int page = 0; page < 3; ++page)
        QCOMPARE(window->FraTab[page]->isVisible(), page == tab);
}

void TabsTest::aboutChangesNothing()
{
    // The typed name is in no entry but calls for the Veltro edition, so a rebuild would show
    // twice: in the text and in the edition.
    typeInto(window->ComboVer->lineEdit(), QStringLiteral("Typed Veltro"));
    window.chooseTab(About);
    QCOMPARE(window->ComboVer->currentText(), QStringLiteral("Typed Veltro"));
    QCOMPARE(versionItems(), (QStringList{"Classic 2.10", "Veltro Beta 6", "Custom Build"}));
    QVERIFY(window.veltroEdition());
    QCOMPARE(window->ListView2->topLevelItemCount(), 3);
    QCOMPARE(window->TextDisplayName->text(), QString());
}

// An entry added and named on the Game Versions page, and one renamed there,
// show up in the version list on the way back; a typed version is replaced.
void TabsTest::netgameListsRegistryAfterEditing()
{
    typeInto(window->ComboVer->lineEdit(), QStringLiteral("Typed"));
    window.chooseTab(GameVersions);
    QTest::mouseClick(window->Command2, Qt::LeftButton);
    typeInto(window->TextDisplayName, QStringLiteral("Newest"));
    QTreeWidgetItem *first = window->ListView2->topLevelItem(0);
    // visualItemRect() gives viewport coordinates, so the click goes to the viewport. It moves the
    // selection off the entry just added, and the next name typed renames the first one.
    QTest::mouseClick(window->ListView2->viewport(), Qt::LeftButton, {},
                      window->ListView2->visualItemRect(first).center());
    typeInto(window->TextDisplayName, QStringLiteral("Veltro Classic"));

    window.chooseTab(Netgame);
    QCOMPARE(versionItems(),
             (QStringList{"Veltro Classic", "Veltro Beta 6", "Custom Build", "Newest"}));
    QCOMPARE(window->ComboVer->currentText(), QStringLiteral("Veltro Classic"));
    // The rename put Veltro into the first name, so showing that entry has to switch the edition
    // and the character list as well.
    QVERIFY(window.veltroEdition());
    QVERIFY(window->ComboChar->isVisible());
}

void TabsTest::netgameShowsFirstEntryInHostMode()
{
    auto *server = window.addServerRow(QStringLiteral("Fixture server"), QStringLiteral("Veltro Beta 6"));
    window->ListView1->setCurrentItem(server);
    // The server selected above has version Veltro Beta 6, but in host mode the rebuild passes
    // over it and shows the first entry, Classic 2.10.
    QTest::mouseClick(window->OptHost, Qt::LeftButton);
    typeInto(window->ComboVer->lineEdit(), QStringLiteral("Typed"));
    window.chooseTab(About);
    window.chooseTab(Netgame);
    QCOMPARE(window->ComboVer->currentText(), QStringLiteral("Classic 2.10"));
    QVERIFY(!window.veltroEdition());
}

void TabsTest::netgameShowsChosenServerVersionInJoinMode()
{
    auto *server = window.addServerRow(QStringLiteral("Fixture server"), QStringLiteral("Veltro Beta 6"));
    clickItem(window->ListView1, server);
    // Typed after the click on the server, so the Veltro Beta 6 expected below has to come from
    // the return to the tab and not from that click.
    typeInto(window->ComboVer->lineEdit(), QStringLiteral("Typed"));
    window.chooseTab(About);
    window.chooseTab(Netgame);
    QCOMPARE(window->ComboVer->currentText(), QStringLiteral("Veltro Beta 6"));
    QVERIFY(window.veltroEdition());
    QVERIFY(window->ComboChar->isVisible());
}

void TabsTest::gameVersionsShowsSelectedEntry()
{
    window.chooseTab(GameVersions);
    QTreeWidgetItem *third = window->ListView2->topLevelItem(2);
    QTest::mouseClick(window->ListView2->viewport(), Qt::LeftButton, {},
                      window->ListView2->visualItemRect(third).center());
    // The round trip keeps the third entry selected, so the fields have to show its three values,
    // not those of the first entry.
    window.chooseTab(Netgame);
    window.chooseTab(GameVersions);
    QCOMPARE(window->TextDisplayName->text(), QStringLiteral("Custom Build"));
    QCOMPARE(window->TextVersionString->text(), QStringLiteral("3.18.0"));
    QCOMPARE(window->TextExePath->text(), QStringLiteral("/opt/zarvo/zarvo"));
}

QTEST_MAIN(TabsTest)
#include "tst_tabs.moc"
