// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The menu of a server row, with the real window, the real library and the
// emulator: its entries, opened by the mouse or the keyboard, what each does
// (the clipboard, the kept servers' file, the game started), and the wait
// for a slot on a full server, which the emulator fills and frees.
#include "app/translations.h"
#include "browser/keptservers.h"
#include "tests/support/windowkit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QTreeWidget>

#include <memory>

using namespace testkit;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class ServerMenuTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void entriesOfARow_data();
    void entriesOfARow();
    void accessKeysAreUniqueInEachLanguage_data();
    void accessKeysAreUniqueInEachLanguage();
    void opensFromTheKeyboard_data();
    void opensFromTheKeyboard();
    void copiesTheAddressAndTheLink_data();
    void copiesTheAddressAndTheLink();
    void pinsAndUnpins();
    void joinsAndKeepsTheServerAsRecent();
    void joinsOnceASlotFrees();
    void slotWaitEnds_data();
    void slotWaitEnds();

private:
    QMenu *openMenuOn(const QString &serverName);
    QStringList entriesOf(const QMenu *menu) const;
    void registerGame();

    MasterEmulator emulator;
    LauncherWindow window;
    std::unique_ptr<RecordingGame> game;
};

namespace {

const QString Open = u"Open Arena"_s;
const QString Busy = u"Busy Arena"_s;

QMenu *shownMenu()
{
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

} // namespace

void ServerMenuTest::initTestCase()
{
    prepareEnvironment();
}

void ServerMenuTest::init()
{
    QVERIFY2(emulator.start({{.name = Open, .version = u"3.17.40"_s, .players = u"2/8"_s},
                             {.name = Busy, .version = u"3.17.33"_s, .players = u"3/4"_s}}),
             qPrintable(emulator.failure()));
    QCOMPARE(emulator.fillServer(Busy), u"4/4"_s);
    window.setMasterHost(emulator.host());
    window.setSlotWaitInterval(20ms);
}

void ServerMenuTest::cleanup()
{
    if (QMenu *menu = shownMenu())
        menu->close();
    window.reset();
    game.reset();
    emulator.stop();
    installTranslations({});
}

void ServerMenuTest::registerGame()
{
    QVERIFY(QDir().mkpath(window.path(u"records"_s)));
    game = std::make_unique<RecordingGame>(window.path(u"records"_s));
    const QString gamePath = window.path(u"bin/zarvo-game"_s);
    game->writeScript(gamePath);
    window.setRows({{u"Classic 2.10"_s, u"3.17.40"_s, gamePath}, {u"Veltro Beta 6"_s, u"3.17.33"_s, gamePath}});
}

// A right click on the row, as the player gives it.
QMenu *ServerMenuTest::openMenuOn(const QString &serverName)
{
    QTreeWidgetItem *row = window.serverRow(serverName);
    if (!row)
        return nullptr;
    const QPoint place = window->ListView1->visualItemRect(row).center();
    QTest::mouseClick(window->ListView1->viewport(), Qt::RightButton, {}, place);
    // The menu opens on the press or the release, as the platform has it.
    if (!QTest::qWaitFor([] { return shownMenu() != nullptr; }))
        return nullptr;
    return shownMenu();
}

QStringList ServerMenuTest::entriesOf(const QMenu *menu) const
{
    QStringList entries;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            entries << action->text() + (action->isEnabled() ? u""_s : u" (disabled)"_s);
    }
    return entries;
}

void ServerMenuTest::entriesOfARow_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QStringList>("entries");
    const QStringList common{u"&Join"_s, u"Copy &Address"_s, u"Copy Join &Link"_s, u"&Pin"_s};
    QTest::newRow("server with a free slot") << Open << common;
    QTest::newRow("full server") << Busy << (QStringList(common) << u"Join When a &Slot Frees"_s);
}

void ServerMenuTest::entriesOfARow()
{
    QFETCH(QString, server);
    QFETCH(QStringList, entries);
    QVERIFY(window.open());
    QMenu *menu = openMenuOn(server);
    QVERIFY(menu);
    QCOMPARE(entriesOf(menu), entries);
    QVERIFY(!menu->accessibleName().isEmpty());
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!shownMenu());
}

void ServerMenuTest::accessKeysAreUniqueInEachLanguage_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::newRow("English") << QStringList();
    QTest::newRow("German") << QStringList{u"de"_s};
    QTest::newRow("French") << QStringList{u"fr"_s};
}

