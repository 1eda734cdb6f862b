// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Replacing a file whole: the permissions it gives, the folders it never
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

// Each case runs writeFileAtomically on a.csv inside a temporary folder of its own and then
// inspects what lies on disk: the mode, the content and the names in the folder. The mode cases
// come from a table and set the file's earlier mode and the umask before the save. The others
// first put something in the way, such as a missing folder, a locked leftover, a directory or a
// link, and check that the save deals with it and touches nothing else.
class AtomicFileTest : public QObject
{
    Q_OBJECT

private slots:
    void givesTheModeMeant_data();
    void givesTheModeMeant();
    void makesNoMissingFolder();
    void removesOnlyTemporariesNoSaveHolds();
    void savesPastEntriesAtTemporaryNames_data();
    void savesPastEntriesAtTemporaryNames();
};

namespace {

// lstat judges the entry itself, so a symbolic link would not be mistaken for its target. The mask
// 07777 drops the file type and keeps the permission, set-ID and sticky bits, which lets the
// set-user-ID row see a bit that survived. A missing file gives 0; no row expects 0, so that
// cannot pass for a right mode.
mode_t modeOf(const QString &path)
{
    struct stat entry;
    return ::lstat(QFile::encodeName(path).constData(), &entry) == 0 ? entry.st_mode & 07777 : 0;
}

} // namespace

// A previous mode of -1 stands for no file before the save.
void AtomicFileTest::givesTheModeMeant_data()
{
    QTest::addColumn<SavedFileMode>("mode");
    QTest::addColumn<int>("previous");
    QTest::addColumn<int>("umask");
    QTest::addColumn<int>("saved");

    // A new file gets 0666 less the umask: 0666 without 022 is 0644, and without 077 in the next
    // row it is 0600.
    QTest::newRow("kept: new file") << SavedFileMode::KeepUsable << -1 << 022 << 0644;
    QTest::newRow("kept: new file, other umask") << SavedFileMode::KeepUsable << -1 << 077 << 0600;
    QTest::newRow("kept: the owner's and the group's") << SavedFileMode::KeepUsable << 0640 << 022 << 0640;
    // With a umask of 0 a new file would get 0666, so 0600 here can only come from the file that
    // was replaced.
    QTest::newRow("kept: for the owner alone") << SavedFileMode::KeepUsable << 0600 << 0 << 0600;
    // The set-user-ID bit goes while the plain permissions stay; 0755 is also not the 0644 a new
    // file would get under this umask.
    QTest::newRow("kept without set-user-ID") << SavedFileMode::KeepUsable << 04755 << 022 << 0755;
    // In this row and the next two the owner lacks read, write or both, so the old mode is not
    // kept and the new file's rule applies. For 0266 the owner's digit is 2, write only, and 0666
    // less 027 gives 0640.
    QTest::newRow("kept: unreadable to all, a new file's") << SavedFileMode::KeepUsable << 0 << 022 << 0644;
    QTest::newRow("kept: read-only, a new file's") << SavedFileMode::KeepUsable << 0444 << 022 << 0644;
    QTest::newRow("kept: write-only, a new file's") << SavedFileMode::KeepUsable << 0266 << 027 << 0640;
    QTest::newRow("owner only: new file") << SavedFileMode::OwnerOnly << -1 << 0 << 0600;
    // A umask of 0277 takes the owner's write bit as well: a file merely created with 0600 would
    // end as 0400. The expected 0600 therefore needs the mode to be set apart from creation.
    QTest::newRow("owner only: new file, tight umask") << SavedFileMode::OwnerOnly << -1 << 0277 << 0600;
    QTest::newRow("owner only: over anyone's") << SavedFileMode::OwnerOnly << 0666 << 022 << 0600;
    QTest::newRow("owner only: over unreadable") << SavedFileMode::OwnerOnly << 0 << 022 << 0600;
}

