// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Replacing a file whole: the permissions it keeps, the folders it never
// makes, and which temporary files of other saves it removes.
#include "common/atomicfile.h"

#include "tests/support/files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// Drives writeFileAtomically on real files in a QTemporaryDir that each test makes anew, so no
// test sees the files of another. A test sets the scene, saves once to a.csv, and then checks both
// the result, where std::nullopt means success and a text tells the failure, and what is left on
// disk. modeOf reads permissions back, while the testkit helpers read contents and list the
// folder.
class AtomicFileTest : public QObject
{
    Q_OBJECT

private slots:
    void writesNewFileWithTheModeOfANewFile();
    void keepsTheModeOfTheReplacedFile();
    void makesNoMissingFolder();
    void removesOnlyTemporariesNoSaveHolds();
    void savesPastEntriesAtTemporaryNames_data();
    void savesPastEntriesAtTemporaryNames();
};

namespace {

// lstat looks at a link itself, not at its target. The mask drops the file type and keeps the
// permission, set-id and sticky bits. A path that cannot be read gives 0, which equals neither
// mode expected below.
mode_t modeOf(const QString &path)
{
    struct stat entry;
    return ::lstat(QFile::encodeName(path).constData(), &entry) == 0 ? entry.st_mode & 07777 : 0;
}

} // namespace

void AtomicFileTest::writesNewFileWithTheModeOfANewFile()
{
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("a.csv"));
    // The umask belongs to the process, so it is pinned while the save runs: 0666 less 022 is
    // 0644, whatever mask the test was started under.
    const mode_t mask = ::umask(022);
    QCOMPARE(writeFileAtomically(path, "new"), std::nullopt);
    ::umask(mask);
    QCOMPARE(testkit::readFile(path), QByteArray("new"));
    QCOMPARE(modeOf(path), mode_t(0644));
    QCOMPARE(testkit::folderEntries(root.path()), QStringList{QStringLiteral("a.csv")});
}

void AtomicFileTest::keepsTheModeOfTheReplacedFile()
{
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("a.csv"));
    testkit::writeFile(path, "old");
    ::chmod(QFile::encodeName(path).constData(), 0640);
    QCOMPARE(writeFileAtomically(path, "new"), std::nullopt);
    QCOMPARE(testkit::readFile(path), QByteArray("new"));
    QCOMPARE(modeOf(path), mode_t(0640));
}

void AtomicFileTest::makesNoMissingFolder()
{
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("gone/a.csv"));
    QCOMPARE(writeFileAtomically(path, "new"), qt_error_string(ENOENT));
    // An empty listing shows that neither the folder nor a stray temporary was made.
    QCOMPARE(testkit::folderEntries(root.path()), QStringList());
}

// A leftover whose lock can be taken belongs to a save that ended; one whose
// lock is held here stands for a save still writing.
void AtomicFileTest::removesOnlyTemporariesNoSaveHolds()
{
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("a.csv"));
    const QString abandoned = path + QStringLiteral(".saving-AAAAAA");
    const QString held = path + QStringLiteral(".saving-BBBBBB");
    const QString otherFile = root.filePath(QStringLiteral("b.csv.saving-CCCCCC"));
    const QString unlikeATemporary = path + QStringLiteral(".saving-DDD");
    for (const QString &file : {abandoned, held, otherFile, unlikeATemporary})
        testkit::writeFile(file, "half");
    // A flock lock belongs to the open file description, so this one keeps out a second open of
    // the same file even within one process. The descriptor must stay open until the save has
    // returned.
    const int holder = ::open(QFile::encodeName(held).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(holder >= 0);
    QCOMPARE(::flock(holder, LOCK_EX), 0);

    QCOMPARE(writeFileAtomically(path, "new"), std::nullopt);
    ::close(holder);
    QCOMPARE(testkit::folderEntries(root.path()),
             (QStringList{QStringLiteral("a.csv"), QStringLiteral("a.csv.saving-BBBBBB"),
                          QStringLiteral("a.csv.saving-DDD"), QStringLiteral("b.csv.saving-CCCCCC")}));
}

void AtomicFileTest::savesPastEntriesAtTemporaryNames_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder at the old fixed name") << QStringLiteral("folder .saving");
    QTest::newRow("folder at a temporary name") << QStringLiteral("folder .saving-XXXXXX");
    QTest::newRow("link at a temporary name") << QStringLiteral("link .saving-XXXXXX");
}

// What is not a regular file is no leftover of a save: it stays, and the save
// goes past it.
void AtomicFileTest::savesPastEntriesAtTemporaryNames()
{
    QFETCH(QString, kind);
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("a.csv"));
    // The text after the first blank is the suffix: "link .saving-XXXXXX" puts a link at
    // a.csv.saving-XXXXXX.
    const QString entry = path + kind.section(QLatin1Char(' '), 1);
    const QString outside = root.filePath(QStringLiteral("outside"));
    testkit::writeFile(outside, "outside");
    if (kind.startsWith(QStringLiteral("folder")))
        QVERIFY(QDir().mkdir(entry));
    else
        QVERIFY(QFile::link(outside, entry));

    QCOMPARE(writeFileAtomically(path, "new"), std::nullopt);
    QCOMPARE(testkit::readFile(path), QByteArray("new"));
    // exists() follows links, so isSymLink() lets a link count even if its target is gone.
    QVERIFY(QFileInfo::exists(entry) || QFileInfo(entry).isSymLink());
    // Writing through the link would have changed this file.
    QCOMPARE(testkit::readFile(outside), QByteArray("outside"));
}

QTEST_GUILESS_MAIN(AtomicFileTest)
#include "tst_atomicfile.moc"
