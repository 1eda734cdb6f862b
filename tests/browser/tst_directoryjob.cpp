// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The directory job and the binding beneath it, without a window: the real
// library against the master emulator, and a silent server that keeps a
// call out while it is cancelled.
#include "browser/directoryjob.h"
#include "browser/fieldtext.h"
#include "tests/support/testkit.h"

#include <QSignalSpy>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

using namespace testkit;
using namespace Qt::StringLiterals;

// Runs a DirectoryJob against servers on this machine and reads its answers from the signals it
// emits. The emulator is started once, with the servers Alpha and Bravo, and the tests share it,
// while each makes a job of its own. A spy is attached before the question goes out, then waited
// on, because the answer is delivered through the event loop. The cancel test swaps the first
// question's target for a socket that stays silent, which keeps that call busy.
class DirectoryJobTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void answersTheMastersBySignal();
    void keepsTheBytesTheLibraryDoesNotWrite();
    void asksOneServerForItsVersion();
    void cancelDropsTheAnswerAndTakesTheNextQuestion();

private:
    MasterEmulator emulator;
};

namespace {

// An upper bound only: the spies and poll return as soon as something arrives, so a passing run
// does not wait this long.
constexpr int AnswerTimeoutMs = 10000;

HostPort masterOf(const MasterEmulator &emulator)
{
    return {.host = emulator.host(), .port = 28910};
}

// Splits the join target at its last colon, so that "a.example:28000" would give the host
// "a.example" and the port 28000.
HostPort serverOf(const MasterEmulator &emulator, const QString &name)
{
    const QString target = emulator.joinTarget(name);
    const qsizetype colon = target.lastIndexOf(u':');
    return {.host = target.left(colon), .port = static_cast<std::uint16_t>(target.sliced(colon + 1).toUInt())};
}

// A result above zero counts the filled records; a negative one, a failure, skips the loop and
// gives an empty list. Sorting frees the comparison from the order of the records.
QStringList namesIn(const DirectoryAnswer &answer)
{
    QStringList names;
    for (int i = 0; i < answer.result; ++i)
        names << fieldText(answer.records[i].Name);
    names.sort();
    return names;
}

// A UDP socket on 127.0.0.1 that takes datagrams and never answers.
class SilentServer
{
public:
    SilentServer()
        : fd(::socket(AF_INET, SOCK_DGRAM, 0))
    {
        // The port is left zero, so the kernel picks a free one, and getsockname has to read it
        // back after the bind. If a step fails, boundPort stays 0, which the test checks for.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), size) == 0
            && ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &size) == 0)
            boundPort = ntohs(address.sin_port);
    }
    ~SilentServer()
    {
        if (fd >= 0)
            ::close(fd);
    }
    // A copy would close the same descriptor a second time.
    SilentServer(const SilentServer &) = delete;
    SilentServer &operator=(const SilentServer &) = delete;

    std::uint16_t port() const { return boundPort; }
    // Leaves the datagram unread in the socket. A timeout or an error gives false.
    bool awaitDatagram() const
    {
        pollfd readable{.fd = fd, .events = POLLIN, .revents = 0};
        return ::poll(&readable, 1, AnswerTimeoutMs) == 1;
    }

private:
    int fd;
    std::uint16_t boundPort = 0;
};

} // namespace

void DirectoryJobTest::initTestCase()
{
    // A failure here makes Qt Test skip the test functions, which all need the emulator.
    QVERIFY2(emulator.start({{u"Alpha"_s, u"3.17.33"_s}, {u"Bravo"_s, u"9.9.9"_s}}), qPrintable(emulator.failure()));
}

