// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The last good server list: its bytes, where it lives, and what the reader
// makes of whatever lies at its name.
#include "browser/lastlist.h"
#include "browser/lastlistfile.h"

#include "tests/support/files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

// Checks the list of server addresses that is kept together with the time it was taken, first as
// bytes and then as a file. The writer drops what the format does not allow, while the reader
// refuses the whole text for one wrong byte, so the two are tested against each other and against
// fixed text. Further tests cover a single address and the choice of path from the environment's
// values. The last ones work in temporary folders, where load and save meet missing, linked and
// odd entries; there an empty result means no list from a load but success from a save.
class LastListTest : public QObject
{
    Q_OBJECT

private slots:
    void writesTheFormat();
    void writerLeavesOutWhatCannotBeRead();
    void readsBackWhatItWrote_data();
    void readsBackWhatItWrote();
    void refusesEveryOtherForm_data();
    void refusesEveryOtherForm();
    void serverTexts_data();
    void serverTexts();
    void pathFollowsTheCacheRules_data();
    void pathFollowsTheCacheRules();
    void fileRoundTripMakesPrivateFolder();
    void cacheFolderLinkIsNotFollowed();
    void refusesHostileEntries_data();
    void refusesHostileEntries();
    void saveReplacesHostileEntries_data();
    void saveReplacesHostileEntries();
};

namespace {

// A whole second in UTC, since the format keeps nothing finer and a round trip must give back an
// equal time. The small hour and second show that the text is padded with zeros. Head spells the
// same instant, so the two have to be changed together.
const QDateTime Taken = QDateTime(QDate(2026, 12, 19), QTime(0, 40, 5), Qt::UTC);
const QByteArray Head = "zarvo-launcher last list 1\ntaken 2026-12-19T00:40:05Z\n"_ba;

// The number becomes the last part of an IPv4 address, so count must not exceed 255 if each entry
// is to be an address the format takes.
QList<HostPort> numberedServers(int count)
{
    QList<HostPort> servers;
    for (int n = 1; n <= count; ++n)
        servers.append({.host = u"192.0.2.%1"_s.arg(n), .port = 28000});
    return servers;
}

// What can stand at the list's name besides a regular file.
void addEntryRows()
{
    // Both tests of odd entries take their rows from here, so a kind added below is tried on the
    // load and on the save. The column name must match the one they fetch.
    QTest::addColumn<testkit::OddEntry>("kind");
    QTest::newRow("named pipe") << testkit::OddEntry::Fifo;
    QTest::newRow("huge sparse file") << testkit::OddEntry::SparseHugeFile;
    QTest::newRow("random bytes") << testkit::OddEntry::RandomBytes;
    QTest::newRow("link to a device") << testkit::OddEntry::LinkToDevice;
    QTest::newRow("link to a good list") << testkit::OddEntry::LinkToGoodFile;
    QTest::newRow("folder") << testkit::OddEntry::Folder;
}

} // namespace

void LastListTest::writesTheFormat()
{
    const LastList list{.taken = Taken,
                        .servers = {{.host = u"192.0.2.7"_s, .port = 28000},
                                    {.host = u"10.0.0.5"_s, .port = 28001}}};
    QCOMPARE(writeLastList(list), Head + "server 192.0.2.7:28000\nserver 10.0.0.5:28001\n"_ba);
}

void LastListTest::writerLeavesOutWhatCannotBeRead()
{
    // The time is kept to the second in UTC, whatever zone it was given in.
    const QDateTime inAnotherZone = Taken.addMSecs(250).toOffsetFromUtc(3600);
    const LastList list{.taken = inAnotherZone,
                        .servers = {{.host = u"192.0.2.7"_s, .port = 28000},
                                    {.host = u"master.example.org"_s, .port = 28000},
                                    {.host = u"192.0.2.8"_s, .port = 0},
                                    {.host = u"2001:db8::1"_s, .port = 28000},
                                    {.host = u"192.0.2.007"_s, .port = 28000},
                                    {.host = u"192.0.2.7"_s, .port = 28000},
                                    {.host = u"192.0.2.7"_s, .port = 28001}}};
    QCOMPARE(writeLastList(list), Head + "server 192.0.2.7:28000\nserver 192.0.2.7:28001\n"_ba);

    // The first LastListServerLimit servers are kept and the five after them dropped, so the
    // reader, which refuses one server too many, still takes the file.
    const QByteArray full = writeLastList({.taken = Taken, .servers = numberedServers(LastListServerLimit + 5)});
    QCOMPARE(readLastList(full)->servers, numberedServers(LastListServerLimit));
}

