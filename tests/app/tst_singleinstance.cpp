// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// One launcher per session, with real later starts of the built program: a
// later start hands its request to the running launcher, which shows it and
// comes to the front, and ends with status 0 without a window; a socket left
// by a killed launcher is taken over; launchers started together elect one;
// a window that closes refuses what it has not taken, and a later start
// refused so opens the window itself; a later start that gives a stopped
// launcher up is never acted on; a later start needs no display; peers that
// are no later start are dropped unheard; and --help, --version and a
// refused command line never touch the channel.
#include "tests/support/windowkit.h"

#include "instance/instancechannel.h"

#include <QComboBox>
#include <QFile>
#include <QTimer>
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

// How a test starts a copy of the launcher.
struct StartOptions
{
    // Variables to set, or to unset when the value is empty.
    QList<std::pair<QString, QString>> environment{};
    // Standard error is kept for the test to read, not passed on.
    bool keepErrors = false;
};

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
    void closingWindowLeavesTheLaterStartToOpenItsOwn();
    void stoppedLauncherNeverActsOnARequestGivenUp();
    void windowNeverTakesARequestGivenUp();
    void laterStartNeedsNoDisplay_data();
    void laterStartNeedsNoDisplay();
    void noticeShowsControlCharacters();
    void peersThatAreNoLaterStartAreDropped();
    void peerOfAnotherUserIsDropped();
    void commandLineAnswersWithoutTheChannel_data();
    void commandLineAnswersWithoutTheChannel();

private:
    // The window of this test becomes the session's first launcher.
    [[nodiscard]] bool becomeFirst();
    // Starts a copy of the built launcher in a folder of its own, in this
    // test's session.
    void start(QProcess &launcher, const QStringList &arguments, const StartOptions &options = {}) const;
    QString socketPath() const { return runtime->filePath(QStringLiteral("zarvo-launcher.socket")); }

    std::unique_ptr<QTemporaryDir> runtime;
    std::unique_ptr<QTemporaryDir> programs;
    LauncherWindow window;
    std::unique_ptr<InstanceChannel> channel;
    QList<Handoff> heard;
    // When set, the window closes as it has heard its first request, and
    // notes how many it had heard by then.
    bool closeOnFirstHeard = false;
    std::optional<qsizetype> heardAtClose;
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
    closeOnFirstHeard = false;
    heardAtClose.reset();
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
    const auto role = channel->claim(runtime->path(), {});
    if (role != InstanceChannel::Role::First) {
        qWarning().noquote() << "not the first launcher:" << channel->notice();
        return false;
    }
    channel->serve(window.get(), [this](const Handoff &handoff) {
        heard.append(handoff);
        window.get()->takeHandoff(handoff);
        if (closeOnFirstHeard && heard.size() == 1) {
            QTimer::singleShot(0, window.get(), [this] {
                heardAtClose = heard.size();
                window.get()->close();
            });
        }
    });
    return true;
}

void SingleInstanceTest::start(QProcess &launcher, const QStringList &arguments, const StartOptions &options) const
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
    for (const auto &[name, value] : options.environment) {
        if (value.isEmpty())
            environment.remove(name);
        else
            environment.insert(name, value);
    }
    launcher.setProcessEnvironment(environment);
    launcher.setProcessChannelMode(options.keepErrors ? QProcess::SeparateChannels : QProcess::ForwardedErrorChannel);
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
    constexpr int Count = 12;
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

// The window closes as it hears the first of several later starts: each
// one it took before had its answer, and the others, refused, elect a new
// first among themselves, which opens its window and takes the rest; so
// does one started after the close. A peer still saying its request when
// the window closes gets no answer.
void SingleInstanceTest::closingWindowLeavesTheLaterStartToOpenItsOwn()
{
    QVERIFY(becomeFirst());
    RawPeer unfinished(socketPath());
    QVERIFY(unfinished.connected && unfinished.say("SHOW", false));
    closeOnFirstHeard = true;

    constexpr int Count = 7;
    std::array<QProcess, Count> launchers;
    for (int i = 0; i < Count - 1; ++i)
        start(launchers[std::size_t(i)], {QStringLiteral("zarvo://127.0.0.%1:26001").arg(i + 1)});
    QTRY_VERIFY_WITH_TIMEOUT(heardAtClose.has_value(), ProcessTimeoutMs);
    start(launchers.back(), {QStringLiteral("zarvo://127.0.0.%1:26001").arg(Count)});
    const auto ended = [&] {
        return int(std::count_if(launchers.begin(), launchers.end(),
                                 [](const QProcess &p) { return p.state() == QProcess::NotRunning; }));
    };
    QTRY_COMPARE_WITH_TIMEOUT(ended(), Count - 1, ProcessTimeoutMs);
    QCOMPARE(heard.size(), *heardAtClose);
    QVERIFY(!window.get()->isVisible());
    QTRY_VERIFY(unfinished.closed());
    QCOMPARE(unfinished.answer, QByteArray());

    // The one still running is the session's first now, once it listens,
    // and answers.
    std::unique_ptr<RawPeer> later;
    QTRY_VERIFY_WITH_TIMEOUT((later = std::make_unique<RawPeer>(socketPath()))->connected, ProcessTimeoutMs);
    QVERIFY(later->say("SHOW"));
    QTRY_VERIFY_WITH_TIMEOUT(later->closed(), ProcessTimeoutMs);
    QCOMPARE(later->answer, QByteArray("OK\n"));
    for (QProcess &launcher : launchers) {
        if (launcher.state() != QProcess::NotRunning) {
            ::kill(pid_t(launcher.processId()), SIGTERM);
            QVERIFY(launcher.waitForFinished(ProcessTimeoutMs));
        } else {
            QVERIFY(finishedWith(launcher, 0));
        }
    }
}

