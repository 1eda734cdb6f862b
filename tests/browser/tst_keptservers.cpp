// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The servers a player keeps: the file's format, what pinning and joining
// make of the lists, where the file lives, and the file read and replaced
// whatever stands at its name.
#include "browser/keptservers.h"
#include "browser/keptserversfile.h"
#include "tests/support/testkit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Checks how the lists of pinned and recent servers are turned into bytes, read back, changed and
// stored on disk. The text tests compare the writer with fixture files and feed its output to the
// reader, which gives back either the whole lists or nothing. Joining and pinning are checked as
// functions from one pair of lists to the next. The disk tests work in temporary folders and load
// before they save, because the save has to know whether the load refused the file: a refused file
// is set aside, not overwritten.
QByteArray fixture(const QString &name)
{
    QFile file(u":/fixtures/"_s + name);
    // An unopened fixture would come back as empty bytes, and a row that expects a refusal could
    // then pass for the wrong reason, so the run is aborted instead.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

HostPort server(const QString &host, std::uint16_t port)
{
    return {.host = host, .port = port};
}

QList<HostPort> numberedServers(int count, std::uint16_t port = 28000)
{
    QList<HostPort> servers;
    for (int n = 1; n <= count; ++n)
        servers.append(server(u"192.0.2.%1"_s.arg(n), port));
    return servers;
}

const KeptServers Kept{.pinned = {server(u"192.0.2.7"_s, 28000), server(u"arena.example"_s, 28001)},
                       .recent = {server(u"192.0.2.8"_s, 28002), server(u"192.0.2.7"_s, 28000)}};

} // namespace

// Qt Test runs the private slots in the order of declaration. A slot whose name ends in _data is
// not a test itself; it fills the table from which the slot of the same name fetches its rows.
class KeptServersTest : public QObject
{
    Q_OBJECT

private slots:
    void writesTheFormat();
    void writerLeavesOutWhatCannotBeRead();
    void readsBackWhatItWrote_data();
    void readsBackWhatItWrote();
    void refusesEveryOtherForm_data();
    void refusesEveryOtherForm();
    void joiningAndPinning_data();
    void joiningAndPinning();
    void pathIsInTheConfigurationFolder_data();
    void pathIsInTheConfigurationFolder();
    void fileRoundTripMakesTheFolder();
    void hostileEntriesAreToldAndSetAside_data();
    void hostileEntriesAreToldAndSetAside();
    void fileRefusedAtLoadIsSetAsideEvenWhenMended();
};

// Comparing with stored bytes holds the format itself fixed. A round trip alone would still pass
// if writer and reader changed together, though files written earlier could then no longer be
// read.
void KeptServersTest::writesTheFormat()
{
    QCOMPARE(writeKeptServers(Kept), fixture(u"pins-and-recents.servers"_s));
    QCOMPARE(writeKeptServers({}), fixture(u"header-only.servers"_s));
}

void KeptServersTest::writerLeavesOutWhatCannotBeRead()
{
    const KeptServers messy{.pinned = {server(u"192.0.2.7"_s, 28000), server(u"-exec"_s, 28000),
                                       server(u"192.0.2.7"_s, 28000), server(u"a b"_s, 28000),
                                       server(u"\u202e.example"_s, 28000), server(u"192.0.2.7"_s, 0),
                                       server(u"arena.example"_s, 28001)},
                            .recent = numberedServers(RecentServerLimit + 1)};
    const KeptServers clean{.pinned = {server(u"192.0.2.7"_s, 28000), server(u"arena.example"_s, 28001)},
                            .recent = numberedServers(RecentServerLimit)};
    // The reader refuses a file as a whole, so a single bad line let through by the writer would
    // cost the player both lists. Reading the output back shows that none was.
    QCOMPARE(readKeptServers(writeKeptServers(messy)), clean);

    const KeptServers tooManyPins{.pinned = numberedServers(PinnedServerLimit + 1), .recent = {}};
    QCOMPARE(readKeptServers(writeKeptServers(tooManyPins))->pinned, numberedServers(PinnedServerLimit));
}