void LastListTest::readsBackWhatItWrote_data()
{
    QTest::addColumn<QList<HostPort>>("servers");
    // A header and a time without servers make a valid list, whereas the header alone is refused.
    QTest::newRow("no servers") << QList<HostPort>{};
    QTest::newRow("lowest and highest ports")
        << QList<HostPort>{{.host = u"10.0.0.5"_s, .port = 1}, {.host = u"255.255.255.255"_s, .port = 65535}};
    QTest::newRow("as many as the limit") << numberedServers(LastListServerLimit);
}

void LastListTest::readsBackWhatItWrote()
{
    QFETCH(QList<HostPort>, servers);
    const LastList list{.taken = Taken, .servers = servers};
    QCOMPARE(readLastList(writeLastList(list)), list);
}

void LastListTest::refusesEveryOtherForm_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The base for the rows below, each of which spoils one thing in it or in Head. It is copied
    // before each replace, because replace edits the array in place.
    const QByteArray good = Head + "server 192.0.2.7:28000\n";
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("header alone") << "zarvo-launcher last list 1\n"_ba;
    QTest::newRow("another format version") << QByteArray(good).replace(" 1\n", " 2\n");
    QTest::newRow("last line not ended") << good.chopped(1);
    QTest::newRow("CR LF line ends") << QByteArray(good).replace("\n", "\r\n");
    QTest::newRow("blank line") << good + "\n";
    // The _ba literal knows its length and so keeps the NUL. A plain C string would end at 280,
    // which is a valid port, and the row would no longer hold anything to refuse.
    QTest::newRow("NUL in a line") << QByteArray(good).replace("28000", "280\0"_ba);
    QTest::newRow("time with an offset") << QByteArray(good).replace("05Z", "05+01:00");
    // The writer drops milliseconds before it writes, so a file that has them is not in its form.
    QTest::newRow("time with milliseconds") << QByteArray(good).replace("05Z", "05.250Z");
    QTest::newRow("time without seconds") << QByteArray(good).replace(":05Z", "Z");
    QTest::newRow("impossible time") << QByteArray(good).replace("12-19", "13-19");
    // The writer skips a repeated server without a word; the reader takes it as a sign that the
    // text is not the writer's and refuses it all.
    QTest::newRow("server twice") << good + "server 192.0.2.7:28000\n";
    QTest::newRow("host name") << Head + "server master.example.org:28000\n";
    QTest::newRow("port 0") << Head + "server 192.0.2.7:0\n";
    QTest::newRow("port beyond 65535") << Head + "server 192.0.2.7:65536\n";
    // 028000 has the value 28000, but the reader takes one spelling for each port. The sign in the
    // next row and the leading zero in an address further down fall to the same rule.
    QTest::newRow("port with a leading zero") << Head + "server 192.0.2.7:028000\n";
    QTest::newRow("port with a sign") << Head + "server 192.0.2.7:+28000\n";
    QTest::newRow("no port") << Head + "server 192.0.2.7\n";
    QTest::newRow("IPv6") << Head + "server [2001:db8::1]:28000\n";
    QTest::newRow("IPv4 in brackets") << Head + "server [192.0.2.7]:28000\n";
    QTest::newRow("IPv4 cut short") << Head + "server 192.0.2:28000\n";
    QTest::newRow("IPv4 with a leading zero") << Head + "server 192.0.2.07:28000\n";
    QTest::newRow("unknown line") << good + "player Ann\n";
    // The extra line is added by hand because the writer would cut it off. Its address lies
    // outside the numbered ones, so the count is what is refused and not a repeat.
    QTest::newRow("one server beyond the limit")
        << writeLastList({.taken = Taken, .servers = numberedServers(LastListServerLimit)})
               + "server 198.51.100.1:28000\n";
}

void LastListTest::refusesEveryOtherForm()
{
    QFETCH(QByteArray, bytes);
    QCOMPARE(readLastList(bytes), std::nullopt);
}