void AtomicFileTest::givesTheModeMeant()
{
    QFETCH(SavedFileMode, mode);
    QFETCH(int, previous);
    QFETCH(int, umask);
    QFETCH(int, saved);
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("a.csv"));
    // chmod ignores the umask, so the old file has exactly the row's mode, special bits included.
    if (previous >= 0) {
        testkit::writeFile(path, "old");
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(previous)), 0);
    }
    // The umask belongs to the whole process. It is changed for the save alone and put back before
    // the first check, because a failing QCOMPARE returns at once and would leave the row's mask
    // to the cases after it.
    const mode_t mask = ::umask(mode_t(umask));
    const std::optional<QString> failure = writeFileAtomically(path, "new", mode);
    ::umask(mask);
    QCOMPARE(failure, std::nullopt);
    QCOMPARE(modeOf(path), mode_t(saved));
    // The target is the only entry, so the save has left no temporary file behind.
    QCOMPARE(testkit::folderEntries(root.path()), QStringList{QStringLiteral("a.csv")});
    // This overwrites the mode under test, so it has to stay after the comparison with modeOf.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0600) == 0);
    QCOMPARE(testkit::readFile(path), QByteArray("new"));
}

void AtomicFileTest::makesNoMissingFolder()
{
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("gone/a.csv"));
    // The failure is the system's own text for ENOENT, and the empty folder listing below shows
    // that neither "gone" nor a temporary file was created.
    QCOMPARE(writeFileAtomically(path, "new", SavedFileMode::KeepUsable), qt_error_string(ENOENT));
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
    // Two near misses: the name above has the full pattern but belongs to b.csv, and this one has
    // three characters after the dash where the temporaries have six. Neither may be removed by a
    // save of a.csv.
    const QString unlikeATemporary = path + QStringLiteral(".saving-DDD");
    for (const QString &file : {abandoned, held, otherFile, unlikeATemporary})
        testkit::writeFile(file, "half");
    // flock ties a lock to the open file description, so a save that opens the file for itself
    // meets this lock even within the same process. A read-only descriptor is enough for an
    // exclusive lock, and it must stay open until the save has returned.
    const int holder = ::open(QFile::encodeName(held).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(holder >= 0);
    QCOMPARE(::flock(holder, LOCK_EX), 0);

    QCOMPARE(writeFileAtomically(path, "new", SavedFileMode::KeepUsable), std::nullopt);
    ::close(holder);
    // Of the four prepared files only the AAAAAA one is gone, and a.csv is new. Closing the holder
    // beforehand changes nothing here, as the save has already made its choice.
    QCOMPARE(testkit::folderEntries(root.path()),
             (QStringList{QStringLiteral("a.csv"), QStringLiteral("a.csv.saving-BBBBBB"),
                          QStringLiteral("a.csv.saving-DDD"), QStringLiteral("b.csv.saving-CCCCCC")}));
}

void AtomicFileTest::savesPastEntriesAtTemporaryNames_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder at the old fixed name") << QStringLiteral("folder .saving");
    QTest::newRow("folder at a temporary name") << QStringLiteral("folder .saving-XXXXXX");
    // The link leads to a regular file, so a check that followed links would wrongly take it for a
    // leftover.
    QTest::newRow("link at a temporary name") << QStringLiteral("link .saving-XXXXXX");
}

// What is not a regular file is no leftover of a save: it stays, and the save
// goes past it.
void AtomicFileTest::savesPastEntriesAtTemporaryNames()
{
    QFETCH(QString, kind);
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("a.csv"));
    // Everything after the first blank is the suffix: "folder .saving-XXXXXX" gives
    // a.csv.saving-XXXXXX, while the first word picks a directory or a link below.
    const QString entry = path + kind.section(QLatin1Char(' '), 1);
    const QString outside = root.filePath(QStringLiteral("outside"));
    testkit::writeFile(outside, "outside");
    if (kind.startsWith(QStringLiteral("folder")))
        QVERIFY(QDir().mkdir(entry));
    else
        QVERIFY(QFile::link(outside, entry));

    QCOMPARE(writeFileAtomically(path, "new", SavedFileMode::KeepUsable), std::nullopt);
    QCOMPARE(testkit::readFile(path), QByteArray("new"));
    // exists() follows links and is false for one whose target is gone; the second test still
    // counts such a link as present.
    QVERIFY(QFileInfo::exists(entry) || QFileInfo(entry).isSymLink());
    // Unchanged content shows that the save did not write through the link into the file it points
    // to.
    QCOMPARE(testkit::readFile(outside), QByteArray("outside"));
}

QTEST_GUILESS_MAIN(AtomicFileTest)
#include "tst_atomicfile.moc"
