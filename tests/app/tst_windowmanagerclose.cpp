// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The real program on an X server of its own (Xvfb), under a window manager
// (openbox, where it is installed), closed by the window manager's close
// request (WM_DELETE_WINDOW) at many points of its first second, while busy
// threads of this test load the machine: every close ends in a save and an
// exit, whether it comes before, during or after the first refresh, whose
// master holds its answer for 400 ms.
#include "tests/support/testkit.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <xcb/xcb.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace testkit;

namespace {

const QString Xvfb = QStringLiteral("/usr/bin/Xvfb");
const QString Openbox = QStringLiteral("/usr/bin/openbox");
const QByteArray DefaultRows = "\"Classic 2.10\",\"3.17.40\",\"zarvowin.exe\"\r\n"
                               "\"Veltro Beta 6\",\"3.17.33\",\"ZarvoVeltro.exe\"\r\n";
constexpr int WaitMs = 20000;

// Xvfb on a display number it chooses and writes to us.
class XServer
{
public:
    bool start()
    {
        int pipe[2];
        if (::pipe(pipe) != 0)
            return false;
        server.setProgram(Xvfb);
        server.setArguments({QStringLiteral("-displayfd"), QString::number(pipe[1]), QStringLiteral("-noreset"), QStringLiteral("-nolisten"),
                             QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                             QStringLiteral("1024x768x24")});
        const int writeEnd = pipe[1];
        server.setChildProcessModifier([writeEnd] { ::fcntl(writeEnd, F_SETFD, 0); });
        server.start();
        ::close(pipe[1]);
        QByteArray number;
        char c;
        pollfd readable{pipe[0], POLLIN, 0};
        while (::poll(&readable, 1, WaitMs) == 1 && ::read(pipe[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(pipe[0]);
        display = number.isEmpty() ? QString() : u':' + QString::fromLatin1(number);
        return !display.isEmpty();
    }

    void startWindowManager()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        windowManager.setProcessEnvironment(environment);
        windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        windowManager.start(Openbox, {QStringLiteral("--sm-disable")});
    }

    ~XServer()
    {
        for (QProcess *process : {&windowManager, &server}) {
            process->terminate();
            process->waitForFinished();
        }
    }

    QString display;

private:
    QProcess server;
    QProcess windowManager;
};

// Our own client of the X server: sees the program's window map and sends it
// the window manager's close request.
class WindowManagerSide
{
public:
    explicit WindowManagerSide(const QString &display)
        : connection(xcb_connect(display.toLatin1().constData(), nullptr))
    {
        if (xcb_connection_has_error(connection))
            return;
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
        protocols = atom("WM_PROTOCOLS");
        deleteWindow = atom("WM_DELETE_WINDOW");
    }
    ~WindowManagerSide() { xcb_disconnect(connection); }

    QString failure() const
    {
        if (const int error = xcb_connection_has_error(connection))
            return QStringLiteral("cannot connect to the X server (xcb error %1)").arg(error);
        return protocols && deleteWindow ? QString() : QStringLiteral("the X server has no WM_DELETE_WINDOW");
    }

    // Whether a window manager has taken the screen (it owns WM_S0).
    bool windowManagerRunning()
    {
        xcb_get_selection_owner_reply_t *reply = xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, atom("WM_S0")), nullptr);
        const bool owned = reply && reply->owner != XCB_NONE;
        std::free(reply);
        return owned;
    }

    // The next program window that is mapped, or none. A window manager
    // first moves it into a frame of its own, where its map is seen.
    xcb_window_t awaitMap()
    {
        const QDeadlineTimer deadline(WaitMs);
        pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
        while (!deadline.hasExpired()) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
                const int type = event->response_type & 0x7F;
                xcb_window_t mapped = XCB_NONE;
                if (type == XCB_MAP_NOTIFY)
                    mapped = reinterpret_cast<xcb_map_notify_event_t *>(event)->window;
                if (type == XCB_REPARENT_NOTIFY) {
                    const xcb_window_t framed = reinterpret_cast<xcb_reparent_notify_event_t *>(event)->window;
                    if (watch(framed))
                        mapped = framed;
                }
                std::free(event);
                if (mapped != XCB_NONE && !frames.contains(mapped))
                    return mapped;
            }
            ::poll(&readable, 1, int(deadline.remainingTime()));
        }
        return XCB_NONE;
    }

    void requestClose(xcb_window_t window)
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = protocols;
        message.data.data32[0] = deleteWindow;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
        xcb_flush(connection);
    }

