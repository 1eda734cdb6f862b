// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// versions.csv on disk: where it is read and saved, what its name may lead
// to, and how a save replaces it or fails.
#include "versions/registryfile.h"
#include "common/buildconfig.h"
#include "tests/support/files.h"
#include "tests/versions/fixturefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace testkit;

namespace {

// The first default entry. It is also the single row of the fixture one-row.csv: the tests below
// load that fixture as this entry, and expect the fixture's bytes when this entry is saved alone.
VersionEntry classic()
{
    return defaultVersionEntries().at(0);
}

// What an entry of a folder is, without following it: enough to tell that
// an entry set aside is the very one that stood there before.
QString describeEntry(const QString &path)
{
    struct stat entry;
    // Every failure of lstat ends here, so a path that may not be looked up reads as "nothing"
    // just as a missing one does.
    if (::lstat(QFile::encodeName(path).constData(), &entry) != 0)
        return QStringLiteral("nothing");
    if (S_ISLNK(entry.st_mode)) {
        char target[4096];
        // readlink writes no terminating null and returns the length, or -1 on failure. The length
        // therefore bounds the byte array, and std::max turns -1 into an empty target.
        const ssize_t length = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
        return QStringLiteral("link to ") + QFile::decodeName(QByteArray(target, std::max<ssize_t>(length, 0)));
    }
    if (S_ISFIFO(entry.st_mode))
        return QStringLiteral("named pipe");
    if (S_ISDIR(entry.st_mode))
        return QStringLiteral("folder");
    // Only the size tells regular files apart here, so two files of equal length get the same
    // description. lstat needs no read permission on the file itself, which lets the unreadable
    // file be described too.
    if (S_ISREG(entry.st_mode))
        return QStringLiteral("file of %1 bytes").arg(entry.st_size);
    return QStringLiteral("other");
}

// Because lstat does not follow links, a link to a regular file gives false. Reading the path back
// could not tell the two apart.
bool isRegularFile(const QString &path)
{
    struct stat entry;
    return ::lstat(QFile::encodeName(path).constData(), &entry) == 0 && S_ISREG(entry.st_mode);
}

// The target is stored as given and need not exist. A relative one is resolved from the folder
// that holds the link, not from the working directory. The call fails if path already exists.
bool makeLink(const QString &target, const QString &path)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) == 0;
}

bool makePipe(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// A registry read from and saved to one path, as for a program in a folder of
// its own; the save makes no folder.
RegistryPlaces onePlace(const QString &path)
{
    return {.readFrom = path, .saveTo = path, .folderToMake = QString()};
}

RegistryLoad load(const QString &path)
{
    return loadRegistryFile(onePlace(path));
}

// Saves the entries of a file in the form the save writes, so that the
// saved bytes are the given ones.
RegistrySave save(const QString &path, const QByteArray &bytes)
{
    // The bytes go through the reader and then the writer, so a later comparison with the same
    // bytes holds only for input that already has the writer's quoting and line ends.
    return saveRegistryFile(onePlace(path), readVersionEntries(bytes));
}

} // namespace

// Qt Test runs the private slots in the order declared and calls a test once for each row its
// _data slot adds. Every test that touches the disk makes its own QTemporaryDir, so rows and tests
// share no files. What they do share is the process, whose privileges are settled once in
// initTestCase.
class RegistryFileTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void placesFollowTheReadingOrder_data();
    void placesFollowTheReadingOrder();
    void perUserFolderFollowsTheXdgRules_data();
    void perUserFolderFollowsTheXdgRules();
    void nameNotLeadingToARegularFileIsNotReadAndIsSetAside_data();
    void nameNotLeadingToARegularFileIsNotReadAndIsSetAside();
    void refusedFileReadFromElsewhereIsLeftAsItIs();
    void fileTheLoadRefusedIsNeverReplaced();
    void setAsideTakesTheFirstFreeName();
    void savedFileUpToTheLimitIsReadBack_data();
    void savedFileUpToTheLimitIsReadBack();
    void fileThatWouldGrowPastTheLimitIsKept_data();
    void fileThatWouldGrowPastTheLimitIsKept();
    void linkToARegularFileStaysALink();
    void saveReplacesWholeFileAndMakesThePerUserFolder();
    void failedSaveKeepsPreviousFile_data();
    void failedSaveKeepsPreviousFile();
};