// A stopped launcher hears nothing; a later start gives it up by its
// deadline and ends with status 1, saying so, without a window of its own.
// Continued, the first takes later requests again, and never the one given
// up. What it takes shows on its standard error: each link here names no
// server, and it says so as it turns to each.
void SingleInstanceTest::stoppedLauncherNeverActsOnARequestGivenUp()
{
    QProcess first;
    QByteArray firstSaid;
    QObject::connect(&first, &QProcess::readyReadStandardError, &first,
                     [&] { firstSaid += first.readAllStandardError(); });
    start(first, {}, {.keepErrors = true});
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(socketPath()).exists(), ProcessTimeoutMs);
    const auto handOver = [this](const QString &link) {
        QProcess later;
        start(later, {link});
        return later.waitForFinished(ProcessTimeoutMs) && finishedWith(later, 0);
    };
    // Once it has turned to a link, its first refresh is over: a link
    // taken later is turned to at once, never replaced by the next one.
    QVERIFY(handOver(QStringLiteral("zarvo://before:0")));
    QTRY_VERIFY_WITH_TIMEOUT(firstSaid.contains("zarvo://before:0"), ProcessTimeoutMs);

    const pid_t firstId = pid_t(first.processId());
    const QString stat = QStringLiteral("/proc/%1/stat").arg(firstId);
    const auto stopped = [&] {
        QFile file(stat);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains(") T ");
    };
    QCOMPARE(::kill(firstId, SIGSTOP), 0);
    QTRY_VERIFY(stopped());
    QProcess givenUp;
    start(givenUp, {QStringLiteral("zarvo://withdrawn:0")}, {.keepErrors = true});
    const bool ended = givenUp.waitForFinished(ProcessTimeoutMs);
    QCOMPARE(::kill(firstId, SIGCONT), 0);
    QVERIFY(ended);
    QVERIFY(finishedWith(givenUp, 1));
    const QByteArray said = givenUp.readAllStandardError();
    QVERIFY2(said.contains("did not take the request") && said.contains("will not act on it"), said.constData());

    QVERIFY(handOver(QStringLiteral("zarvo://after:0")));
    QTRY_VERIFY_WITH_TIMEOUT(firstSaid.contains("zarvo://after:0"), ProcessTimeoutMs);
    QVERIFY2(!firstSaid.contains("withdrawn"), firstSaid.constData());
    ::kill(firstId, SIGTERM);
    QVERIFY(first.waitForFinished(ProcessTimeoutMs));
}

// The same seen from the window: while its event loop does not run, a later
// start gives it up; once it runs again, the window takes the next request
// and never the one given up.
void SingleInstanceTest::windowNeverTakesARequestGivenUp()
{
    QVERIFY(becomeFirst());
    window->TextServer->setText(QStringLiteral("10.0.0.5:28910"));
    QProcess givenUp;
    start(givenUp, {QStringLiteral("zarvo://127.0.0.1:26001")});
    QVERIFY(givenUp.waitForFinished(ProcessTimeoutMs));
    QVERIFY(finishedWith(givenUp, 1));

    RawPeer next(socketPath());
    QVERIFY(next.connected && next.say("SHOW"));
    QTRY_VERIFY(next.closed());
    QCOMPARE(next.answer, QByteArray("OK\n"));
    QTRY_COMPARE(heard.size(), 1);
    QVERIFY(!heard.first().join);
    QCoreApplication::processEvents();
    QCOMPARE(heard.size(), 1);
    QCOMPARE(window->TextServer->text(), QStringLiteral("10.0.0.5:28910"));
}

void SingleInstanceTest::laterStartNeedsNoDisplay_data()
{
    QTest::addColumn<QString>("platform");

    QTest::newRow("X11 without a display") << "xcb";
    QTest::newRow("a platform that does not exist") << "none";
}

// A start that built the toolkit would end at once with an abort there.
void SingleInstanceTest::laterStartNeedsNoDisplay()
{
    QFETCH(QString, platform);

    QVERIFY(becomeFirst());
    QProcess later;
    start(later, {QStringLiteral("zarvo://127.0.0.1:26001")},
          {.environment = {{QStringLiteral("QT_QPA_PLATFORM"), platform},
                           {QStringLiteral("DISPLAY"), QString()},
                           {QStringLiteral("WAYLAND_DISPLAY"), QString()}}});
    QTRY_VERIFY_WITH_TIMEOUT(later.state() == QProcess::NotRunning, ProcessTimeoutMs);
    QVERIFY(finishedWith(later, 0));
    QTRY_COMPARE(heard.size(), 1);
    QTRY_COMPARE(window->TextServer->text(), QStringLiteral("127.0.0.1:26001"));
}

// The runtime directory's name reaches standard error as visible text.
void SingleInstanceTest::noticeShowsControlCharacters()
{
    const QString open = runtime->filePath(QStringLiteral("open\x1b[2J"));
    QVERIFY(QDir().mkdir(open));
    QCOMPARE(::chmod(QFile::encodeName(open).constData(), 0755), 0);
    QProcess alone;
    QByteArray said;
    QObject::connect(&alone, &QProcess::readyReadStandardError, &alone, [&] { said += alone.readAllStandardError(); });
    start(alone, {}, {.environment = {{QStringLiteral("XDG_RUNTIME_DIR"), open}}, .keepErrors = true});
    QTRY_VERIFY_WITH_TIMEOUT(said.contains("is open to other users"), ProcessTimeoutMs);
    ::kill(pid_t(alone.processId()), SIGTERM);
    QVERIFY(alone.waitForFinished(ProcessTimeoutMs));
    QVERIFY2(!said.contains('\x1b'), said.constData());
    QVERIFY2(said.contains("open\u241b[2J"), said.constData());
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
