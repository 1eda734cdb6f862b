// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// One launcher per session, with real later starts of the built program: a
// later start hands its request to the running launcher, which shows it and
// comes to the front, and ends with status 0 without a window; a socket left
// by a killed launcher is taken over; launchers started together elect one;
// peers that are no later start are dropped unheard; and --help, --version
// and a refused command line never touch the channel.
#include "tests/support/windowkit.h"

#include "app/instancechannel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

using namespace testkit;

class SingleInstanceTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void laterStartHandsItsRequestOver_data();
    void laterStartHandsItsRequestOver();
    void laterStartsLinkShowsTheVersionTheServerRuns();
    void socketOfAKilledLauncherIsTakenOver();
    void launchersStartedTogetherElectOne();
    void peersThatAreNoLaterStartAreDropped();
    void peerOfAnotherUserIsDropped();
    void commandLineAnswersWithoutTheChannel_data();
    void commandLineAnswersWithoutTheChannel();

private:
    // The window of this test becomes the session's first launcher.
    [[nodiscard]] bool becomeFirst();
    // Starts a copy of the built launcher in a folder of its own, in this
    // test's session.
    void start(QProcess &launcher, const QStringList &arguments) const;
    QString socketPath() const { return runtime->filePath(QStringLiteral("zarvo-launcher.socket")); }

    std::unique_ptr<QTemporaryDir> runtime;
    std::unique_ptr<QTemporaryDir> programs;
    LauncherWindow window;
    std::unique_ptr<InstanceChannel> channel;
    QList<Handoff> heard;
};

namespace {

constexpr int ProcessTimeoutMs = 20000;

// A peer of the channel as this test plays it, never blocking the event
// loop that the window's side of the channel runs on.
class RawPeer
{
public:
    explicit RawPeer(const QString &path) : fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
        connected = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    }
    ~RawPeer() { ::close(fd); }
    RawPeer(const RawPeer &) = delete;
    RawPeer &operator=(const RawPeer &) = delete;

    bool say(const QByteArray &bytes, bool finished = true)
    {
        const bool sent = ::send(fd, bytes.constData(), std::size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
        if (finished)
            ::shutdown(fd, SHUT_WR);
        return sent;
    }

    // Reads what has come; true once the launcher has closed its side.
    bool closed()
    {
        char buffer[64];
        for (;;) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                answer.append(buffer, n);
                continue;
            }
            return n == 0 || errno == ECONNRESET;
        }
    }

    bool connected = false;
    QByteArray answer;

private:
    int fd;
};

bool finishedWith(const QProcess &process, int status)
{
    return process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == status;
}

} // namespace

void SingleInstanceTest::initTestCase()
{
    prepareEnvironment();
}

void SingleInstanceTest::init()
{
    runtime = std::make_unique<QTemporaryDir>();
    programs = std::make_unique<QTemporaryDir>();
    QVERIFY(runtime->isValid() && programs->isValid());
    heard.clear();
}

void SingleInstanceTest::cleanup()
{
    channel.reset();
    window.reset();
    programs.reset();
    runtime.reset();
}

bool SingleInstanceTest::becomeFirst()
{
    if (!window.open())
        return false;
    channel = std::make_unique<InstanceChannel>();
    const auto role = channel->claim(runtime->path(), {}, [this](const Handoff &handoff) {
        heard.append(handoff);
        window.get()->takeHandoff(handoff);
    });
    if (role != InstanceChannel::Role::First)
        qWarning().noquote() << "not the first launcher:" << channel->notice();
    return role == InstanceChannel::Role::First;
}

void SingleInstanceTest::start(QProcess &launcher, const QStringList &arguments) const
{
    static int copies = 0;
    const QString folder = programs->filePath(QString::number(++copies));
    const QString program = copyBuiltProgram(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime->path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
    environment.insert(QStringLiteral("ZARVO_MASTER_HOST"), SilentMasterHost);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), QStringLiteral("token-of-start-%1").arg(copies));
    launcher.setProcessEnvironment(environment);
    launcher.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    launcher.start(program, arguments);
}

void SingleInstanceTest::laterStartHandsItsRequestOver_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("refusal");

    QTest::newRow("no link") << QStringList{} << "127.0.0.5:28910" << QString();
    QTest::newRow("link") << QStringList{"zarvo://127.0.0.1:26001"} << "127.0.0.1:26001" << QString();
    QTest::newRow("--connect") << QStringList{"--connect", "localhost:26002"} << "localhost:26002" << QString();
    QTest::newRow("link and --master") << QStringList{"--master", "127.0.0.9", "zarvo://127.0.0.8:7/"}
                                       << "127.0.0.8:7" << QString();
    QTest::newRow("refused link") << QStringList{"zarvo://h:0"} << "127.0.0.5:28910"
                                  << "The join link 'zarvo://h:0' names no server: the port must be a number "
                                     "from 1 to 65535.";
}