void KeptServersTest::readsBackWhatItWrote_data()
{
    QTest::addColumn<KeptServers>("servers");
    QTest::newRow("none") << KeptServers{};
    QTest::newRow("pinned alone") << KeptServers{.pinned = numberedServers(2), .recent = {}};
    QTest::newRow("recent alone") << KeptServers{.pinned = {}, .recent = numberedServers(2)};
    QTest::newRow("a server pinned and recent") << Kept;
    // The writer leaves out port 0, so 1 is the lowest port that can come back; 65535 is the
    // highest that 16 bits hold.
    QTest::newRow("lowest and highest ports")
        << KeptServers{.pinned = {server(u"10.0.0.5"_s, 1)}, .recent = {server(u"10.0.0.5"_s, 65535)}};
    QTest::newRow("as many as the limits")
        << KeptServers{.pinned = numberedServers(PinnedServerLimit), .recent = numberedServers(RecentServerLimit)};
    // Builds the longest pins the format has to hold. The host is the same in each, so the ports
    // 60000, 60001 and so on keep them apart; with equal ports the writer would drop all but the
    // first as repeats. Five digits are also the most a port can take.
    QList<HostPort> longest;
    for (int n = 0; n < PinnedServerLimit; ++n)
        longest.append(server(QString(MaxHostNameLength, u'p'), std::uint16_t(60000 + n)));
    QTest::newRow("longest host names") << KeptServers{.pinned = longest, .recent = numberedServers(RecentServerLimit)};
    QTest::newRow("non-ASCII host name") << KeptServers{.pinned = {server(u"café.example"_s, 28000)}, .recent = {}};
}

void KeptServersTest::readsBackWhatItWrote()
{
    QFETCH(KeptServers, servers);
    const QByteArray bytes = writeKeptServers(servers);
    // The size limit binds the writer too: if full lists with the longest names came out larger,
    // the launcher would refuse its own file at the next load.
    QVERIFY(bytes.size() <= KeptServersFileSizeLimit);
    QCOMPARE(readKeptServers(bytes), servers);
}

void KeptServersTest::refusesEveryOtherForm_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Each file in the fixture folder other than the two good ones becomes a row under its own
    // name, so a further refused form needs a fixture but no new row here. A further good fixture
    // has to be excepted in the condition below, or it is expected to be refused.
    for (const QString &name : QDir(u":/fixtures"_s).entryList(QDir::Files)) {
        if (name != u"pins-and-recents.servers"_s && name != u"header-only.servers"_s)
            QTest::newRow(qPrintable(name)) << fixture(name);
    }
    const QByteArray good = fixture(u"pins-and-recents.servers"_s);
    QTest::newRow("one pin beyond the limit")
        << writeKeptServers({.pinned = numberedServers(PinnedServerLimit), .recent = {}})
               + "pin 198.51.100.1:28000\n";
    QTest::newRow("larger than the limit") << good + QByteArray(KeptServersFileSizeLimit, '\n');
    // The bytes E2 80 AE are U+202E in UTF-8. The literal is split after them because a hex escape
    // takes in the hex digits that follow it, and the e of the next word would be read as one.
    QTest::newRow("bidirectional control in a host") << good + "pin \xE2\x80\xAE" "elpmaxe.a:28000\n";
    QTest::newRow("a pin after the recent ones") << good + "pin 192.0.2.99:28000\n";
}

void KeptServersTest::refusesEveryOtherForm()
{
    QFETCH(QByteArray, bytes);
    QCOMPARE(readKeptServers(bytes), std::nullopt);
}