void RegistryFileTest::initTestCase()
{
    // Qt Test calls this slot before all the others. From here on, Qt's standard locations in this
    // process are test folders instead of the user's own.
    QStandardPaths::setTestModeEnabled(true);
    // Root may read and write whatever the permission bits say, so a case that relies on a refused
    // access proves nothing there. Each such case checks this for itself and skips.
    if (!runWithoutRootPrivileges())
        qWarning("running as root: cases that need permissions to bind are skipped");
}

// programFolder names a setup that the test builds, and the two flags say which registry files
// exist beforehand. readFrom and saveTo are keys that the test turns into paths.
void RegistryFileTest::placesFollowTheReadingOrder_data()
{
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<bool>("perUserFile");
    QTest::addColumn<bool>("besideFile");
    QTest::addColumn<QString>("readFrom");
    QTest::addColumn<QString>("saveTo");

    const QString beside = QStringLiteral("beside");
    const QString perUser = QStringLiteral("per-user");
    const QString nowhere = QStringLiteral("nowhere");
    QTest::newRow("writable folder") << "writable" << false << false << beside << beside;
    // A writable folder of the program's own wins even when it holds no file yet and a per-user
    // file exists.
    QTest::newRow("writable folder, per-user file") << "writable" << true << false << beside << beside;
    QTest::newRow("installed folder") << "installed" << false << false << perUser << perUser;
    // Reading and saving part here: the file beside the program supplies the entries, but the save
    // goes to the per-user folder. Once that file exists the next row applies, and the per-user
    // file is read first.
    QTest::newRow("installed folder, file beside") << "installed" << false << true << beside << perUser;
    QTest::newRow("installed folder, both files") << "installed" << true << true << perUser << perUser;
    QTest::newRow("installed folder named through a link")
        << "installed through a link" << false << false << perUser << perUser;
    QTest::newRow("read-only folder") << "read-only" << false << false << perUser << perUser;
    QTest::newRow("read-only folder, file beside") << "read-only" << false << true << beside << perUser;
    QTest::newRow("read-only folder, per-user file") << "read-only" << true << false << perUser << perUser;
    QTest::newRow("read-only folder, both files") << "read-only" << true << true << perUser << perUser;
    QTest::newRow("missing folder") << "missing" << false << false << perUser << perUser;
    // The install's manual page lies where the install puts it, seen from
    // the program: a tree staged for a package, or a prefix moved elsewhere.
    QTest::newRow("tree staged for a package") << "staged" << false << false << perUser << perUser;
    QTest::newRow("tree staged for a package, file beside") << "staged" << false << true << beside << perUser;
    QTest::newRow("moved prefix") << "moved" << false << false << perUser << perUser;
    QTest::newRow("writable folder, per-user folder unknown")
        << "writable, no per-user folder" << false << false << beside << beside;
    // With no per-user folder there is no path left to save to, and both places are empty rather
    // than falling back to the installed folder. The row after this one can still read the file
    // beside the program.
    QTest::newRow("installed folder, per-user folder unknown")
        << "installed, no per-user folder" << false << false << nowhere << nowhere;
    QTest::newRow("installed folder, file beside, per-user folder unknown")
        << "installed, no per-user folder" << false << true << beside << nowhere;
}

