// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// A launcher beside a library of the first interface, GetServerList alone
// (this test is built into a directory of its own with such a stand-in):
// the refresh asks the first master only, as it always did, and a failed
// one stays failed, since such a library cannot ask servers directly.
#include "browser/lastlist.h"
#include "tests/support/windowkit.h"

#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

using namespace testkit;
using namespace Qt::StringLiterals;

class FirstInterfaceLobbydirTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void asksTheFirstMasterAlone();
    void failedMasterStaysFailedBesideALastList();

private:
    LauncherWindow window;
};

void FirstInterfaceLobbydirTest::initTestCase()
{
    prepareEnvironment();
}

void FirstInterfaceLobbydirTest::cleanup()
{
    window.reset();
}

void FirstInterfaceLobbydirTest::asksTheFirstMasterAlone()
{
    window.setMasterServers({{.host = u"127.0.0.11"_s, .port = 27950}, {.host = u"127.0.0.12"_s, .port = 28910}});
    QVERIFY(window.open());
    QCOMPARE(window.status(), u"Number of servers:  1"_s);
    QCOMPARE(window.sortedServerRows(), (ServerRows{{u"127.0.0.11:27950"_s, u"Classic 2.10"_s}}));
    QCOMPARE(window->StatusBar1->toolTip(), u"Master server: 127.0.0.11:27950"_s);
}

void FirstInterfaceLobbydirTest::failedMasterStaysFailedBesideALastList()
{
    writeFile(window.path(u"cache/zarvo-launcher/last-list"_s),
              writeLastList({.taken = QDateTime::currentDateTimeUtc(),
                             .servers = {{.host = u"127.0.0.7"_s, .port = 28000}}}));
    window.setMasterServers({{.host = SilentMasterHost, .port = 28910}, {.host = u"127.0.0.12"_s, .port = 28910}});
    QVERIFY(window.open());
    QCOMPARE(window.status(), u"Unable to connect to the Master Server."_s);
    QCOMPARE(window->ListView1->topLevelItemCount(), 0);
    // The stand-in has no words of its own for its results.
    QCOMPARE(window->StatusBar1->toolTip(), u"Master server: %1:28910\nGetServerList returned -2."_s.arg(SilentMasterHost));
}

QTEST_MAIN(FirstInterfaceLobbydirTest)
#include "tst_firstinterfacelobbydir.moc"
