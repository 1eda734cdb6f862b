// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The reader of small files that others may have put in their place: what
// each kind of entry at the name, or at its folder's, gives.
#include "common/regularfile.h"
#include "tests/support/files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Makes one kind of entry at a path, reads it with readRegularFile and compares the outcome as a
// short text. makeEntry builds the entry under a temporary folder, and described turns each result
// of the reader into words a table can hold. Most kinds are tried with links at the folder both
// followed and refused. A last test reads a file of the kernel whose stated size is zero. The
// limit of 16 bytes applies to the table's readings and must match the length of Good.
constexpr qint64 Limit = 16;
// Exactly 16 bytes, so it just fits the limit; one more byte is the smallest file that is too
// large.
const QByteArray Good = "0123456789abcdef"_ba;

// Most kinds describe what lies at the file's own name; MissingFolder and FolderIsLink describe
// the folder that should hold it.
enum class Entry {
    Missing,
    MissingFolder,
    Empty,
    AtTheLimit,
    OneBeyondTheLimit,
    SparseHugeFile,
    Fifo,
    Folder,
    LinkToGoodFile,
    LinkToDevice,
    DanglingLink,
    FolderIsLink,
    Unreadable,
};

// Makes the entry at root/folder/file and returns that path.
QString makeEntry(Entry kind, const QString &root)
{
    const QString folder = root + u"/folder"_s;
    const QString path = folder + u"/file"_s;
    const QByteArray name = QFile::encodeName(path);
    // Returns before the folder is made, since its absence is the case to test.
    if (kind == Entry::MissingFolder)
        return path;
    // Also comes before mkpath, which would put a real folder where the link must go. The target
    // is relative and is resolved from root, where the link lies, so root/folder/file leads to
    // root/elsewhere/file.
    if (kind == Entry::FolderIsLink) {
        testkit::writeFile(root + u"/elsewhere/file"_s, Good);
        if (::symlink("elsewhere", QFile::encodeName(folder).constData()) != 0)
            qFatal("no link");
        return path;
    }
    if (!QDir().mkpath(folder))
        qFatal("no folder");
    switch (kind) {
    case Entry::Missing:
        break;
    case Entry::Empty:
        testkit::writeFile(path, {});
        break;
    case Entry::AtTheLimit:
        testkit::writeFile(path, Good);
        break;
    case Entry::OneBeyondTheLimit:
        testkit::writeFile(path, Good + 'g');
        break;
    case Entry::SparseHugeFile: {
        // ftruncate sets the size to 4 GiB without writing data, so the file takes hardly any
        // space where sparse files are supported. The cast comes before the shift because 4 << 30
        // is 2^32, too large for a 32-bit int.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT, 0644);
        if (fd < 0 || ::ftruncate(fd, qint64(4) << 30) != 0)
            qFatal("no sparse file");
        ::close(fd);
        break;
    }
    case Entry::Fifo:
        // Nothing ever writes to this pipe. A plain blocking open for reading would wait for a
        // writer, and the test would hang instead of failing.
        if (::mkfifo(name.constData(), 0600) != 0)
            qFatal("no fifo");
        break;
    case Entry::Folder:
        QDir().mkpath(path);
        break;
    case Entry::LinkToGoodFile:
        testkit::writeFile(folder + u"/good"_s, Good);
        // The relative target is looked up beside the link, in the same folder. The file it leads
        // to is good, so a refusal can only be due to the link.
        if (::symlink("good", name.constData()) != 0)
            qFatal("no link");
        break;
    case Entry::LinkToDevice:
        // /dev/zero gives bytes without end, so a reader that followed the link and read to the
        // end would not return.
        if (::symlink("/dev/zero", name.constData()) != 0)
            qFatal("no link");
        break;
    case Entry::DanglingLink:
        // symlink does not check its target, so this succeeds. The row expects "a link" and not
        // "nothing there".
        if (::symlink("nowhere", name.constData()) != 0)
            qFatal("no link");
        break;
    case Entry::Unreadable:
        // The table expects EACCES for this kind, so the empty last argument has to leave the file
        // without read permission.
        testkit::writeFile(path, Good, {});
        break;
    // Both have returned above. They are named, with no default, so that the compiler can warn
    // when a new kind is not handled.
    case Entry::MissingFolder:
    case Entry::FolderIsLink:
        break;
    }
    return path;
}

// What a reading gives, in a form a table can hold.
QString described(const RegularFileReading &reading)
{
    if (std::holds_alternative<NoFile>(reading))
        return u"nothing there"_s;
    // An empty file gives "bytes " with nothing after it, which keeps it apart from "nothing
    // there". Latin-1 turns each byte into one character, so no byte is lost in the comparison.
    if (const auto *bytes = std::get_if<QByteArray>(&reading))
        return u"bytes "_s + QString::fromLatin1(*bytes);
    const FileRefusal &refusal = std::get<FileRefusal>(reading);
    switch (refusal.reason) {
    case FileRefusal::Reason::Link:
        return u"a link"_s;
    case FileRefusal::Reason::NotRegular:
        // The type comes from the mode in the refusal, so the rows also check that the mode was
        // filled in.
        return S_ISDIR(refusal.mode) ? u"not regular: folder"_s
               : S_ISFIFO(refusal.mode) ? u"not regular: fifo"_s
                                        : u"not regular: other"_s;
    case FileRefusal::Reason::TooLarge:
        return u"too large"_s;
    case FileRefusal::Reason::Unreadable:
        // EACCES is given by name, as its number may differ between systems; another error shows
        // its number, which then appears in the failed comparison.
        return u"unreadable: %1"_s.arg(refusal.error == EACCES ? u"EACCES"_s : QString::number(refusal.error));
    }
    return {};
}

} // namespace