void RegistryFileTest::placesFollowTheReadingOrder()
{
    QFETCH(QString, programFolder);
    QFETCH(bool, perUserFile);
    QFETCH(bool, besideFile);
    QFETCH(QString, readFrom);
    QFETCH(QString, saveTo);

    QTemporaryDir root;
    const QDir dir(root.path());
    const QString program = dir.filePath(programFolder == QLatin1String("staged") ? QStringLiteral("debian/tmp/usr/games")
                                         : programFolder == QLatin1String("moved") ? QStringLiteral("moved/bin")
                                                                                   : QStringLiteral("program"));
    // The setup's name carries this flag: the two names ending in "no per-user folder" leave
    // config empty, which is how an unknown folder is passed on.
    const bool perUserKnown = !programFolder.endsWith(QLatin1String("no per-user folder"));
    const QString config = perUserKnown ? dir.filePath(QStringLiteral("config")) : QString();
    const QMap<QString, QString> places{
        {QStringLiteral("beside"), program + QStringLiteral("/versions.csv")},
        {QStringLiteral("per-user"), dir.filePath(QStringLiteral("config/zarvo-launcher/versions.csv"))},
        {QStringLiteral("nowhere"), QString()},
    };
    if (programFolder != QLatin1String("missing"))
        QVERIFY(dir.mkpath(program));
    // This file at its place relative to the program is what marks these two trees as installs.
    // Their program folder is writable and differs from the installed one, so without the file
    // they would look like the plain writable folder.
    if (programFolder == QLatin1String("staged") || programFolder == QLatin1String("moved"))
        writeFile(QDir(program).filePath(QStringLiteral(ZARVO_MANUAL_FROM_BINDIR)), "manual page");
    if (besideFile)
        writeFile(places[QStringLiteral("beside")], "\"Beside\",\"1\",\"a\"\r\n");
    if (perUserFile) {
        QVERIFY(dir.mkpath(QStringLiteral("config/zarvo-launcher")));
        writeFile(places[QStringLiteral("per-user")], "\"Per-user\",\"1\",\"a\"\r\n");
    }
    // By default the installed folder is a path that differs from the program's, so a setup counts
    // as installed by its folder only if the next lines change this.
    QString installed = dir.filePath(QStringLiteral("usr/bin"));
    if (programFolder.startsWith(QLatin1String("installed")))
        installed = program;
    // This name also starts with "installed", so the check above has already set the folder, and
    // this one must come later to override it. The program keeps its real path while the installed
    // folder is a link to it, so comparing the two as text would not match.
    if (programFolder == QLatin1String("installed through a link")) {
        installed = dir.filePath(QStringLiteral("bin"));
        QVERIFY(makeLink(program, installed));
    }
    const bool readOnly = programFolder == QLatin1String("read-only");
    if (readOnly && !permissionsBind(program)) {
        // QSKIP returns at once, so the owner's permissions have to be given back before it.
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QSKIP("running with permissions that ignore a read-only folder");
    }

    const RegistryPlaces chosen = chooseRegistryPlaces({.programDir = program,
                                                        .installedBinDir = installed,
                                                        .installedFileFromProgram = QStringLiteral(ZARVO_MANUAL_FROM_BINDIR),
                                                        .configDir = config});
    // The folder must stay read-only until the places are chosen, and be restored before the
    // comparison, because a failed QCOMPARE leaves the function immediately.
    if (readOnly)
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A folder is to be made only when the save goes to the per-user place. A program folder, even
    // a missing one, is not the save's to create.
    const QString folderToMake =
        saveTo == QLatin1String("per-user") ? dir.filePath(QStringLiteral("config/zarvo-launcher")) : QString();
    QCOMPARE(chosen,
             (RegistryPlaces{.readFrom = places[readFrom], .saveTo = places[saveTo], .folderToMake = folderToMake}));
}

// An empty text stands for an unset variable. A relative XDG_CONFIG_HOME counts as unset, so
// "rel/config" with the home "/home/p" gives "/home/p/.config". A relative HOME gives no folder at
// all.
void RegistryFileTest::perUserFolderFollowsTheXdgRules_data()
{
    QTest::addColumn<QString>("xdgConfigHome");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("folder");

    QTest::newRow("absolute XDG_CONFIG_HOME") << "/cfg" << "/home/p" << "/cfg";
    QTest::newRow("absolute XDG_CONFIG_HOME without HOME") << "/cfg" << "" << "/cfg";
    QTest::newRow("no XDG_CONFIG_HOME") << "" << "/home/p" << "/home/p/.config";
    QTest::newRow("relative XDG_CONFIG_HOME") << "rel/config" << "/home/p" << "/home/p/.config";
    QTest::newRow("relative XDG_CONFIG_HOME without HOME") << "rel/config" << "" << "";
    QTest::newRow("neither") << "" << "" << "";
    QTest::newRow("relative HOME") << "" << "home" << "";
}