void KeptServersTest::joiningAndPinning_data()
{
    QTest::addColumn<KeptServers>("before");
    QTest::addColumn<QString>("change");
    QTest::addColumn<KeptServers>("after");

    const HostPort a = server(u"192.0.2.1"_s, 28000);
    const HostPort b = server(u"192.0.2.2"_s, 28000);
    const HostPort c = server(u"192.0.2.3"_s, 28000);
    QTest::newRow("first join") << KeptServers{} << u"join 192.0.2.1"_s << KeptServers{.pinned = {}, .recent = {a}};
    QTest::newRow("a new join goes first") << KeptServers{.pinned = {}, .recent = {a, b}} << u"join 192.0.2.3"_s
                                           << KeptServers{.pinned = {}, .recent = {c, a, b}};
    // The server is taken from its old place and not listed twice: {a, b, c} becomes {c, a, b}.
    QTest::newRow("joining again moves it first") << KeptServers{.pinned = {}, .recent = {a, b, c}}
                                                  << u"join 192.0.2.3"_s
                                                  << KeptServers{.pinned = {}, .recent = {c, a, b}};
    QTest::newRow("the oldest goes beyond the limit")
        << KeptServers{.pinned = {}, .recent = numberedServers(RecentServerLimit, 27000)} << u"join 192.0.2.1"_s
        << KeptServers{.pinned = {}, .recent = QList{a} + numberedServers(RecentServerLimit - 1, 27000)};
    QTest::newRow("joining leaves the pins") << KeptServers{.pinned = {b}, .recent = {}} << u"join 192.0.2.2"_s
                                             << KeptServers{.pinned = {b}, .recent = {b}};
    QTest::newRow("a pin goes last") << KeptServers{.pinned = {a, b}, .recent = {}} << u"pin 192.0.2.3"_s
                                     << KeptServers{.pinned = {a, b, c}, .recent = {}};
    // Unlike a repeated join, a repeated pin keeps its place and is not moved.
    QTest::newRow("pinning a pinned one changes nothing")
        << KeptServers{.pinned = {a, b}, .recent = {}} << u"pin 192.0.2.1"_s
        << KeptServers{.pinned = {a, b}, .recent = {}};
    QTest::newRow("unpinning keeps the others' order") << KeptServers{.pinned = {a, b, c}, .recent = {b}}
                                                       << u"unpin 192.0.2.2"_s
                                                       << KeptServers{.pinned = {a, c}, .recent = {b}};
    QTest::newRow("unpinning one not pinned changes nothing")
        << KeptServers{.pinned = {a}, .recent = {b}} << u"unpin 192.0.2.2"_s
        << KeptServers{.pinned = {a}, .recent = {b}};
    // A full list of pins turns the new one away and keeps what it has, where the recent list
    // gives up its oldest entry.
    QTest::newRow("no pin beyond the limit")
        << KeptServers{.pinned = numberedServers(PinnedServerLimit, 27000), .recent = {}} << u"pin 192.0.2.1"_s
        << KeptServers{.pinned = numberedServers(PinnedServerLimit, 27000), .recent = {}};
}

void KeptServersTest::joiningAndPinning()
{
    QFETCH(KeptServers, before);
    QFETCH(QString, change);
    QFETCH(KeptServers, after);
    const QStringList words = change.split(u' ');
    const HostPort target = server(words[1], 28000);
    // withPin serves both directions: its last argument is true for "pin" and false for "unpin".
    const KeptServers changed = words[0] == u"join"_s ? withJoined(before, target)
                                                       : withPin(before, target, words[0] == u"pin"_s);
    QCOMPARE(changed, after);
}

void KeptServersTest::pathIsInTheConfigurationFolder_data()
{
    QTest::addColumn<QString>("configFolder");
    QTest::addColumn<QString>("path");
    QTest::newRow("configuration folder") << u"/c"_s << u"/c/zarvo-launcher/servers"_s;
    QTest::newRow("with a trailing slash") << u"/c/"_s << u"/c/zarvo-launcher/servers"_s;
    QTest::newRow("unknown") << QString() << QString();
}

void KeptServersTest::pathIsInTheConfigurationFolder()
{
    QFETCH(QString, configFolder);
    QFETCH(QString, path);
    // value_or turns an absent path into the empty string that the row without a configuration
    // folder expects.
    QCOMPARE(keptServersPath(configFolder).value_or(QString()), path);
}

void KeptServersTest::fileRoundTripMakesTheFolder()
{
    QTemporaryDir root;
    // Neither config nor zarvo-launcher exists yet, so the save has to make both.
    const QString path = root.filePath(u"config/zarvo-launcher/servers"_s);
    // A missing file is the ordinary state before the first save: the lists are empty, and there
    // is no refusal to tell.
    const KeptServersLoad missing = loadKeptServersFile(path);
    QCOMPARE(missing.servers, KeptServers{});
    QCOMPARE(missing.refusal, std::nullopt);
    const KeptServersSave save = saveKeptServersFile(path, Kept);
    QCOMPARE(save.failure, std::nullopt);
    QCOMPARE(save.setAside, std::nullopt);
    QCOMPARE(testkit::readFile(path), fixture(u"pins-and-recents.servers"_s));
    const KeptServersLoad loaded = loadKeptServersFile(path);
    QCOMPARE(loaded.servers, Kept);
    QCOMPARE(loaded.refusal, std::nullopt);
    // The single name shows that the save left no temporary file behind and set nothing aside.
    QCOMPARE(testkit::folderEntries(root.filePath(u"config/zarvo-launcher"_s)), QStringList{u"servers"_s});
}

