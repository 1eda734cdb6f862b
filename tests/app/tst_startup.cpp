// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The window's life: the working state that start-up gives it, the version
// list it builds from the registry, the first refresh, and the registry
// written back when it closes.
#include "tests/support/windowkit.h"

#include "common/buildconfig.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>

using namespace testkit;

class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void opensInWorkingState();
    void colourItemsCarryTheirSquares_data();
    void colourItemsCarryTheirSquares();
    void versionListFollowsRegistry_data();
    void versionListFollowsRegistry();
    void refreshesOnlyOnFirstActivation();
    void closingWritesRegistry_data();
    void closingWritesRegistry();

private:
    LauncherWindow window;
};

namespace {

QStringList itemTexts(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

const QByteArray defaultRegistryBytes = "\"Classic 2.10\",\"3.17.40\",\"zarvowin.exe\"\r\n"
                                        "\"Veltro Beta 6\",\"3.17.33\",\"ZarvoVeltro.exe\"\r\n";

} // namespace

void StartupTest::initTestCase()
{
    prepareEnvironment();
}

void StartupTest::cleanup()
{
    window.reset();
}

void StartupTest::opensInWorkingState()
{
    QVERIFY(window.open());
    QCOMPARE(window->TabStrip1->currentIndex(), 0);
    QVERIFY(window->FraTab[0]->isVisible());
    QVERIFY(!window->TextAnnoyingIntermediate->isVisible());
    QVERIFY(window->OptJoin->isChecked());
    QVERIFY(!window->OptHost->isChecked());
    QCOMPARE(window->ComboChar->currentText(), QStringLiteral("Comet"));
    QCOMPARE(window->ComboChar2->currentText(), QStringLiteral("Comet"));
    QCOMPARE(window->TextName->text(), QStringLiteral("Comet"));
    QCOMPARE(window->ComboColour->currentText(), QStringLiteral("Blue"));
    QCOMPARE(window->ComboTeam->currentText(), QStringLiteral("Either"));
    QCOMPARE(window->ComboGameType->currentText(), QStringLiteral("Match"));
    QCOMPARE(window->TextTime->text(), QStringLiteral("5"));
    QCOMPARE(window->TextMaxPlay->text(), QStringLiteral("8"));
    QCOMPARE(window->TextInitMap->text(), QStringLiteral("70"));
    QCOMPARE(window->LabelVersion->text(), QStringLiteral("Version " ZARVO_VERSION));
    QVERIFY(!window->Picture1->pixmap().isNull());
}

void StartupTest::colourItemsCarryTheirSquares_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRgb>("rgb");

    QTest::newRow("Grey, first") << 0 << "Grey" << QRgb(0xFF808080);
    QTest::newRow("Blue, chosen at start-up") << 6 << "Blue" << QRgb(0xFF0000FF);
    QTest::newRow("White") << 12 << "White" << QRgb(0xFFFFFFFF);
    QTest::newRow("Yellow, last") << 14 << "Yellow" << QRgb(0xFFFFFF00);
}

// Each colour item shows a 16 x 16 square of its own colour, edge to edge.
void StartupTest::colourItemsCarryTheirSquares()
{
    QFETCH(int, position);
    QFETCH(QString, name);
    QFETCH(QRgb, rgb);

    QVERIFY(window.open());
    QCOMPARE(window->ComboColour->count(), 15);
    QCOMPARE(window->ComboColour->itemText(position), name);
    const QIcon icon = window->ComboColour->itemIcon(position);
    QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
    const QImage square = icon.pixmap(QSize(16, 16)).toImage();
    for (const QPoint corner : {QPoint(0, 0), QPoint(15, 15), QPoint(8, 8)})
        QCOMPARE(QColor(square.pixel(corner)), QColor::fromRgba(rgb));
}

void StartupTest::versionListFollowsRegistry_data()
{
    QTest::addColumn<QList<VersionEntry>>("rows");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<bool>("veltro");

    QTest::newRow("no registry file")
        << QList<VersionEntry>{} << QStringList{"Classic 2.10", "Veltro Beta 6"} << false;
    QTest::newRow("Veltro entry first")
        << QList<VersionEntry>{{"Veltro Beta 6", "3.17.33", "ZarvoVeltro.exe"}}
        << QStringList{"Veltro Beta 6"} << true;
    QTest::newRow("duplicate names kept in row order")
        << QList<VersionEntry>{{"Classic", "1", "a"}, {"Veltro", "2", "b"}, {"Classic", "3", "c"}}
        << QStringList{"Classic", "Veltro", "Classic"} << false;
}

// The version list holds the registry's display names in row order and
// shows the first; the character list in front is the one it calls for.
void StartupTest::versionListFollowsRegistry()
{
    QFETCH(QList<VersionEntry>, rows);
    QFETCH(QStringList, items);
    QFETCH(bool, veltro);

    QVERIFY(window.open(rows));
    QCOMPARE(itemTexts(window->ComboVer), items);
    QCOMPARE(window->ComboVer->currentText(), items.first());
    QCOMPARE(window.veltroEdition(), veltro);
    QCOMPARE(window->ComboChar->isVisible(), veltro);
    QCOMPARE(window->ComboChar2->isVisible(), !veltro);
}

// The window's first activation refreshes the server list (open() waits for
// it); later activations, such as coming back from another window, do not.
void StartupTest::refreshesOnlyOnFirstActivation()
{
    QVERIFY(window.open());
    QSignalSpy messages(window->StatusBar1, &QStatusBar::messageChanged);
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    window.get()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::qWait(50);
    QCOMPARE(messages.count(), 0);
}

void StartupTest::closingWritesRegistry_data()
{
    QTest::addColumn<QByteArray>("before");

    QTest::newRow("no file") << QByteArray();
    QTest::newRow("same rows with LF line ends")
        << QByteArray("\"Classic 2.10\",\"3.17.40\",\"zarvowin.exe\"\n"
                      "\"Veltro Beta 6\",\"3.17.33\",\"ZarvoVeltro.exe\"\n");
}

// Closing rewrites the registry whole every time, also when nothing changed.
void StartupTest::closingWritesRegistry()
{
    QFETCH(QByteArray, before);

    QVERIFY(before.isEmpty() ? window.open() : window.openWithBytes(before));
    QVERIFY(window.close());

    QCOMPARE(readFile(window.registryPath()), defaultRegistryBytes);
}

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