void RegistryFileTest::perUserFolderFollowsTheXdgRules()
{
    QFETCH(QString, xdgConfigHome);
    QFETCH(QString, home);
    QFETCH(QString, folder);
    // Both values are passed in as arguments, so the test needs no change to the environment of
    // its own process.
    QCOMPARE(perUserConfigFolder(xdgConfigHome, home), folder);
}

// Each row pairs an entry to build with fragments that the refusal has to contain. The fragments
// leave the rest of the wording free to change.
void RegistryFileTest::nameNotLeadingToARegularFileIsNotReadAndIsSetAside_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("told");

    QTest::newRow("named pipe") << "named pipe" << QStringList{"it leads to a named pipe, not a regular file"};
    QTest::newRow("link to a named pipe") << "link to a named pipe" << QStringList{"a named pipe"};
    QTest::newRow("link to the null device") << "link to /dev/null" << QStringList{"a device"};
    // Reading this device to its end would never finish, so it has to be refused for what it is
    // and not after its size is found too large.
    QTest::newRow("link to an endless device") << "link to /dev/zero" << QStringList{"a device"};
    QTest::newRow("folder") << "folder" << QStringList{"it leads to a folder"};
    QTest::newRow("link that leads nowhere") << "link to nothing" << QStringList{"leads to no file"};
    // Following this link fails with a loop and the one above with a missing file, yet both give
    // the same message.
    QTest::newRow("link to itself") << "link to itself" << QStringList{"leads to no file"};
    QTest::newRow("file larger than the limit")
        << "file larger than the limit" << QStringList{"larger than 262144 bytes"};
    QTest::newRow("file that cannot be read")
        << "file that cannot be read"
        << QStringList{"no permission to read it (Permission denied)", "not of what it holds"};
}

// Such an entry is never opened for reading, its target is never written,
// and the save renames the entry itself out of the way before it writes. The
// load says which file, why, and the name it will be set aside as.
void RegistryFileTest::nameNotLeadingToARegularFileIsNotReadAndIsSetAside()
{
    QFETCH(QString, entry);
    QFETCH(QStringList, told);

    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("versions.csv"));
    if (entry == QLatin1String("named pipe")) {
        QVERIFY(makePipe(path));
    } else if (entry == QLatin1String("link to a named pipe")) {
        QVERIFY(makePipe(root.filePath(QStringLiteral("pipe"))));
        QVERIFY(makeLink(QStringLiteral("pipe"), path));
    } else if (entry.startsWith(QLatin1String("link to /"))) {
        // "link to " is 8 characters long, so "link to /dev/null" leaves the target "/dev/null".
        QVERIFY(makeLink(entry.sliced(8), path));
    } else if (entry == QLatin1String("folder")) {
        QVERIFY(QDir(root.path()).mkdir(QStringLiteral("versions.csv")));
    } else if (entry == QLatin1String("link to nothing")) {
        QVERIFY(makeLink(QStringLiteral("missing.csv"), path));
    } else if (entry == QLatin1String("link to itself")) {
        // Seen from its own folder, the link's target is the link itself, so following it never
        // reaches a file.
        QVERIFY(makeLink(QStringLiteral("versions.csv"), path));
    } else if (entry == QLatin1String("file larger than the limit")) {
        // One byte over is the smallest size that is refused. A file of exactly the limit loads,
        // as the row "commas at the limit" further down shows.
        writeFile(path, QByteArray(RegistryFileSizeLimit + 1, ','));
    } else {
        writeFile(path, fixture(QStringLiteral("one-row.csv")));
        // No permission bits are left, not even the owner's. If the probe can open the file all
        // the same, the process ignores permissions and the case cannot be tested.
        QFile::setPermissions(path, QFileDevice::Permissions());
        QFile probe(path);
        if (probe.open(QIODevice::ReadOnly))
            QSKIP("running with permissions that ignore an unreadable file");
    }
    // Taken before the load, so the comparison after the save covers both calls: neither may have
    // altered the entry.
    const QString before = describeEntry(path);
    const QString aside = path + QStringLiteral(".unread-1");

    // An ordinary open of a named pipe for reading waits for a writer, and none ever comes here,
    // so a load that opened the pipe that way would hang the test.
    const RegistryLoad loaded = load(path);
    QCOMPARE(loaded.entries, QList<VersionEntry>{});
    QVERIFY(loaded.refusal.has_value());
    for (const QString &part : told + QStringList{path + QLatin1Char(':'), QStringLiteral("renamed to ") + aside})
        QVERIFY2(loaded.refusal->contains(part), qPrintable(*loaded.refusal));

    const QByteArray bytes = fixture(QStringLiteral("default-rows.csv"));
    const RegistrySave saved = save(path, bytes);
    QCOMPARE(saved.failure, std::nullopt);
    QVERIFY(saved.setAside.has_value());
    QVERIFY2(saved.setAside->contains(aside), qPrintable(*saved.setAside));
    // For a link this compares the target text, so the link itself must have been renamed, not a
    // copy of what it leads to. The link to itself now leads to the newly saved versions.csv, but
    // its text is unchanged.
    QCOMPARE(describeEntry(aside), before);
    // Reading the path back would also succeed through a link, for instance if the save had
    // created the missing target. This check makes sure that a new file stands at the name itself.
    QVERIFY(isRegularFile(path));
    QCOMPARE(readFile(path), bytes);
    // The device that one of the rows links to must still be a device: a save that replaced the
    // link's target would have left a regular file there.
    QCOMPARE(describeEntry(QStringLiteral("/dev/null")), QStringLiteral("other"));
}

