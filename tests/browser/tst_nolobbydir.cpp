// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// A launcher whose directory holds no library under its SONAME, only a
// stand-in under the bare development name, as a later interface's
// development files would leave it: this test is built into a directory of
// its own and runs without LD_LIBRARY_PATH, so where no liblobbydir.so.1 is
// installed the refresh cannot load the library although a master is
// listening. Where one is installed, nothing here can be shown.
#include "tests/support/windowkit.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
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
    void joinLinkKeepsTheVersionAndSaysWhy();
};

void NoLobbydirTest::initTestCase()
{
    prepareEnvironment();
    if (lobbydirOnSystemLibraryPath())
        QSKIP("the server-directory library is on the system's library path, so no launcher can miss it");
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

void NoLobbydirTest::joinLinkKeepsTheVersionAndSaysWhy()
{
    LauncherWindow window;
    window.setJoinRequest(JoinRequest{.form = JoinRequest::Form::Address, .text = QStringLiteral("127.0.0.5:28910")});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Unable to connect")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("runs is unknown")));
    QVERIFY(window.open());
    QTRY_COMPARE(window.status(), QStringLiteral("The version 127.0.0.5:28910 runs is unknown: "
                                                 "the server-directory library could not be loaded."));
    QCOMPARE(window->TextServer->text(), QStringLiteral("127.0.0.5:28910"));
    QCOMPARE(window->ComboVer->currentText(), QStringLiteral("Classic 2.10"));
    QVERIFY(window->StatusBar1->toolTip().contains(QLatin1String("system's library path")));
}

QTEST_MAIN(NoLobbydirTest)
#include "tst_nolobbydir.moc"