// Every entry of the full server's menu, and its Unpin once pinned, has
// one access key that no other entry of the menu has.
void ServerMenuTest::accessKeysAreUniqueInEachLanguage()
{
    QFETCH(QStringList, languages);
    installTranslations(languages);
    QVERIFY(window.open());
    for (const bool pinFirst : {false, true}) {
        QMenu *menu = openMenuOn(Busy);
        QVERIFY(menu);
        if (pinFirst) {
            // The fourth entry pins.
            QList<QAction *> entries = menu->actions();
            entries.removeIf([](const QAction *action) { return action->isSeparator(); });
            entries[3]->trigger();
            menu->close();
            QTRY_VERIFY(!shownMenu());
            menu = openMenuOn(Busy);
            QVERIFY(menu);
        }
        QSet<QChar> keys;
        const QStringList entries = entriesOf(menu);
        QCOMPARE(entries.size(), 5);
        QCOMPARE(entries[3], QCoreApplication::translate("Form1", pinFirst ? "&Unpin" : "&Pin"));
        for (const QString &entry : entries) {
            const qsizetype mark = entry.indexOf(u'&');
            QVERIFY2(mark >= 0 && mark + 1 < entry.size() && entry.indexOf(u'&', mark + 1) < 0, qPrintable(entry));
            keys.insert(entry.at(mark + 1).toLower());
        }
        QCOMPARE(keys.size(), entries.size());
        menu->close();
        QTRY_VERIFY(!shownMenu());
    }
}

void ServerMenuTest::opensFromTheKeyboard_data()
{
    QTest::addColumn<bool>("menuKey");
    QTest::newRow("Shift+F10") << false;
    QTest::newRow("Menu key") << true;
}

// On the row under the keyboard's cursor: Shift+F10, or the Menu key, which
// the window system turns into a context menu request of the keyboard.
void ServerMenuTest::opensFromTheKeyboard()
{
    QFETCH(bool, menuKey);
    QVERIFY(window.open());
    window->ListView1->setFocus();
    window->ListView1->setCurrentItem(window.serverRow(Busy));
    if (menuKey) {
        const QPoint place(1, 1);
        QContextMenuEvent request(QContextMenuEvent::Keyboard, place, window->ListView1->mapToGlobal(place));
        QApplication::sendEvent(window->ListView1, &request);
    } else {
        QTest::keyClick(window->ListView1, Qt::Key_F10, Qt::ShiftModifier);
    }
    QTRY_VERIFY(shownMenu());
    QCOMPARE(entriesOf(shownMenu()).size(), 5);
    // Every entry by its access key: Copy Address here.
    QTest::keyClick(shownMenu(), Qt::Key_A);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), emulator.joinTarget(Busy));
}

void ServerMenuTest::copiesTheAddressAndTheLink_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("address of one") << Open << int(Qt::Key_A) << QString();
    QTest::newRow("address of the other") << Busy << int(Qt::Key_A) << QString();
    QTest::newRow("join link") << Open << int(Qt::Key_L) << u"zarvo://"_s;
}

void ServerMenuTest::copiesTheAddressAndTheLink()
{
    QFETCH(QString, server);
    QFETCH(int, key);
    QFETCH(QString, prefix);
    QVERIFY(window.open());
    QGuiApplication::clipboard()->clear();
    QMenu *menu = openMenuOn(server);
    QVERIFY(menu);
    QTest::keyClick(menu, Qt::Key(key));
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), prefix + emulator.joinTarget(server));
}

// A pin goes into the kept servers' file at once, the menu then offers to
// unpin, and the next refresh asks the pinned server directly.
void ServerMenuTest::pinsAndUnpins()
{
    QVERIFY(window.open());
    QMenu *menu = openMenuOn(Busy);
    QVERIFY(menu);
    QTest::keyClick(menu, Qt::Key_P);
    QTRY_COMPARE(readFile(window.keptServersPath()),
                 "zarvo-launcher servers 1\npin " + emulator.joinTarget(Busy).toUtf8() + '\n');

    menu = openMenuOn(Busy);
    QVERIFY(menu);
    QVERIFY(entriesOf(menu).contains(u"&Unpin"_s));
    QTest::keyClick(menu, Qt::Key_U);
    QTRY_COMPARE(readFile(window.keptServersPath()), "zarvo-launcher servers 1\n"_ba);
}