// A refused file beside an installed program is only read, never saved over:
// the message says it stays.
void RegistryFileTest::refusedFileReadFromElsewhereIsLeftAsItIs()
{
    QTemporaryDir root;
    const QString beside = root.filePath(QStringLiteral("versions.csv"));
    QVERIFY(makePipe(beside));
    // The two paths differ, so no save will touch the refused file, and the message must not
    // promise to rename it. The config folder does not exist, which does not matter to a load.
    const RegistryLoad loaded = loadRegistryFile(
        {.readFrom = beside, .saveTo = root.filePath(QStringLiteral("config/versions.csv")), .folderToMake = {}});
    QVERIFY(loaded.refusal.has_value());
    QVERIFY2(loaded.refusal->contains(beside + QStringLiteral(" is left as it is")), qPrintable(*loaded.refusal));
}

// The player may mend a file the load refused while the window is open; it
// was still never read, so the save sets it aside rather than replace it.
// A refused file elsewhere says nothing about the file the save replaces.
void RegistryFileTest::fileTheLoadRefusedIsNeverReplaced()
{
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("versions.csv"));
    QVERIFY(makePipe(path));
    QVERIFY(load(path).refusal.has_value());
    QVERIFY(QFile::remove(path));
    writeFile(path, fixture(QStringLiteral("one-row.csv")));

    const QByteArray bytes = fixture(QStringLiteral("default-rows.csv"));
    // The file now on disk is readable and would pass a check of its own. Only LoadedFile::Refused
    // tells the save that its contents never reached the list.
    RegistrySave saved = saveRegistryFile(onePlace(path), readVersionEntries(bytes), LoadedFile::Refused);
    QCOMPARE(saved.failure, std::nullopt);
    QVERIFY(saved.setAside.has_value());
    QCOMPARE(readFile(path + QStringLiteral(".unread-1")), fixture(QStringLiteral("one-row.csv")));
    QCOMPARE(readFile(path), bytes);

    const QString perUser = root.filePath(QStringLiteral("per-user.csv"));
    writeFile(perUser, fixture(QStringLiteral("one-row.csv")));
    // The refusal concerns readFrom, which is not the file being saved to. The per-user file is
    // therefore replaced as usual, with nothing set aside.
    saved = saveRegistryFile({.readFrom = path, .saveTo = perUser, .folderToMake = {}}, readVersionEntries(bytes),
                             LoadedFile::Refused);
    QCOMPARE(saved.failure, std::nullopt);
    QCOMPARE(saved.setAside, std::nullopt);
    QCOMPARE(readFile(perUser), bytes);
}

