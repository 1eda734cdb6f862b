// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The descriptor owner closes each descriptor once: when it goes, when it
// is given another, or when asked, and never the one it handed on. Each
// case owns the writing end of a pipe and watches the reading end, which
// reads the end of the stream once every writer is closed.
#include "common/filedescriptor.h"

#include <QTest>

#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace {

// A pipe whose writing end a FileDescriptor takes over; the reading end is
// the test's own.
struct WatchedPipe
{
    int readEnd = -1;
    int writeEnd = -1;

    WatchedPipe()
    {
        int ends[2];
        if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) == 0) {
            readEnd = ends[0];
            writeEnd = ends[1];
        }
    }
    ~WatchedPipe() { ::close(readEnd); }
    WatchedPipe(const WatchedPipe &) = delete;
    WatchedPipe &operator=(const WatchedPipe &) = delete;

    // True once the writing end is closed: a read gives the end of the
    // stream rather than "nothing yet".
    bool writerClosed() const
    {
        char byte = 0;
        return ::read(readEnd, &byte, 1) == 0;
    }

    // Whether a byte written through fd arrives here.
    bool carries(int fd) const
    {
        char byte = 'x';
        return ::write(fd, &byte, 1) == 1 && ::read(readEnd, &byte, 1) == 1 && byte == 'x';
    }
};

} // namespace

class FileDescriptorTest : public QObject
{
    Q_OBJECT

private slots:
    void closesWhatItOwnsWhenItGoes();
    void aMoveHandsTheDescriptorOnOpen();
    void aMoveIntoAnOwnerClosesWhatItHeld();
    void closeClosesOnceAndSaysSo();
    void aFailedOpenOwnsNothing();
};

void FileDescriptorTest::closesWhatItOwnsWhenItGoes()
{
    const WatchedPipe pipe;
    QVERIFY(pipe.readEnd >= 0);
    {
        const FileDescriptor owner(pipe.writeEnd);
        QVERIFY(owner.isOpen());
        QVERIFY(pipe.carries(owner.get()));
        QVERIFY(!pipe.writerClosed());
    }
    QVERIFY(pipe.writerClosed());
}

void FileDescriptorTest::aMoveHandsTheDescriptorOnOpen()
{
    const WatchedPipe pipe;
    FileDescriptor first(pipe.writeEnd);
    {
        const FileDescriptor second(std::move(first));
        QVERIFY(!first.isOpen());
        QCOMPARE(second.get(), pipe.writeEnd);
        QVERIFY(pipe.carries(second.get()));
        QVERIFY(!pipe.writerClosed());
    }
    QVERIFY(pipe.writerClosed());
}

void FileDescriptorTest::aMoveIntoAnOwnerClosesWhatItHeld()
{
    const WatchedPipe held;
    const WatchedPipe given;
    FileDescriptor owner(held.writeEnd);
    FileDescriptor giver(given.writeEnd);
    owner = std::move(giver);
    QVERIFY(held.writerClosed());
    QVERIFY(!giver.isOpen());
    QVERIFY(given.carries(owner.get()));
    QVERIFY(!given.writerClosed());
}

void FileDescriptorTest::closeClosesOnceAndSaysSo()
{
    const WatchedPipe pipe;
    FileDescriptor owner(pipe.writeEnd);
    QVERIFY(owner.close());
    QVERIFY(!owner.isOpen());
    QVERIFY(pipe.writerClosed());
    QVERIFY(!owner.close());
}

void FileDescriptorTest::aFailedOpenOwnsNothing()
{
    FileDescriptor owner(::open("/nonexistent-folder/nothing", O_RDONLY | O_CLOEXEC));
    QVERIFY(!owner.isOpen());
    QVERIFY(!owner.close());
}

QTEST_GUILESS_MAIN(FileDescriptorTest)
#include "tst_filedescriptor.moc"
