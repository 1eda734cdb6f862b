// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// A launcher whose directory holds the library under its SONAME, as an
// install does, and a different library under the bare development name:
// this test is built into a directory of its own where only those two are.
// The refresh must load the versioned one.
#include "tests/support/windowkit.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

using namespace testkit;

class VersionedLobbydirTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loadsTheSonameNotTheBareName();
};

void VersionedLobbydirTest::initTestCase()
{
    prepareEnvironment();
    const QString programDir = QCoreApplication::applicationDirPath();
    QVERIFY(QFile::exists(programDir + QStringLiteral("/" LOBBYDIR_SONAME)));
    QVERIFY(QFile::exists(programDir + QStringLiteral("/liblobbydir.so")));
}

void VersionedLobbydirTest::loadsTheSonameNotTheBareName()
{
    MasterEmulator emulator;
    QVERIFY2(emulator.start(numberedServers(2, QStringLiteral("Listed"), QStringLiteral("3.17.40"),
                                            QStringLiteral("3.17.33"))),
             qPrintable(emulator.failure()));

    LauncherWindow window(emulator.host());
    QVERIFY(window.open());
    QCOMPARE(window.sortedServerRows(),
             (ServerRows{{QStringLiteral("Listed 1"), QStringLiteral("Classic 2.10")},
                         {QStringLiteral("Listed 2"), QStringLiteral("Veltro Beta 6")}}));
}

QTEST_MAIN(VersionedLobbydirTest)
#include "tst_versionedlobbydir.moc"