void RegistryFileTest::setAsideTakesTheFirstFreeName()
{
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("versions.csv"));
    QVERIFY(makePipe(path));
    // The first name is taken, so both the load's message and the save must arrive at ".unread-2".
    // A rename to the first name would silently replace the older file, since rename overwrites
    // its target.
    writeFile(path + QStringLiteral(".unread-1"), "older");
    const std::optional<QString> refusal = load(path).refusal;
    QVERIFY(refusal.has_value());
    QVERIFY2(refusal->contains(path + QStringLiteral(".unread-2")), qPrintable(*refusal));

    const RegistrySave saved = save(path, fixture(QStringLiteral("one-row.csv")));
    QCOMPARE(saved.failure, std::nullopt);
    QCOMPARE(readFile(path + QStringLiteral(".unread-1")), QByteArray("older"));
    QCOMPARE(describeEntry(path + QStringLiteral(".unread-2")), QStringLiteral("named pipe"));
    QVERIFY(saved.setAside.has_value());
    QVERIFY(saved.setAside->contains(path + QStringLiteral(".unread-2")));
}

// The limit holds for what the save writes as for what the load reads: a
// file as the save writes it is read and saved again up to the limit.
void RegistryFileTest::savedFileUpToTheLimitIsReadBack_data()
{
    QTest::addColumn<qsizetype>("size");
    QTest::newRow("at the limit") << qsizetype(RegistryFileSizeLimit);
    QTest::newRow("one byte over the limit") << qsizetype(RegistryFileSizeLimit + 1);
}

void RegistryFileTest::savedFileUpToTheLimitIsReadBack()
{
    QFETCH(qsizetype, size);
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("versions.csv"));
    writeFile(path, fixture(QStringLiteral("one-row.csv")));
    // One entry of empty texts but its name takes ten bytes.
    const QList<VersionEntry> entries{{.displayName = QString(size - 10, u'n'), .versionString = {}, .exePath = {}}};

    const RegistrySave saved = saveRegistryFile(onePlace(path), entries);
    // The ten bytes are three pairs of quotes, two commas and the line end. A size of 262,145 thus
    // means a name of 262,135 letters, and the file is refused for a single byte.
    if (size > RegistryFileSizeLimit) {
        QVERIFY(saved.failure.has_value());
        QVERIFY2(saved.failure->contains(QStringLiteral("262,145 bytes, 1 more than the 262,144")),
                 qPrintable(*saved.failure));
        QCOMPARE(readFile(path), fixture(QStringLiteral("one-row.csv")));
    } else {
        QCOMPARE(saved.failure, std::nullopt);
        QCOMPARE(QFileInfo(path).size(), size);
        QCOMPARE(load(path).entries, entries);
    }
    // The folder lists the registry alone after a success and after a failure alike: no temporary
    // file and no entry set aside is left behind.
    QCOMPARE(folderEntries(root.path()), QStringList{QStringLiteral("versions.csv")});
}

// Files the load takes that the save would write larger than the limit: the
// list is read, but the save is refused and keeps the file, so the next start
// reads it again rather than setting aside a file the save wrote.
void RegistryFileTest::fileThatWouldGrowPastTheLimitIsKept_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray row = "\"Classic 2.10\",\"3.17.40\",\"zarvowin.exe\"\r\n";
    // A row takes 41 bytes, so 6,394 rows make 262,154 bytes. Cut to 262,124, that leaves 6,393
    // whole rows and 11 bytes of the last one, and 20 letters then fill it up to the limit. Saving
    // has to add that row's missing quotes, commas and line end, for which there is no room.
    QByteArray cut = row.repeated(RegistryFileSizeLimit / row.size() + 1);
    cut.truncate(RegistryFileSizeLimit - 20);
    QTest::newRow("last row cut, at the limit") << cut.leftJustified(RegistryFileSizeLimit, 'x');
    // Quoting turns each row of 7 bytes into 13, so the 20,000 rows grow from 140,000 to 260,000
    // bytes, still within the limit. The filler of 60,000 letters is what takes the saved form
    // past it.
    QTest::newRow("unquoted rows") << QByteArray("a,b,c\r\n").repeated(20000).leftJustified(200000, 'x');
    // The input is 200,000 bytes. An entry of empty texts is written in ten, so the size check in
    // the test needs at least 26,215 entries from these 100,000 lines: blank lines must not be
    // dropped on reading.
    QTest::newRow("blank lines") << QByteArray("\r\n").repeated(100000);
    QTest::newRow("commas at the limit") << QByteArray(RegistryFileSizeLimit, ',');
}

