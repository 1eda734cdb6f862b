// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// A launcher whose directory holds no library under its SONAME, only a
// stand-in under the bare development name, as a later interface's
// development files would leave it: this test is built into a directory of
// its own, and the system's library path has no liblobbydir.so.1, so the
// refresh cannot load the library although a master is listening.
#include "tests/support/windowkit.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

using namespace testkit;

class NoLobbydirTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void missingLibraryCountsAsNoMaster();
};

void NoLobbydirTest::initTestCase()
{
    prepareEnvironment();
    const QString programDir = QCoreApplication::applicationDirPath();
    QVERIFY(!QFile::exists(programDir + QStringLiteral("/liblobbydir.so.1")));
    QVERIFY(QFile::exists(programDir + QStringLiteral("/liblobbydir.so")));
}

void NoLobbydirTest::missingLibraryCountsAsNoMaster()
{
    MasterEmulator emulator;
    QVERIFY2(emulator.start(numberedServers(2, QStringLiteral("Unseen"), QStringLiteral("3.17.40"),
                                            QStringLiteral("3.17.33"))),
             qPrintable(emulator.failure()));

    LauncherWindow window(emulator.host());
    QVERIFY(window.open());
    const QString unable = QStringLiteral("Unable to connect to the Master Server.");
    QCOMPARE(window.status(), unable);

    // Every refresh tries again, and ends the same way.
    window.clickRefresh();
    QCOMPARE(window.status(), unable);
    QCOMPARE(window->ListView1->topLevelItemCount(), 0);
    QVERIFY(window->CmdRefresh->isEnabled());
    QCOMPARE(QApplication::overrideCursor(), nullptr);

    // Beside the status text: the master, and each place the library was
    // looked for under its SONAME, with why it could not be loaded from
    // there; the stand-in beside the program was never loaded.
    const QStringList reason = window->StatusBar1->toolTip().split(u'\n');
    QCOMPARE(window->StatusBar1->accessibleDescription(), reason.join(u'\n'));
    QCOMPARE(reason.value(0), QStringLiteral("Master server: %1:28910").arg(emulator.host()));
    QVERIFY(reason.value(1).contains(QLatin1String("library could not be loaded")));
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/liblobbydir.so.1");
    QCOMPARE(reason.value(2), QStringLiteral("  ") + beside + QStringLiteral(": no such file"));
    QVERIFY(reason.value(3).endsWith(QLatin1String("/liblobbydir.so.1: no such file")));
    QVERIFY(reason.value(4).startsWith(QLatin1String("  liblobbydir.so.1 on the system's library path: ")));
    QCOMPARE(reason.size(), 5);
}

QTEST_MAIN(NoLobbydirTest)
#include "tst_nolobbydir.moc"