// Join is a click on the row and then Play; the server joined becomes the
// most recent one kept.
void ServerMenuTest::joinsAndKeepsTheServerAsRecent()
{
    QVERIFY(window.open());
    registerGame();
    QMenu *menu = openMenuOn(Open);
    QVERIFY(menu);
    QTest::keyClick(menu, Qt::Key_J);
    QTRY_COMPARE(game->records().size(), 1);
    QVERIFY2(game->records().first().arguments.contains(emulator.joinTarget(Open)),
             qPrintable(game->records().first().arguments.join(u' ')));
    QCOMPARE(window->TextServer->text(), emulator.joinTarget(Open));
    QCOMPARE(readFile(window.keptServersPath()),
             "zarvo-launcher servers 1\nrecent " + emulator.joinTarget(Open).toUtf8() + '\n');
}

// The full server is asked on the timer and said to be full; once the
// emulator frees a slot, the game is started to join it.
void ServerMenuTest::joinsOnceASlotFrees()
{
    QVERIFY(window.open());
    registerGame();
    const QString target = emulator.joinTarget(Busy);
    QMenu *menu = openMenuOn(Busy);
    QVERIFY(menu);
    QTest::keyClick(menu, Qt::Key_S);
    QTRY_VERIFY2(window.status().startsWith(u"Waiting for a slot on %1 (%2), still full (4/4)"_s.arg(Busy, target)),
                 qPrintable(window.status()));
    QCOMPARE(game->records().size(), 0);

    QCOMPARE(emulator.freeSlot(Busy), u"3/4"_s);
    QTRY_COMPARE_WITH_TIMEOUT(game->records().size(), 1, 20000);
    QVERIFY(game->records().first().arguments.contains(target));
    QCOMPARE(window.status(), u"A slot is free on %1 (%2): joining."_s.arg(Busy, target));
    QCOMPARE(window->TextServer->text(), target);
}

enum class SlotWaitEnd { SameEntry, Refresh, Play, Close };
Q_DECLARE_METATYPE(SlotWaitEnd)

void ServerMenuTest::slotWaitEnds_data()
{
    QTest::addColumn<SlotWaitEnd>("end");
    QTest::newRow("the same entry") << SlotWaitEnd::SameEntry;
    QTest::newRow("a refresh") << SlotWaitEnd::Refresh;
    QTest::newRow("Play") << SlotWaitEnd::Play;
    QTest::newRow("closing") << SlotWaitEnd::Close;
}

// However the wait ends, a slot that frees later starts no game.
void ServerMenuTest::slotWaitEnds()
{
    QFETCH(SlotWaitEnd, end);
    QVERIFY(window.open());
    registerGame();
    QMenu *menu = openMenuOn(Busy);
    QVERIFY(menu);
    QTest::keyClick(menu, Qt::Key_S);
    QTRY_VERIFY(window.status().contains(u"still full"_s));

    const ModalAnswerer answerer(QMessageBox::No);
    switch (end) {
    case SlotWaitEnd::SameEntry:
        menu = openMenuOn(Busy);
        QVERIFY(menu);
        QVERIFY(menu->actions().last()->isChecked());
        QTest::keyClick(menu, Qt::Key_S);
        QTRY_COMPARE(window.status(), u"No longer waiting for a slot on %1 (%2)."_s.arg(Busy, emulator.joinTarget(Busy)));
        break;
    case SlotWaitEnd::Refresh:
        window.clickRefresh();
        QCOMPARE(window.status(), u"Number of servers:  2"_s);
        break;
    case SlotWaitEnd::Play:
        // Joins the server in TextServer, which is another one.
        window->TextServer->setText(emulator.joinTarget(Open));
        QTest::mouseClick(window->Command1, Qt::LeftButton);
        QTRY_COMPARE(game->records().size(), 1);
        break;
    case SlotWaitEnd::Close:
        QVERIFY(window.close());
        break;
    }
    const int started = game->records().size();
    const QString status = window.status();
    QCOMPARE(emulator.freeSlot(Busy), u"3/4"_s);
    // A refresh that shows the free slot is an answer the wait would have
    // taken: none came, and nothing was started.
    if (end != SlotWaitEnd::Close) {
        window.clickRefresh();
        QCOMPARE(window.status(), u"Number of servers:  2"_s);
    }
    QCOMPARE(game->records().size(), started);
    Q_UNUSED(status);
}

QTEST_MAIN(ServerMenuTest)
#include "tst_servermenu.moc"