class RegularFileTest : public QObject
{
    Q_OBJECT

private slots:
    void eachEntryGives_data();
    void eachEntryGives();
    void sizeUnderstatedByTheFileIsReadOneByteBeyond();
};

void RegularFileTest::eachEntryGives_data()
{
    QTest::addColumn<Entry>("kind");
    QTest::addColumn<FolderLink>("folderLink");
    QTest::addColumn<QString>("gives");
    const QString good = u"bytes "_s + QString::fromLatin1(Good);
    for (const FolderLink link : {FolderLink::Followed, FolderLink::Refused}) {
        const char *const how = link == FolderLink::Followed ? "folder link followed: " : "folder link refused: ";
        // Returns a QByteArray that lives until the end of the statement using it, long enough for
        // newRow to copy the name. The prefix keeps the names of the two rounds apart.
        const auto row = [how](const char *name) { return QByteArray(how) + name; };
        QTest::newRow(row("missing").constData()) << Entry::Missing << link << u"nothing there"_s;
        QTest::newRow(row("missing folder").constData()) << Entry::MissingFolder << link << u"nothing there"_s;
        QTest::newRow(row("empty").constData()) << Entry::Empty << link << u"bytes "_s;
        QTest::newRow(row("at the limit").constData()) << Entry::AtTheLimit << link << good;
        QTest::newRow(row("one byte beyond the limit").constData()) << Entry::OneBeyondTheLimit << link << u"too large"_s;
        QTest::newRow(row("huge sparse file").constData()) << Entry::SparseHugeFile << link << u"too large"_s;
        QTest::newRow(row("named pipe").constData()) << Entry::Fifo << link << u"not regular: fifo"_s;
        QTest::newRow(row("folder").constData()) << Entry::Folder << link << u"not regular: folder"_s;
        QTest::newRow(row("link to a good file").constData()) << Entry::LinkToGoodFile << link << u"a link"_s;
        QTest::newRow(row("link to a device").constData()) << Entry::LinkToDevice << link << u"a link"_s;
        QTest::newRow(row("link that leads nowhere").constData()) << Entry::DanglingLink << link << u"a link"_s;
        // Root may read files whatever their permission bits say, so the reading would succeed and
        // the row would fail.
        if (::geteuid() != 0)
            QTest::newRow(row("no permission").constData()) << Entry::Unreadable << link << u"unreadable: EACCES"_s;
    }
    // These stand outside the loop because this is the one kind whose outcome depends on how a
    // link at the folder is treated.
    QTest::newRow("folder is a link, followed") << Entry::FolderIsLink << FolderLink::Followed << good;
    QTest::newRow("folder is a link, refused") << Entry::FolderIsLink << FolderLink::Refused << u"a link"_s;
}

void RegularFileTest::eachEntryGives()
{
    QFETCH(Entry, kind);
    QFETCH(FolderLink, folderLink);
    QFETCH(QString, gives);
    // A new folder for each row, removed at the end of the test, so that mkfifo and symlink do not
    // fail on an entry left by an earlier row.
    QTemporaryDir root;
    const QString path = makeEntry(kind, root.path());
    QCOMPARE(described(readRegularFile(path, Limit, folderLink)), gives);
}

// The kernel's files give no size, and a file may grow after its size was
// taken: the reader stops one byte beyond the limit, and takes the whole
// file within it.
void RegularFileTest::sizeUnderstatedByTheFileIsReadOneByteBeyond()
{
    const QString status = u"/proc/self/status"_s;
    struct stat entry;
    // Without such a file there is nothing to test, so the test is skipped rather than failed, for
    // instance on a system without /proc.
    if (::stat(QFile::encodeName(status).constData(), &entry) != 0 || entry.st_size != 0)
        QSKIP("no kernel file of unstated size here");
    // The stated size of 0 is within the limit, so only reading on to a 17th byte can show that
    // the file is too large.
    QCOMPARE(described(readRegularFile(status, Limit, FolderLink::Followed)), u"too large"_s);
    // With 1 MiB allowed the content fits. A reader that took the stated size at its word would
    // return no bytes, and the check for "Name:", which starts this file on Linux, would fail.
    const RegularFileReading whole = readRegularFile(status, 1 << 20, FolderLink::Followed);
    QVERIFY(std::holds_alternative<QByteArray>(whole));
    QVERIFY(std::get<QByteArray>(whole).startsWith("Name:"));
}

QTEST_APPLESS_MAIN(RegularFileTest)
#include "tst_regularfile.moc"