private:
    // A window the window manager framed: its own map is reported to us from
    // now on, and the frame's, which reaches us through the root, is not the
    // program's. True when it is mapped already.
    bool watch(xcb_window_t window)
    {
        const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
        if (tree)
            frames.insert(tree->parent);
        std::free(tree);
        xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, window), nullptr);
        const bool mapped = attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
        std::free(attributes);
        return mapped;
    }

    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *reply =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : XCB_NONE;
        std::free(reply);
        return value;
    }

    xcb_connection_t *connection;
    xcb_window_t root = XCB_NONE;
    xcb_atom_t protocols = XCB_NONE;
    xcb_atom_t deleteWindow = XCB_NONE;
    QSet<xcb_window_t> frames;
};

// One spinning thread for each processor, for as long as it lives.
class BusyThreads
{
public:
    BusyThreads()
    {
        for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
            threads.emplace_back([this] {
                while (!stop.load(std::memory_order_relaxed)) {
                }
            });
    }
    ~BusyThreads()
    {
        stop = true;
        for (std::thread &thread : threads)
            thread.join();
    }

private:
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
};

} // namespace

class WindowManagerCloseTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyCloseSavesAndExits_data();
    void everyCloseSavesAndExits();

private:
    std::unique_ptr<XServer> xServer;
    MasterEmulator emulator;
};

void WindowManagerCloseTest::initTestCase()
{
    if (!QFile::exists(Xvfb))
        QSKIP("Xvfb (Debian's xvfb) is not installed");
    xServer = std::make_unique<XServer>();
    QVERIFY2(xServer->start(), "Xvfb did not start");
    if (QFile::exists(Openbox)) {
        xServer->startWindowManager();
        WindowManagerSide probe(xServer->display);
        QVERIFY2(QTest::qWaitFor([&probe] { return probe.windowManagerRunning(); }, WaitMs),
                 "openbox did not take the screen");
    }
    QVERIFY2(emulator.start({{QStringLiteral("Ash Hollow"), QStringLiteral("3.17.40")}}, {QStringLiteral("--master-delay"), QStringLiteral("400")}),
             qPrintable(emulator.failure()));
}

void WindowManagerCloseTest::everyCloseSavesAndExits_data()
{
    QTest::addColumn<int>("afterMapMs");
    for (int ms = 0; ms <= 1000; ms += 50)
        QTest::addRow("%d ms after the map", ms) << ms;
}

// The close is sent once the window is mapped, a while later; whatever the
// program does at that moment, it then saves and exits.
void WindowManagerCloseTest::everyCloseSavesAndExits()
{
    QFETCH(int, afterMapMs);
    WindowManagerSide windowManager(xServer->display);
    QVERIFY2(windowManager.failure().isEmpty(), qPrintable(windowManager.failure()));
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString program = copyBuiltProgram(directory.path(), true);
    QVERIFY(!program.isEmpty());

    const BusyThreads load;
    QProcess launcher;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), xServer->display);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), directory.filePath(QStringLiteral("config")));
    launcher.setProcessEnvironment(environment);
    launcher.start(program, {QStringLiteral("--master"), emulator.host()});
    QVERIFY(launcher.waitForStarted());
    const xcb_window_t window = windowManager.awaitMap();
    QVERIFY2(window != XCB_NONE, "the program's window was not mapped");
    QThread::msleep(afterMapMs);
    windowManager.requestClose(window);

    QVERIFY2(launcher.waitForFinished(WaitMs), "the close was lost: the program is still running");
    QCOMPARE(launcher.exitStatus(), QProcess::NormalExit);
    QCOMPARE(launcher.exitCode(), 0);
    QCOMPARE(readFile(directory.filePath(QStringLiteral("versions.csv"))), DefaultRows);
}

QTEST_GUILESS_MAIN(WindowManagerCloseTest)
#include "tst_windowmanagerclose.moc"