void SingleInstanceTest::laterStartHandsItsRequestOver()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, server);
    QFETCH(QString, refusal);

    QVERIFY(becomeFirst());
    window->TextServer->setText(QStringLiteral("127.0.0.5:28910"));
    QWidget other;
    other.show();
    other.activateWindow();
    QTRY_VERIFY(other.isActiveWindow());
    window.get()->showMinimized();

    const ModalAnswerer answerer;
    QProcess later;
    start(later, arguments);
    QTRY_VERIFY_WITH_TIMEOUT(later.state() == QProcess::NotRunning, ProcessTimeoutMs);
    QVERIFY(finishedWith(later, 0));
    QTRY_COMPARE(heard.size(), 1);
    QCOMPARE(heard.first().join.has_value(), !arguments.isEmpty());
    QVERIFY2(heard.first().activationToken.startsWith("token-of-start-"), heard.first().activationToken.constData());
    QVERIFY(qEnvironmentVariableIsEmpty("XDG_ACTIVATION_TOKEN"));
    QVERIFY(!window.get()->isMinimized());
    // A refusal's box, modal over the window, is what comes to the front;
    // where it goes once answered is the window system's choice.
    if (refusal.isEmpty()) {
        QTRY_VERIFY(window.get()->isActiveWindow());
    } else {
        QTRY_COMPARE(answerer.messages().size(), 1);
        QCOMPARE(answerer.messages().first().text, refusal);
    }
    QTRY_COMPARE(window->TextServer->text(), server);
    QCOMPARE(answerer.messages().size(), refusal.isEmpty() ? 0 : 1);
}

// The whole road with the real library: the running launcher asks the
// server the link names, not the master the window asks (where nothing
// listens), and shows the version it runs by
// its registry display name, as the server list shows it.
void SingleInstanceTest::laterStartsLinkShowsTheVersionTheServerRuns()
{
    MasterEmulator emulator;
    QVERIFY2(emulator.start({{QStringLiteral("Unlisted"), QStringLiteral("3.17.33")}}), qPrintable(emulator.failure()));
    QVERIFY(becomeFirst());
    QCOMPARE(window->ComboVer->currentText(), QStringLiteral("Classic 2.10"));

    const QString server = emulator.joinTarget(QStringLiteral("Unlisted"));
    QProcess later;
    start(later, {QStringLiteral("zarvo://") + server});
    QTRY_VERIFY_WITH_TIMEOUT(later.state() == QProcess::NotRunning, ProcessTimeoutMs);
    QVERIFY(finishedWith(later, 0));
    QTRY_COMPARE(window->TextServer->text(), server);
    QTRY_COMPARE(window->ComboVer->currentText(), QStringLiteral("Veltro Beta 6"));
    QCOMPARE(window.veltroEdition(), true);
}

void SingleInstanceTest::socketOfAKilledLauncherIsTakenOver()
{
    QProcess killed;
    start(killed, {});
    QVERIFY(killed.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(socketPath()).exists(), ProcessTimeoutMs);
    ::kill(pid_t(killed.processId()), SIGKILL);
    QVERIFY(killed.waitForFinished(ProcessTimeoutMs));
    QVERIFY(QFileInfo(socketPath()).exists());

    QVERIFY(becomeFirst());
    QProcess later;
    start(later, {QStringLiteral("zarvo://127.0.0.1:26001")});
    QTRY_VERIFY_WITH_TIMEOUT(later.state() == QProcess::NotRunning, ProcessTimeoutMs);
    QVERIFY(finishedWith(later, 0));
    QTRY_COMPARE(window->TextServer->text(), QStringLiteral("127.0.0.1:26001"));
}

