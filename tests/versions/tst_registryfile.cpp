// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// versions.csv on disk: where it is read and saved, what its name may lead
// to, and how a save replaces it or fails.
#include "versions/registryfile.h"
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

VersionEntry classic()
{
    return defaultVersionEntries().at(0);
}

// What an entry of a folder is, without following it: enough to tell that
// an entry set aside is the very one that stood there before.
QString describeEntry(const QString &path)
{
    struct stat entry;
    if (::lstat(QFile::encodeName(path).constData(), &entry) != 0)
        return QStringLiteral("nothing");
    if (S_ISLNK(entry.st_mode)) {
        char target[4096];
        const ssize_t length = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
        return QStringLiteral("link to ") + QFile::decodeName(QByteArray(target, std::max<ssize_t>(length, 0)));
    }
    if (S_ISFIFO(entry.st_mode))
        return QStringLiteral("named pipe");
    if (S_ISDIR(entry.st_mode))
        return QStringLiteral("folder");
    if (S_ISREG(entry.st_mode))
        return QStringLiteral("file of %1 bytes").arg(entry.st_size);
    return QStringLiteral("other");
}

bool isRegularFile(const QString &path)
{
    struct stat entry;
    return ::lstat(QFile::encodeName(path).constData(), &entry) == 0 && S_ISREG(entry.st_mode);
}

bool makeLink(const QString &target, const QString &path)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) == 0;
}

bool makePipe(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

} // namespace

class RegistryFileTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void placesFollowTheReadingOrder_data();
    void placesFollowTheReadingOrder();
    void nameNotLeadingToARegularFileIsNotReadAndIsSetAside_data();
    void nameNotLeadingToARegularFileIsNotReadAndIsSetAside();
    void setAsideTakesTheFirstFreeName();
    void fileAtTheSizeLimitIsRead();
    void linkToARegularFileStaysALink();
    void saveReplacesWholeFileAndCreatesItsFolder();
    void failedSaveKeepsPreviousFile_data();
    void failedSaveKeepsPreviousFile();
};

void RegistryFileTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    if (!runWithoutRootPrivileges())
        qWarning("running as root: cases that need permissions to bind are skipped");
}

void RegistryFileTest::placesFollowTheReadingOrder_data()
{
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<bool>("perUserFile");
    QTest::addColumn<bool>("besideFile");
    QTest::addColumn<QString>("readFrom");
    QTest::addColumn<QString>("saveTo");

    const QString beside = QStringLiteral("beside");
    const QString perUser = QStringLiteral("per-user");
    QTest::newRow("writable folder") << "writable" << false << false << beside << beside;
    QTest::newRow("writable folder, per-user file") << "writable" << true << false << beside << beside;
    QTest::newRow("installed folder") << "installed" << false << false << perUser << perUser;
    QTest::newRow("installed folder, file beside") << "installed" << false << true << beside << perUser;
    QTest::newRow("installed folder, both files") << "installed" << true << true << perUser << perUser;
    QTest::newRow("installed folder named through a link")
        << "installed through a link" << false << false << perUser << perUser;
    QTest::newRow("read-only folder") << "read-only" << false << false << perUser << perUser;
    QTest::newRow("read-only folder, file beside") << "read-only" << false << true << beside << perUser;
    QTest::newRow("read-only folder, per-user file") << "read-only" << true << false << perUser << perUser;
    QTest::newRow("read-only folder, both files") << "read-only" << true << true << perUser << perUser;
    QTest::newRow("missing folder") << "missing" << false << false << perUser << perUser;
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
    const QString program = dir.filePath(QStringLiteral("program"));
    const QString config = dir.filePath(QStringLiteral("config"));
    const QMap<QString, QString> places{
        {QStringLiteral("beside"), program + QStringLiteral("/versions.csv")},
        {QStringLiteral("per-user"), config + QStringLiteral("/zarvo-launcher/versions.csv")},
    };
    if (programFolder != QLatin1String("missing"))
        QVERIFY(dir.mkdir(QStringLiteral("program")));
    if (besideFile)
        writeFile(places[QStringLiteral("beside")], "\"Beside\",\"1\",\"a\"\r\n");
    if (perUserFile) {
        QVERIFY(dir.mkpath(QStringLiteral("config/zarvo-launcher")));
        writeFile(places[QStringLiteral("per-user")], "\"Per-user\",\"1\",\"a\"\r\n");
    }
    QString installed = dir.filePath(QStringLiteral("usr/bin"));
    if (programFolder.startsWith(QLatin1String("installed")))
        installed = program;
    if (programFolder == QLatin1String("installed through a link")) {
        installed = dir.filePath(QStringLiteral("bin"));
        QVERIFY(makeLink(program, installed));
    }
    const bool readOnly = programFolder == QLatin1String("read-only");
    if (readOnly && !permissionsBind(program)) {
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QSKIP("running with permissions that ignore a read-only folder");
    }

    const RegistryPlaces chosen =
        chooseRegistryPlaces({.programDir = program, .installedBinDir = installed, .configDir = config});
    if (readOnly)
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(chosen, (RegistryPlaces{.readFrom = places[readFrom], .saveTo = places[saveTo]}));
}