void RegistryFileTest::fileThatWouldGrowPastTheLimitIsKept()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("versions.csv"));
    writeFile(path, bytes);

    const RegistryLoad loaded = load(path);
    QCOMPARE(loaded.refusal, std::nullopt);
    QCOMPARE(loaded.entries, readVersionEntries(bytes));
    const RegistrySave saved = saveRegistryFile(onePlace(path), loaded.entries);
    QVERIFY(saved.failure.has_value());
    // The expected size comes from the writer itself, so the numbers in the message are checked
    // against what a save would really have produced.
    const qsizetype wouldTake = writeVersionEntries(loaded.entries).size();
    QVERIFY(wouldTake > RegistryFileSizeLimit);
    // %L1 groups the digits by the default locale, so the message has to format its numbers the
    // same way to match.
    for (const QString &part : {QStringLiteral("%L1 bytes").arg(wouldTake),
                                QStringLiteral("%L1 more").arg(wouldTake - RegistryFileSizeLimit), path})
        QVERIFY2(saved.failure->contains(part), qPrintable(*saved.failure));
    // The file was readable, so a save that fails on size must not rename it either. It stays at
    // its name with its old bytes.
    QCOMPARE(saved.setAside, std::nullopt);
    QCOMPARE(readFile(path), bytes);
    QCOMPARE(folderEntries(root.path()), QStringList{QStringLiteral("versions.csv")});
}

void RegistryFileTest::linkToARegularFileStaysALink()
{
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("versions.csv"));
    const QString target = root.filePath(QStringLiteral("shared.csv"));
    writeFile(target, fixture(QStringLiteral("one-row.csv")));
    QVERIFY(makeLink(QStringLiteral("shared.csv"), path));
    QCOMPARE(load(path).entries, QList{classic()});

    const QByteArray bytes = fixture(QStringLiteral("default-rows.csv"));
    const RegistrySave saved = save(path, bytes);
    QCOMPARE(saved.failure, std::nullopt);
    QCOMPARE(saved.setAside, std::nullopt);
    // Renaming a new file over the path would have replaced the link. The link must keep its text
    // while the file it leads to receives the new bytes, which the next check confirms.
    QCOMPARE(describeEntry(path), QStringLiteral("link to shared.csv"));
    QCOMPARE(readFile(target), bytes);
    QCOMPARE(folderEntries(root.path()), (QStringList{QStringLiteral("shared.csv"), QStringLiteral("versions.csv")}));
}

void RegistryFileTest::saveReplacesWholeFileAndMakesThePerUserFolder()
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("config/zarvo-launcher"));
    const QString path = folder + QStringLiteral("/versions.csv");
    // Neither config nor the folder inside it exists yet, so the first save has to create both
    // levels.
    const RegistryPlaces places{.readFrom = path, .saveTo = path, .folderToMake = folder};
    const QList<VersionEntry> defaults = defaultVersionEntries();
    RegistrySave saved = saveRegistryFile(places, defaults);
    QCOMPARE(saved.failure, std::nullopt);
    QCOMPARE(readFile(path), fixture(QStringLiteral("default-rows.csv")));

    // A shorter file leaves nothing of the longer one, and the file keeps
    // the permissions it was given.
    const QByteArray name = QFile::encodeName(path);
    // A newly created file gets its mode from the creating call and the umask, so 0640 survives
    // the second save only if it is carried over from the old file.
    QCOMPARE(::chmod(name.constData(), 0640), 0);
    saved = saveRegistryFile(places, {classic()});
    QCOMPARE(saved.failure, std::nullopt);
    QCOMPARE(saved.setAside, std::nullopt);
    QCOMPARE(readFile(path), fixture(QStringLiteral("one-row.csv")));
    struct stat file;
    QCOMPARE(::stat(name.constData(), &file), 0);
    // The mask drops the file type from st_mode and leaves the permission bits, including
    // set-user-ID, set-group-ID and sticky.
    QCOMPARE(file.st_mode & 07777, mode_t(0640));
    QCOMPARE(loadRegistryFile(places).entries, QList{classic()});
    QCOMPARE(folderEntries(folder), QStringList{QStringLiteral("versions.csv")});
}