void DirectoryJobTest::answersTheMastersBySignal()
{
    DirectoryJob job;
    QSignalSpy answered(&job, &DirectoryJob::listAnswered);
    job.askDirectory({.masters = {masterOf(emulator), {.host = SilentMasterHost, .port = 28910}}}, {});
    // The answer cannot have been delivered yet, since the event loop first runs in the wait
    // below.
    QVERIFY(job.isAsking());
    QVERIFY(answered.wait(AnswerTimeoutMs));
    QVERIFY(!job.isAsking());
    const auto answer = answered.first().first().value<DirectoryAnswer>();
    QCOMPARE(answer.result, 2);
    QCOMPARE(namesIn(answer), (QStringList{u"Alpha"_s, u"Bravo"_s}));
    QCOMPARE(answer.masters.size(), 2);
    QCOMPARE(answer.masters[0].master, emulator.host() + u":28910"_s);
    QCOMPARE(answer.masters[0].failure, std::nullopt);
    QCOMPARE(answer.masters[1].master, SilentMasterHost + u":28910"_s);
    QVERIFY(answer.masters[1].failure);
    QCOMPARE(answer.details.size(), 2);
    QVERIFY(answer.asksServers);
}

void DirectoryJobTest::keepsTheBytesTheLibraryDoesNotWrite()
{
    ServerRecords records;
    // A known filler in all the records, so that a byte cleared or overwritten along the way shows
    // up.
    std::memset(records.data(), 'x', sizeof records);
    DirectoryJob job;
    QSignalSpy answered(&job, &DirectoryJob::listAnswered);
    job.askDirectory({.masters = {masterOf(emulator)}}, records);
    QVERIFY(answered.wait(AnswerTimeoutMs));
    const auto answer = answered.first().first().value<DirectoryAnswer>();
    QCOMPARE(answer.result, 2);
    // Two servers answer, so the records from index 2 on must come back exactly as they went in.
    for (int i = 2; i < ServerRecordCount; ++i)
        QVERIFY(std::memcmp(&answer.records[i], &records[i], sizeof(ServerEntry)) == 0);
    const ServerEntry &first = answer.records[0];
    const auto nameEnd = std::find(std::begin(first.Name), std::end(first.Name), '\0');
    // Without a terminator, or with one in the last byte, there is no following byte to read. For
    // a five-letter name the terminator is at index 5 and index 6 must still hold the filler.
    QVERIFY(nameEnd + 1 < std::end(first.Name));
    QCOMPARE(*(nameEnd + 1), 'x');
}

void DirectoryJobTest::asksOneServerForItsVersion()
{
    DirectoryJob job;
    QSignalSpy answered(&job, &DirectoryJob::serverAnswered);
    const HostPort bravo = serverOf(emulator, u"Bravo"_s);
    job.askServer(bravo);
    QVERIFY(answered.wait(AnswerTimeoutMs));
    const auto answer = answered.first().first().value<ServerAnswer>();
    QCOMPARE(answer.server, bravo);
    QCOMPARE(answer.version, u"9.9.9"_s);
}

void DirectoryJobTest::cancelDropsTheAnswerAndTakesTheNextQuestion()
{
    // Bound, so that the library's getinfos find a socket that never answers.
    const SilentServer silent;
    QVERIFY(silent.port() != 0);
    DirectoryJob job;
    QSignalSpy listed(&job, &DirectoryJob::listAnswered);
    // Attached before the first question, so an answer from the cancelled call would be counted
    // too.
    QSignalSpy versions(&job, &DirectoryJob::serverAnswered);
    job.askServer({.host = u"127.0.0.1"_s, .port = silent.port()});
    // The datagram proves that the call is under way; cancelling sooner might only stop a question
    // that had not begun.
    QVERIFY(silent.awaitDatagram());
    job.cancel();
    QVERIFY(!job.isAsking());

    job.askDirectory({.masters = {masterOf(emulator)}}, {});
    QVERIFY(listed.wait(AnswerTimeoutMs));
    QCOMPARE(listed.first().first().value<DirectoryAnswer>().result, 2);
    // The cancelled call runs to its end on its worker; its answer is not
    // told, also not to a question asked after it.
    job.askServer(serverOf(emulator, u"Alpha"_s));
    QVERIFY(versions.wait(AnswerTimeoutMs));
    // A late answer about the silent server would make this two, or come first and fail the
    // version below.
    QCOMPARE(versions.size(), 1);
    QCOMPARE(versions.first().first().value<ServerAnswer>().version, u"3.17.33"_s);
}

QTEST_GUILESS_MAIN(DirectoryJobTest)
#include "tst_directoryjob.moc"