void RegistryFileTest::nameNotLeadingToARegularFileIsNotReadAndIsSetAside_data()
{
    QTest::addColumn<QString>("entry");

    QTest::newRow("named pipe") << "named pipe";
    QTest::newRow("link to a named pipe") << "link to a named pipe";
    QTest::newRow("link to the null device") << "link to /dev/null";
    QTest::newRow("link to an endless device") << "link to /dev/zero";
    QTest::newRow("folder") << "folder";
    QTest::newRow("link that leads nowhere") << "link to nothing";
    QTest::newRow("link to itself") << "link to itself";
    QTest::newRow("file larger than the limit") << "file larger than the limit";
    QTest::newRow("file that cannot be read") << "file that cannot be read";
}

// Such an entry is never opened for reading, its target is never written,
// and the save renames the entry itself out of the way before it writes.
void RegistryFileTest::nameNotLeadingToARegularFileIsNotReadAndIsSetAside()
{
    QFETCH(QString, entry);

    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("versions.csv"));
    if (entry == QLatin1String("named pipe")) {
        QVERIFY(makePipe(path));
    } else if (entry == QLatin1String("link to a named pipe")) {
        QVERIFY(makePipe(root.filePath(QStringLiteral("pipe"))));
        QVERIFY(makeLink(QStringLiteral("pipe"), path));
    } else if (entry.startsWith(QLatin1String("link to /"))) {
        QVERIFY(makeLink(entry.sliced(8), path));
    } else if (entry == QLatin1String("folder")) {
        QVERIFY(QDir(root.path()).mkdir(QStringLiteral("versions.csv")));
    } else if (entry == QLatin1String("link to nothing")) {
        QVERIFY(makeLink(QStringLiteral("missing.csv"), path));
    } else if (entry == QLatin1String("link to itself")) {
        QVERIFY(makeLink(QStringLiteral("versions.csv"), path));
    } else if (entry == QLatin1String("file larger than the limit")) {
        writeFile(path, QByteArray(RegistryFileSizeLimit + 1, ','));
    } else {
        writeFile(path, fixture(QStringLiteral("one-row.csv")));
        QFile::setPermissions(path, QFileDevice::Permissions());
        QFile probe(path);
        if (probe.open(QIODevice::ReadOnly))
            QSKIP("running with permissions that ignore an unreadable file");
    }
    const QString before = describeEntry(path);

    QCOMPARE(loadRegistryFile(path), QList<VersionEntry>{});

    const QByteArray bytes = fixture(QStringLiteral("default-rows.csv"));
    const RegistrySave saved = saveRegistryFile(path, bytes);
    QCOMPARE(saved.failure, std::nullopt);
    const QString aside = path + QStringLiteral(".unread-1");
    QVERIFY(saved.setAside.has_value());
    QVERIFY2(saved.setAside->contains(aside), qPrintable(*saved.setAside));
    QCOMPARE(describeEntry(aside), before);
    QVERIFY(isRegularFile(path));
    QCOMPARE(readFile(path), bytes);
    QCOMPARE(describeEntry(QStringLiteral("/dev/null")), QStringLiteral("other"));
}

void RegistryFileTest::setAsideTakesTheFirstFreeName()
{
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("versions.csv"));
    QVERIFY(makePipe(path));
    writeFile(path + QStringLiteral(".unread-1"), "older");

    const RegistrySave saved = saveRegistryFile(path, fixture(QStringLiteral("one-row.csv")));
    QCOMPARE(saved.failure, std::nullopt);
    QCOMPARE(readFile(path + QStringLiteral(".unread-1")), QByteArray("older"));
    QCOMPARE(describeEntry(path + QStringLiteral(".unread-2")), QStringLiteral("named pipe"));
    QVERIFY(saved.setAside.has_value());
    QVERIFY(saved.setAside->contains(path + QStringLiteral(".unread-2")));
}

