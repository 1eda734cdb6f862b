// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The last good server list in the window: a refresh that gets a list keeps
// it; one whose masters all fail asks its servers directly and says so; a
// list that cannot be read, or none, leaves the refresh failing as before.
#include "browser/lastlist.h"
#include "tests/support/windowkit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

using namespace testkit;
using namespace Qt::StringLiterals;

namespace {

const QString Unable = u"Unable to connect to the Master Server."_s;
const QString Refused = u"The master server refused the query."_s;
// Nothing of this test listens there.
const HostPort GoneServer{.host = u"127.0.0.254"_s, .port = 28001};

QString refusedMasterReport()
{
    return u"Master server: %1:28910\n"_s.arg(SilentMasterHost) + Refused;
}

QList<HostPort> addressesOf(const QList<ReportedServer> &servers)
{
    QList<HostPort> addresses;
    for (const ReportedServer &server : servers)
        addresses.append({.host = server.address, .port = server.port.toUShort()});
    return addresses;
}

QList<HostPort> sorted(QList<HostPort> servers)
{
    std::sort(servers.begin(), servers.end(), [](const HostPort &a, const HostPort &b) {
        return hostPortText(a) < hostPortText(b);
    });
    return servers;
}

enum class Cache { None, Fifo, RandomBytes, LinkToDevice };

} // namespace

class LastListRefreshTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void goodRefreshKeepsTheServers();
    void failedMastersFallBackOnTheLastList();
    void unusableListFailsAsBefore_data();
    void unusableListFailsAsBefore();

private:
    QString cachePath() const { return window.path(u"cache/zarvo-launcher/last-list"_s); }

    MasterEmulator emulator;
    LauncherWindow window;
};

void LastListRefreshTest::initTestCase()
{
    prepareEnvironment();
}

void LastListRefreshTest::cleanup()
{
    window.reset();
    emulator.stop();
}

void LastListRefreshTest::goodRefreshKeepsTheServers()
{
    QVERIFY2(emulator.start(numberedServers(3, u"Kept"_s, u"3.17.40"_s, u"3.17.33"_s)),
             qPrintable(emulator.failure()));
    window.setMasterHost(emulator.host());
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    QVERIFY(window.open());
    QCOMPARE(window.status(), u"Number of servers:  3"_s);

    const std::optional<LastList> kept = readLastList(readFile(cachePath()));
    QVERIFY(kept.has_value());
    QCOMPARE(sorted(kept->servers), sorted(addressesOf(emulator.servers())));
    QVERIFY(kept->taken >= before && kept->taken <= QDateTime::currentDateTimeUtc());
}

// A master that refuses, the list's servers up but one: the servers that
// answer fill the list, the status says the masters failed, the report says
// where the rows come from and how old the list is, and the list is kept as
// it was taken.
void LastListRefreshTest::failedMastersFallBackOnTheLastList()
{
    QVERIFY2(emulator.start(numberedServers(2, u"Remembered"_s, u"3.17.40"_s, u"3.17.33"_s)),
             qPrintable(emulator.failure()));
    QDateTime taken = QDateTime::currentDateTimeUtc().addSecs(-2 * 3600);
    taken.setTime(QTime(taken.time().hour(), taken.time().minute(), taken.time().second()));
    const QByteArray list =
        writeLastList({.taken = taken, .servers = addressesOf(emulator.servers()) << GoneServer});
    writeFile(cachePath(), list);

    const QString report = refusedMasterReport()
                           + u"\nEvery master failed: the rows come from the last list, taken 2 hours ago (%1), "
                             "whose servers were asked directly (2 of 3 answered)."_s.arg(
                                 taken.toLocalTime().toString(u"yyyy-MM-dd HH:mm"_s));
    QTest::ignoreMessage(QtWarningMsg, qPrintable(Unable + u'\n' + report));
    window.setMasterHost(SilentMasterHost);
    QVERIFY(window.open());
    QCOMPARE(window.status(), Unable);
    QCOMPARE(window.sortedServerRows(), (ServerRows{{u"Remembered 1"_s, u"Classic 2.10"_s},
                                                    {u"Remembered 2"_s, u"Veltro Beta 6"_s}}));
    QCOMPARE(window->StatusBar1->toolTip(), report);
    QCOMPARE(window->StatusBar1->accessibleDescription(), report);
    QCOMPARE(readFile(cachePath()), list);
}

void LastListRefreshTest::unusableListFailsAsBefore_data()
{
    QTest::addColumn<Cache>("cache");
    QTest::newRow("no list") << Cache::None;
    QTest::newRow("named pipe") << Cache::Fifo;
    QTest::newRow("random bytes") << Cache::RandomBytes;
    QTest::newRow("link to a device") << Cache::LinkToDevice;
}

// Whatever stands at the list's name, the refresh ends as it does without
// a list, and the next refresh that gets one puts a list in its place.
void LastListRefreshTest::unusableListFailsAsBefore()
{
    QFETCH(Cache, cache);
    const QByteArray name = QFile::encodeName(cachePath());
    QVERIFY(QDir().mkpath(QFileInfo(cachePath()).path()));
    switch (cache) {
    case Cache::None:
        break;
    case Cache::Fifo:
        QVERIFY(::mkfifo(name.constData(), 0600) == 0);
        break;
    case Cache::RandomBytes: {
        QByteArray bytes;
        for (int i = 0; i < 3000; ++i)
            bytes.append(char((i * 7919 + 13) % 256));
        writeFile(cachePath(), bytes);
        break;
    }
    case Cache::LinkToDevice:
        QVERIFY(::symlink("/dev/zero", name.constData()) == 0);
        break;
    }

    QTest::ignoreMessage(QtWarningMsg, qPrintable(Unable + u'\n' + refusedMasterReport()));
    window.setMasterHost(SilentMasterHost);
    QVERIFY(window.open());
    QCOMPARE(window.status(), Unable);
    QCOMPARE(window->ListView1->topLevelItemCount(), 0);
    QCOMPARE(window->StatusBar1->toolTip(), refusedMasterReport());

    QVERIFY2(emulator.start(numberedServers(1, u"Fresh"_s, u"3.17.40"_s, u"3.17.33"_s)),
             qPrintable(emulator.failure()));
    window.setMasterHost(emulator.host());
    QVERIFY(window.open());
    QCOMPARE(window.status(), u"Number of servers:  1"_s);
    const std::optional<LastList> kept = readLastList(readFile(cachePath()));
    QVERIFY(kept.has_value());
    QCOMPARE(kept->servers, addressesOf(emulator.servers()));
}

QTEST_MAIN(LastListRefreshTest)
#include "tst_lastlistrefresh.moc"