void RegistryFileTest::failedSaveKeepsPreviousFile_data()
{
    QTest::addColumn<QString>("blockedBy");
    QTest::addColumn<QString>("reason");

    QTest::newRow("per-user folder is a regular file") << "file as folder" << "could not be created";
    // A folder that was removed or renamed is not made again at its old path.
    QTest::newRow("program folder removed") << "removed folder" << "is missing";
    // The save writes a temporary file beside the old one, named after it
    // with a suffix; a name at the length limit leaves no room for that.
    QTest::newRow("no room for the temporary file") << "long name" << qt_error_string(ENAMETOOLONG);
    // The expected text is built from the errno value, so it is the system's own wording for the
    // error and not a fixed string.
    QTest::newRow("read-only folder") << "read-only" << qt_error_string(EACCES);
    QTest::newRow("per-user folder unknown") << "nowhere" << "no per-user configuration folder";
}

void RegistryFileTest::failedSaveKeepsPreviousFile()
{
    QFETCH(QString, blockedBy);
    QFETCH(QString, reason);

    QTemporaryDir root;
    const QByteArray previous = fixture(QStringLiteral("default-rows.csv"));
    RegistryPlaces places = onePlace(root.filePath(QStringLiteral("versions.csv")));
    // Taken before the branches change places. The read-only and "nowhere" rows keep this path, so
    // the old file can still be checked after saveTo is cleared.
    QString previousFile = places.saveTo;
    if (blockedBy == QLatin1String("file as folder")) {
        previousFile = root.filePath(QStringLiteral("zarvo-launcher"));
        // The old file itself occupies the path where the folder should be made, so creating the
        // folder fails and that file must survive.
        places = {.readFrom = {}, .saveTo = previousFile + QStringLiteral("/versions.csv"), .folderToMake = previousFile};
    } else if (blockedBy == QLatin1String("removed folder")) {
        previousFile = root.filePath(QStringLiteral("renamed/versions.csv"));
        // The old file lies in "renamed", and "program" is never made. folderToMake is empty here,
        // so the save must report the missing folder instead of creating it.
        places = onePlace(root.filePath(QStringLiteral("program/versions.csv")));
    } else if (blockedBy == QLatin1String("long name")) {
        // Common Linux file systems allow names of 255 bytes. The file with 250 fits, but a suffix
        // of more than five bytes does not.
        previousFile = root.filePath(QString(250, u'v'));
        places = onePlace(previousFile);
    } else if (blockedBy == QLatin1String("nowhere")) {
        places.saveTo.clear();
    }
    // The old file has to be written before the folder is made read-only, or it could not be
    // created.
    writeFile(previousFile, previous);
    if (blockedBy == QLatin1String("read-only") && !permissionsBind(root.path()))
        QSKIP("running with permissions that ignore a read-only folder");

    const RegistrySave saved = saveRegistryFile(places, {classic()});
    // Given back before the checks, because a failed one returns at once and the temporary folder
    // could not then be emptied. On the other rows this changes nothing that matters.
    QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QVERIFY(saved.failure.has_value());
    QVERIFY2(saved.failure->contains(reason), qPrintable(*saved.failure));
    QCOMPARE(readFile(previousFile), previous);
    // The one entry is the old file, or the folder that holds it: a failed save leaves no
    // temporary file, no renamed entry and no new folder.
    QCOMPARE(folderEntries(root.path()).size(), 1);
}

// This main sets up a QCoreApplication, so the tests run without a display. The moc file is
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(RegistryFileTest)
#include "tst_registryfile.moc"