void RegistryFileTest::fileAtTheSizeLimitIsRead()
{
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("versions.csv"));
    // Commas alone: the most entries a file of that size can hold.
    writeFile(path, QByteArray(RegistryFileSizeLimit, ','));

    const QList<VersionEntry> entries = loadRegistryFile(path);
    QCOMPARE(entries.size(), (RegistryFileSizeLimit + 1 + 2) / 3);
    const RegistrySave saved = saveRegistryFile(path, writeVersionEntries(entries));
    QCOMPARE(saved.failure, std::nullopt);
    QCOMPARE(saved.setAside, std::nullopt);
    QCOMPARE(folderEntries(root.path()), QStringList{QStringLiteral("versions.csv")});
}

void RegistryFileTest::linkToARegularFileStaysALink()
{
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("versions.csv"));
    const QString target = root.filePath(QStringLiteral("shared.csv"));
    writeFile(target, fixture(QStringLiteral("one-row.csv")));
    QVERIFY(makeLink(QStringLiteral("shared.csv"), path));
    QCOMPARE(loadRegistryFile(path), QList{classic()});

    const QByteArray bytes = fixture(QStringLiteral("default-rows.csv"));
    const RegistrySave saved = saveRegistryFile(path, bytes);
    QCOMPARE(saved.failure, std::nullopt);
    QCOMPARE(saved.setAside, std::nullopt);
    QCOMPARE(describeEntry(path), QStringLiteral("link to shared.csv"));
    QCOMPARE(readFile(target), bytes);
    QCOMPARE(folderEntries(root.path()), (QStringList{QStringLiteral("shared.csv"), QStringLiteral("versions.csv")}));
}

void RegistryFileTest::saveReplacesWholeFileAndCreatesItsFolder()
{
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("config/zarvo-launcher/versions.csv"));
    RegistrySave saved = saveRegistryFile(path, fixture(QStringLiteral("default-rows.csv")));
    QCOMPARE(saved.failure, std::nullopt);
    QCOMPARE(readFile(path), fixture(QStringLiteral("default-rows.csv")));

    // A shorter file leaves nothing of the longer one, and the file keeps
    // the permissions it was given.
    const QByteArray name = QFile::encodeName(path);
    QCOMPARE(::chmod(name.constData(), 0640), 0);
    const QByteArray shorter = fixture(QStringLiteral("one-row.csv"));
    saved = saveRegistryFile(path, shorter);
    QCOMPARE(saved.failure, std::nullopt);
    QCOMPARE(saved.setAside, std::nullopt);
    QCOMPARE(readFile(path), shorter);
    struct stat file;
    QCOMPARE(::stat(name.constData(), &file), 0);
    QCOMPARE(file.st_mode & 07777, mode_t(0640));
    QCOMPARE(loadRegistryFile(path), QList{classic()});
    QCOMPARE(folderEntries(QFileInfo(path).path()), QStringList{QStringLiteral("versions.csv")});
}

void RegistryFileTest::failedSaveKeepsPreviousFile_data()
{
    QTest::addColumn<QString>("blockedBy");
    QTest::addColumn<QString>("reason");

    QTest::newRow("folder is a regular file") << "file as folder" << "could not be created";
    // The save writes a temporary file beside the old one, named after it
    // with a suffix; a name at the length limit leaves no room for that.
    QTest::newRow("no room for the temporary file") << "long name" << qt_error_string(ENAMETOOLONG);
    QTest::newRow("read-only folder") << "read-only" << qt_error_string(EACCES);
}

void RegistryFileTest::failedSaveKeepsPreviousFile()
{
    QFETCH(QString, blockedBy);
    QFETCH(QString, reason);

    QTemporaryDir root;
    const QByteArray previous = fixture(QStringLiteral("default-rows.csv"));
    QString registry;
    QString previousFile;
    if (blockedBy == QLatin1String("file as folder")) {
        previousFile = root.filePath(QStringLiteral("zarvo-launcher"));
        registry = previousFile + QStringLiteral("/versions.csv");
    } else if (blockedBy == QLatin1String("long name")) {
        previousFile = root.filePath(QString(250, u'v'));
        registry = previousFile;
    } else {
        previousFile = root.filePath(QStringLiteral("versions.csv"));
        registry = previousFile;
    }
    writeFile(previousFile, previous);
    if (blockedBy == QLatin1String("read-only") && !permissionsBind(root.path()))
        QSKIP("running with permissions that ignore a read-only folder");

    const RegistrySave saved = saveRegistryFile(registry, QByteArray("\"x\",\"y\",\"z\"\r\n"));
    QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QVERIFY(saved.failure.has_value());
    QVERIFY2(saved.failure->contains(reason), qPrintable(*saved.failure));
    QCOMPARE(readFile(previousFile), previous);
    QCOMPARE(folderEntries(root.path()).size(), 1);
}

QTEST_GUILESS_MAIN(RegistryFileTest)
#include "tst_registryfile.moc"