void KeptServersTest::hostileEntriesAreToldAndSetAside_data()
{
    QTest::addColumn<testkit::OddEntry>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("named pipe") << testkit::OddEntry::Fifo << u"it is a named pipe, not a regular file"_s;
    QTest::newRow("huge sparse file") << testkit::OddEntry::SparseHugeFile << u"it is larger than 32768 bytes"_s;
    QTest::newRow("random bytes") << testkit::OddEntry::RandomBytes << u"its lines are not the ones the launcher writes"_s;
    // An empty file is not treated like a missing one. Even empty lists are written with a header,
    // so a file of no bytes is a refused form.
    QTest::newRow("empty file") << testkit::OddEntry::Empty << u"its lines are not the ones the launcher writes"_s;
    QTest::newRow("link to a device") << testkit::OddEntry::LinkToDevice
                                      << u"it is a link, which the launcher does not follow here"_s;
    QTest::newRow("link to a good file") << testkit::OddEntry::LinkToGoodFile
                                         << u"it is a link, which the launcher does not follow here"_s;
    QTest::newRow("folder") << testkit::OddEntry::Folder << u"it is a folder, not a regular file"_s;
}

// The load tells which file, why and where it will go; the save puts it
// there whole, a link and not what it leads to, and writes the servers.
void KeptServersTest::hostileEntriesAreToldAndSetAside()
{
    QFETCH(testkit::OddEntry, kind);
    QFETCH(QString, reason);
    QTemporaryDir root;
    const QString path = root.filePath(u"servers"_s);
    const QString elsewhere = root.filePath(u"elsewhere"_s);
    QVERIFY(testkit::makeOddEntry(kind, path, elsewhere, writeKeptServers(Kept)));
    const QByteArray before = testkit::readFile(elsewhere);
    struct stat entry;
    // lstat describes a link itself, where stat would follow it to its target. The inode number is
    // compared after the save.
    QVERIFY(::lstat(QFile::encodeName(path).constData(), &entry) == 0);

    const KeptServersLoad loaded = loadKeptServersFile(path);
    QCOMPARE(loaded.servers, KeptServers{});
    QCOMPARE(loaded.refusal,
             u"The kept servers were not read from %1: %2. When a server is next pinned or joined, %1 is renamed "
             u"to %1.unread-1, where it is kept."_s.arg(path, reason));

    // The last argument hands the outcome of the load to the save. The reason in its message is
    // the same text as in the refusal above.
    const KeptServersSave save = saveKeptServersFile(path, Kept, KeptServersLoaded::Refused);
    QCOMPARE(save.failure, std::nullopt);
    QCOMPARE(save.setAside, u"%1 was set aside as %1.unread-1, as %2."_s.arg(path, reason));
    QCOMPARE(loadKeptServersFile(path).servers, Kept);
    struct stat aside;
    QVERIFY(::lstat(QFile::encodeName(path + u".unread-1"_s).constData(), &aside) == 0);
    // A rename keeps the inode number and a copy would get a new one, so equal numbers show that
    // the entry itself was moved, for a link as well.
    QCOMPARE(aside.st_ino, entry.st_ino);
    QCOMPARE(testkit::readFile(elsewhere), before);
}

void KeptServersTest::fileRefusedAtLoadIsSetAsideEvenWhenMended()
{
    QTemporaryDir root;
    const QString path = root.filePath(u"servers"_s);
    testkit::writeFile(path, fixture(u"crlf-line-ends.servers"_s));
    QVERIFY(loadKeptServersFile(path).refusal);
    // Mended while the window was open: it was still not read, so it stays.
    testkit::writeFile(path, writeKeptServers(Kept));
    // The refused load gave no servers, so the join starts from empty lists and not from what the
    // file holds by now.
    const KeptServers joined = withJoined({}, server(u"192.0.2.9"_s, 28000));
    // The file would load well at this point, but the save goes by the earlier outcome. Replacing
    // the file would lose pins and recent servers that were never loaded, hence the other reason
    // in the message.
    const KeptServersSave save = saveKeptServersFile(path, joined, KeptServersLoaded::Refused);
    QCOMPARE(save.setAside, u"%1 was set aside as %1.unread-1, as it was not read when the window opened."_s.arg(path));
    QCOMPARE(testkit::readFile(path + u".unread-1"_s), writeKeptServers(Kept));
    QCOMPARE(loadKeptServersFile(path).servers, joined);
    // A save after a load that took the file replaces it.
    QCOMPARE(saveKeptServersFile(path, Kept).setAside, std::nullopt);
    // There is no second .unread file, as the last save set nothing aside. The parentheses keep
    // the macro from splitting the braces at the comma.
    QCOMPARE(testkit::folderEntries(root.path()), (QStringList{u"servers"_s, u"servers.unread-1"_s}));
}

// This main creates no application object, which these tests do without. The moc output is
// included because a class with Q_OBJECT is defined in a source file.
QTEST_APPLESS_MAIN(KeptServersTest)
#include "tst_keptservers.moc"