void LastListTest::serverTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::newRow("IPv4") << u"192.0.2.7:28000"_s << u"192.0.2.7"_s << 28000;
    QTest::newRow("lowest port") << u"10.0.0.5:1"_s << u"10.0.0.5"_s << 1;
    QTest::newRow("IPv6") << u"[2001:db8::1]:1"_s << QString() << 0;
    QTest::newRow("host name") << u"example.org:28000"_s << QString() << 0;
    QTest::newRow("empty") << QString() << QString() << 0;
    QTest::newRow("colon alone") << u":"_s << QString() << 0;
    QTest::newRow("empty brackets") << u"[]:28000"_s << QString() << 0;
    // These digits spell 28000 in another script. A check that takes any Unicode digit would let
    // them through; only ASCII digits are accepted.
    QTest::newRow("non-ASCII digits") << u"192.0.2.7:٢٨٠٠٠"_s << QString() << 0;
}

void LastListTest::serverTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, host);
    QFETCH(int, port);
    const std::optional<HostPort> server = readServerAddress(text);
    // An empty host column marks a text that must be refused; the 0 in its port column is a filler
    // and is not compared.
    if (host.isEmpty()) {
        QCOMPARE(server, std::nullopt);
        return;
    }
    QCOMPARE(server, (HostPort{.host = host, .port = quint16(port)}));
    // Writing the address back must give the text it was read from, which holds because other
    // spellings of the same address are refused.
    QCOMPARE(hostPortText(*server), text);
}

// An absolute cache folder is used first, then .cache below an absolute home, and otherwise there
// is no path. A relative value counts as unset: "c" with home "/h" gives /h/.cache, and "c" with
// "h" gives nothing.
void LastListTest::pathFollowsTheCacheRules_data()
{
    QTest::addColumn<QString>("cacheHome");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("path");
    QTest::newRow("XDG_CACHE_HOME") << u"/c"_s << u"/h"_s << u"/c/zarvo-launcher/last-list"_s;
    QTest::newRow("XDG_CACHE_HOME alone") << u"/c/"_s << QString() << u"/c/zarvo-launcher/last-list"_s;
    QTest::newRow("unset: HOME") << QString() << u"/h"_s << u"/h/.cache/zarvo-launcher/last-list"_s;
    QTest::newRow("relative: HOME") << u"c"_s << u"/h"_s << u"/h/.cache/zarvo-launcher/last-list"_s;
    QTest::newRow("no HOME") << QString() << QString() << QString();
    QTest::newRow("relative HOME") << u"c"_s << u"h"_s << QString();
}

void LastListTest::pathFollowsTheCacheRules()
{
    QFETCH(QString, cacheHome);
    QFETCH(QString, home);
    QFETCH(QString, path);
    // Both values are passed in and not read from the environment, so the rows do not depend on
    // the machine or on each other.
    const std::optional<QString> chosen = lastListPath({.cacheHome = cacheHome, .home = home});
    QCOMPARE(chosen.value_or(QString()), path);
}

void LastListTest::fileRoundTripMakesPrivateFolder()
{
    QTemporaryDir root;
    const QString path = root.filePath(u"cache/zarvo-launcher/last-list"_s);
    const LastList list{.taken = Taken, .servers = numberedServers(3)};
    // Nothing exists at the path yet, not even its folders. That is no error for the load, and the
    // save below has to make the folders.
    QCOMPARE(loadLastListFile(path), std::nullopt);
    QCOMPARE(saveLastListFile(path, list), std::nullopt);
    QCOMPARE(loadLastListFile(path), list);
    struct stat folder;
    QVERIFY(::stat(QFile::encodeName(root.filePath(u"cache/zarvo-launcher"_s)).constData(), &folder) == 0);
    // 0700 lets the owner alone enter the folder, so others cannot learn which servers the list
    // holds.
    QCOMPARE(folder.st_mode & 0777, mode_t(0700));

    // A list its owner could no longer read is saved readable again.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0) == 0);
    QCOMPARE(saveLastListFile(path, list), std::nullopt);
    struct stat saved;
    QVERIFY(::stat(QFile::encodeName(path).constData(), &saved) == 0);
    // The mask 07777 takes in the set-user-ID, set-group-ID and sticky bits as well, so none of
    // them may be set either.
    QCOMPARE(saved.st_mode & 07777, mode_t(0600));
}