// Each launcher but the elected one hands over and ends; the elected one
// keeps its window open until it is told to close.
void SingleInstanceTest::launchersStartedTogetherElectOne()
{
    constexpr int Count = 4;
    std::array<QProcess, Count> launchers;
    for (QProcess &launcher : launchers)
        start(launcher, {});
    const auto ended = [&] {
        return int(std::count_if(launchers.begin(), launchers.end(),
                                 [](const QProcess &p) { return p.state() == QProcess::NotRunning; }));
    };
    QTRY_COMPARE_WITH_TIMEOUT(ended(), Count - 1, ProcessTimeoutMs);
    for (QProcess &launcher : launchers) {
        if (launcher.state() != QProcess::NotRunning) {
            ::kill(pid_t(launcher.processId()), SIGTERM);
            QVERIFY(launcher.waitForFinished(ProcessTimeoutMs));
        } else {
            QVERIFY(finishedWith(launcher, 0));
        }
    }
    QCOMPARE(ended(), Count);
    QVERIFY(!QFileInfo(socketPath()).exists());
}

// A flood, a request of no known kind and a peer that says nothing get no
// answer and are never heard; a later start is heard meanwhile all the same.
void SingleInstanceTest::peersThatAreNoLaterStartAreDropped()
{
    QVERIFY(becomeFirst());
    RawPeer flood(socketPath());
    RawPeer unknown(socketPath());
    RawPeer silent(socketPath());
    QVERIFY(flood.connected && unknown.connected && silent.connected);
    QVERIFY(flood.say(QByteArray(4 * HandoffLimit, 'x'), false));
    QVERIFY(unknown.say("HELLO"));

    QProcess later;
    start(later, {});
    QTRY_VERIFY_WITH_TIMEOUT(later.state() == QProcess::NotRunning, ProcessTimeoutMs);
    QVERIFY(finishedWith(later, 0));
    QTRY_VERIFY(flood.closed());
    QTRY_VERIFY(unknown.closed());
    QTRY_VERIFY_WITH_TIMEOUT(silent.closed(), ProcessTimeoutMs);
    QCOMPARE(flood.answer + unknown.answer + silent.answer, QByteArray());
    QCOMPARE(heard.size(), 1);
    QVERIFY(!heard.first().join);
}

// Only root can play another user; the folder and the socket are opened to
// that user for the test, as a careless setup might leave them.
void SingleInstanceTest::peerOfAnotherUserIsDropped()
{
    if (::geteuid() != 0)
        QSKIP("only root can connect as another user");
    QVERIFY(becomeFirst());
    const QByteArray folder = QFile::encodeName(runtime->path());
    const QByteArray socket = QFile::encodeName(socketPath());
    QCOMPARE(::chmod(folder.constData(), 0711), 0);
    QCOMPARE(::chmod(socket.constData(), 0777), 0);

    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socket.constData(), std::size_t(socket.size()));
    const pid_t child = ::fork();
    if (child == 0) {
        // System calls alone, as the child of a process with threads. An
        // answer of any byte is the one outcome that fails.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
            || ::send(fd, "SHOW", 4, MSG_NOSIGNAL) != 4)
            ::_exit(3);
        ::shutdown(fd, SHUT_WR);
        char byte;
        ::_exit(::recv(fd, &byte, 1, 0) <= 0 ? 0 : 1);
    }
    QVERIFY(child > 0);
    int status = 0;
    const auto reaped = [&] { return ::waitpid(child, &status, WNOHANG) == child; };
    if (!QTest::qWaitFor(reaped, ProcessTimeoutMs)) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        QFAIL("the peer of another user was never dropped");
    }
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);

    // Heard only after the stranger: a later start of this user.
    RawPeer own(socketPath());
    QVERIFY(own.connected && own.say("SHOW"));
    QTRY_VERIFY(own.closed());
    QCOMPARE(own.answer, QByteArray("OK\n"));
    QTRY_COMPARE(heard.size(), 1);
}

void SingleInstanceTest::commandLineAnswersWithoutTheChannel_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");

    QTest::newRow("--help") << QStringList{"--help"} << 0;
    QTest::newRow("--version") << QStringList{"--version"} << 0;
    QTest::newRow("--help beside a link") << QStringList{"zarvo://h:1", "--help"} << 0;
    QTest::newRow("unknown option") << QStringList{"--bogus", "zarvo://h:1"} << 2;
    QTest::newRow("two links") << QStringList{"zarvo://h:1", "zarvo://h:2"} << 2;
}

// The session's runtime folder stays empty: neither lock nor socket is made.
void SingleInstanceTest::commandLineAnswersWithoutTheChannel()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);

    QProcess launcher;
    start(launcher, arguments);
    QVERIFY(launcher.waitForFinished(ProcessTimeoutMs));
    QVERIFY(finishedWith(launcher, status));
    QCOMPARE(folderEntries(runtime->path()), QStringList());
}

QTEST_MAIN(SingleInstanceTest)
#include "tst_singleinstance.moc"