// The cache folder is a link to a folder that holds a good list: the list
// there is not read, and the save writes nothing there.
void LastListTest::cacheFolderLinkIsNotFollowed()
{
    QTemporaryDir root;
    const QString elsewhere = root.filePath(u"elsewhere"_s);
    const QByteArray good = writeLastList({.taken = Taken, .servers = numberedServers(1)});
    testkit::writeFile(elsewhere + u"/last-list"_s, good);
    // Makes the parent folder alone, which leaves the name zarvo-launcher free for the link.
    QVERIFY(QDir().mkpath(root.filePath(u"cache"_s)));
    const QString folder = root.filePath(u"cache/zarvo-launcher"_s);
    QVERIFY(QFile::link(elsewhere, folder));
    const QString path = folder + u"/last-list"_s;

    // The last part of the path is a regular file with a good list; what is refused is the link in
    // the folder above it. A check of the file alone would miss that.
    QCOMPARE(loadLastListFile(path), std::nullopt);
    const std::optional<QString> failure =
        saveLastListFile(path, {.taken = Taken, .servers = numberedServers(2)});
    QVERIFY(failure.has_value());
    // The message has to name the folder, since that is what stands in the way and not the list.
    QVERIFY2(failure->contains(folder), qPrintable(*failure));
    // The single name shows that no temporary file was left in the linked folder. The list there
    // holds one server and the save was given two, so a write through the link would change the
    // bytes compared next.
    QCOMPARE(testkit::folderEntries(elsewhere), QStringList{u"last-list"_s});
    QCOMPARE(testkit::readFile(elsewhere + u"/last-list"_s), good);
}

void LastListTest::refusesHostileEntries_data()
{
    addEntryRows();
}

void LastListTest::refusesHostileEntries()
{
    QFETCH(testkit::OddEntry, kind);
    QTemporaryDir root;
    const QString path = root.filePath(u"last-list"_s);
    // A linked list is itself a valid one, so that row is refused for being a link and not for its
    // contents.
    QVERIFY(testkit::makeOddEntry(kind, path, root.filePath(u"elsewhere"_s), writeLastList({.taken = Taken, .servers = numberedServers(1)})));
    // A pipe nobody writes to would block a reader that waits for it.
    QCOMPARE(loadLastListFile(path), std::nullopt);
}

void LastListTest::saveReplacesHostileEntries_data()
{
    addEntryRows();
}

void LastListTest::saveReplacesHostileEntries()
{
    QFETCH(testkit::OddEntry, kind);
    QTemporaryDir root;
    const QString path = root.filePath(u"last-list"_s);
    const QString elsewhere = root.filePath(u"elsewhere"_s);
    QVERIFY(testkit::makeOddEntry(kind, path, elsewhere, writeLastList({.taken = Taken, .servers = numberedServers(1)})));
    const QByteArray before = testkit::readFile(elsewhere);
    const LastList list{.taken = Taken, .servers = numberedServers(2)};
    // With the mask 022 a file created with mode 0666 would come out as 0644, so the 0600 checked
    // at the end must come from the save itself. The mask belongs to the whole process and is put
    // back for the tests that follow.
    const mode_t mask = ::umask(022);
    const std::optional<QString> failure = saveLastListFile(path, list);
    ::umask(mask);
    // A folder cannot be renamed over; it stays, and the save says why.
    if (kind == testkit::OddEntry::Folder) {
        QVERIFY(failure.has_value());
        return;
    }
    QCOMPARE(failure, std::nullopt);
    QCOMPARE(loadLastListFile(path), list);
    // A link is replaced, not followed, and lends the list none of the
    // mode of what it led to: the list is its owner's alone.
    QCOMPARE(testkit::readFile(elsewhere), before);
    struct stat saved;
    // lstat looks at the entry itself. With stat, a link left in place would report the mode of
    // its target.
    QVERIFY(::lstat(QFile::encodeName(path).constData(), &saved) == 0);
    QCOMPARE(saved.st_mode & 07777, mode_t(0600));
}

QTEST_APPLESS_MAIN(LastListTest)
#include "tst_lastlist.moc"
