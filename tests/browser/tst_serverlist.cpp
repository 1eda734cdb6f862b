// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The server list refresh against the master-server emulator: rows, the
// "Version" column from the registry, status texts, and the state the window
// is in while the library call blocks.
#include "app/termination.h"
#include "app/translations.h"
#include "browser/fieldtext.h"
#include "tests/support/windowkit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSessionManager>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <functional>
#include <sys/stat.h>

using namespace testkit;
using namespace Qt::StringLiterals;

namespace {

const QString Unable = QStringLiteral("Unable to connect to the Master Server.");

// The first line beside the status text.
QString askedMaster(const QString &host)
{
    return QStringLiteral("Master server: %1:28910").arg(host);
}

// What the window shows at the moment the status bar is painted.
struct PaintedState
{
    QString status;
    bool waitCursor;
    bool refreshEnabled;
    int rows;
};

// Notes each painting of the status bar, and hands it to `onPaint`.
class PaintRecorder : public QObject
{
public:
    explicit PaintRecorder(const Form1Ui &form, std::function<void(const PaintedState &)> onPaint = {})
        : form(form), onPaint(std::move(onPaint))
    {
        form.StatusBar1->installEventFilter(this);
    }
    QList<PaintedState> painted;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            const QCursor *cursor = QApplication::overrideCursor();
            painted.append({form.StatusBar1->currentMessage(),
                            cursor && cursor->shape() == Qt::WaitCursor,
                            form.CmdRefresh->isEnabled(), form.ListView1->topLevelItemCount()});
            if (onPaint)
                onPaint(painted.last());
        }
        return false;
    }

private:
    const Form1Ui &form;
    std::function<void(const PaintedState &)> onPaint;
};

// The ids of this process's threads that make the library call; the
// worker names itself so.
QStringList libraryCallThreads()
{
    QStringList ids;
    for (const QString &id : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(QStringLiteral("/proc/self/task/%1/comm").arg(id));
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "lobbydir call")
            ids << id;
    }
    return ids;
}

} // namespace

class ServerListTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firstRefreshShowsServers_data();
    void firstRefreshShowsServers();
    void versionColumn_data();
    void versionColumn();
    void failureEmptiesListAndReportsIt_data();
    void failureEmptiesListAndReportsIt();
    void everyMasterIsAsked();
    void rowsTellTheirServersDetails();
    void statusAndDetailsSpeakTheSessionsLanguage_data();
    void statusAndDetailsSpeakTheSessionsLanguage();
    void windowAsksTheMasterItIsGivenWhateverTheEnvironment();
    void rowsShowOnlyTextBeforeFirstNul();
    void waitTextIsPaintedWhileTheCallBlocks();
    void firstRefreshShowsTheWaitCursorDuringTheCall();
    void windowRepaintsWhileTheCallWaits();
    void oneWorkerThreadServesEveryRefresh();
    void inputDuringACallIsDropped();
    void closesDuringACallEndTheWaitAndSaveOnce_data();
    void closesDuringACallEndTheWaitAndSaveOnce();

private:
    MasterEmulator emulator;
};

void ServerListTest::initTestCase()
{
    prepareEnvironment();
}

void ServerListTest::firstRefreshShowsServers_data()
{
    QTest::addColumn<QList<EmulatedServer>>("servers");
    QTest::addColumn<ServerRows>("rows");
    QTest::addColumn<QString>("statusText");

    QTest::newRow("no servers") << QList<EmulatedServer>{} << ServerRows{}
                                << QStringLiteral("Number of servers:  0");
    QTest::newRow("three servers")
        << QList<EmulatedServer>{{QStringLiteral("Ash Hollow"), QStringLiteral("3.17.40")},
                                 {QStringLiteral("Birch Point"), QStringLiteral("3.17.33")},
                                 {QStringLiteral("Cedar Vale"), QStringLiteral("9.9.9")}}
        << ServerRows{{QStringLiteral("Ash Hollow"), QStringLiteral("Classic 2.10")},
                      {QStringLiteral("Birch Point"), QStringLiteral("Veltro Beta 6")},
                      {QStringLiteral("Cedar Vale"), QStringLiteral("9.9.9")}}
        << QStringLiteral("Number of servers:  3");

    const auto sixteen = numberedServers(16, QStringLiteral("Zarvo Server"),
                                         QStringLiteral("3.17.40"), QStringLiteral("3.17.33"));
    ServerRows sixteenRows;
    for (const EmulatedServer &server : sixteen)
        sixteenRows.append({server.name, server.version == QLatin1String("3.17.40")
                                             ? QStringLiteral("Classic 2.10")
                                             : QStringLiteral("Veltro Beta 6")});
    std::sort(sixteenRows.begin(), sixteenRows.end());
    QTest::newRow("sixteen servers") << sixteen << sixteenRows
                                     << QStringLiteral("Number of servers:  16");
}

// The default registry, the refresh of the first activation, and every row
// tied to the record at its position.
void ServerListTest::firstRefreshShowsServers()
{
    QFETCH(QList<EmulatedServer>, servers);
    QFETCH(ServerRows, rows);
    QFETCH(QString, statusText);
    QVERIFY2(emulator.start(servers), qPrintable(emulator.failure()));

    LauncherWindow window(emulator.host());
    QVERIFY(window.open());
    QCOMPARE(window.status(), statusText);
    QCOMPARE(window.sortedServerRows(), rows);
    QVERIFY(window->CmdRefresh->isEnabled());
    QCOMPARE(window->StatusBar1->toolTip(), askedMaster(emulator.host()));
    QCOMPARE(window->StatusBar1->accessibleDescription(), askedMaster(emulator.host()));
    for (int i = 0; i < window->ListView1->topLevelItemCount(); ++i)
        QCOMPARE(serverNameOf(window->ListView1->topLevelItem(i)), fieldText(window.serverRecords()[i].Name));
}

void ServerListTest::versionColumn_data()
{
    QTest::addColumn<QList<VersionEntry>>("registry");
    QTest::addColumn<QString>("serverVersion");
    QTest::addColumn<QString>("shown");

    const QList<VersionEntry> registry{{QStringLiteral("Classic 2.10"), QStringLiteral("3.17.40"), QString()},
                                       {QStringLiteral("Nightly"), QStringLiteral("NB-7a"), QString()},
                                       {QStringLiteral("Veltro Beta 6"), QStringLiteral("3.17.33"), QString()},
                                       {QStringLiteral("Veltro Copy"), QStringLiteral("3.17.33"), QString()}};
    QTest::newRow("registered") << registry << QStringLiteral("3.17.40") << QStringLiteral("Classic 2.10");
    QTest::newRow("registered in other letter case")
        << registry << QStringLiteral("nb-7A") << QStringLiteral("Nightly");
    QTest::newRow("first of two rows") << registry << QStringLiteral("3.17.33")
                                       << QStringLiteral("Veltro Beta 6");
    QTest::newRow("not registered") << registry << QStringLiteral("4.0.1") << QStringLiteral("4.0.1");
    QTest::newRow("first match has no display name")
        << QList<VersionEntry>{{QString(), QStringLiteral("3.17.40"), QString()},
                               {QStringLiteral("Classic 2.10"), QStringLiteral("3.17.40"), QString()}}
        << QStringLiteral("3.17.40") << QStringLiteral("3.17.40");
}

void ServerListTest::versionColumn()
{
    QFETCH(QList<VersionEntry>, registry);
    QFETCH(QString, serverVersion);
    QFETCH(QString, shown);
    QVERIFY2(emulator.start({{QStringLiteral("Lone Server"), serverVersion}}),
             qPrintable(emulator.failure()));

    LauncherWindow window(emulator.host());
    QVERIFY(window.open());
    window.setRows(registry);
    window.clickRefresh();
    QCOMPARE(window.sortedServerRows(), (ServerRows{{QStringLiteral("Lone Server"), shown}}));
}

void ServerListTest::failureEmptiesListAndReportsIt_data()
{
    QTest::addColumn<bool>("silentMaster");
    QTest::addColumn<QString>("reason");

    QTest::newRow("silent master") << true << "The master server did not answer in time.";
    QTest::newRow("nothing listening") << false << "The master server refused the query.";
}

void ServerListTest::failureEmptiesListAndReportsIt()
{
    QFETCH(bool, silentMaster);
    QFETCH(QString, reason);
    const auto servers = numberedServers(3, QStringLiteral("Before"), QStringLiteral("3.17.40"),
                                         QStringLiteral("3.17.33"));
    QVERIFY2(emulator.start(servers), qPrintable(emulator.failure()));
    LauncherWindow window(emulator.host());
    QVERIFY(window.open());
    QCOMPARE(window->ListView1->topLevelItemCount(), 3);

    emulator.stop();
    if (silentMaster)
        QVERIFY2(emulator.start({}, {QStringLiteral("--master-silent")}),
                 qPrintable(emulator.failure()));
    window.clickRefresh();
    QCOMPARE(window.status(), Unable);
    QCOMPARE(window->ListView1->topLevelItemCount(), 0);
    QVERIFY(window->CmdRefresh->isEnabled());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    // The status text stays what it is; the reason stands beside it, and
    // that the servers of the last list, gone with the master, did not answer.
    const QStringList report = window->StatusBar1->toolTip().split(u'\n');
    QCOMPARE(report.mid(0, 2), (QStringList{askedMaster(emulator.host()), reason}));
    QCOMPARE(report.size(), 3);
    QVERIFY2(report.last().startsWith(QStringLiteral("None of the 3 servers of the last list")), qPrintable(report.last()));
    QCOMPARE(window->StatusBar1->accessibleDescription(), window->StatusBar1->toolTip());

    // A refresh that gets the list again takes the old reason away.
    QVERIFY2(emulator.start(servers), qPrintable(emulator.failure()));
    window.clickRefresh();
    QCOMPARE(window.status(), QStringLiteral("Number of servers:  3"));
    QCOMPARE(window->StatusBar1->toolTip(), askedMaster(emulator.host()));
    QCOMPARE(window->StatusBar1->accessibleDescription(), askedMaster(emulator.host()));
}

// Start-up decides the master; the window never reads the environment.
void ServerListTest::windowAsksTheMasterItIsGivenWhateverTheEnvironment()
{
    qputenv("ZARVO_MASTER_HOST", "127.0.0.253");
    LauncherWindow window(SilentMasterHost);
    const bool opened = window.open();
    qunsetenv("ZARVO_MASTER_HOST");
    QVERIFY(opened);
    QCOMPARE(window->StatusBar1->toolTip().section(u'\n', 0, 0), askedMaster(SilentMasterHost));
}

// A master that refuses beside one that lists: the rows come from the one,
// the report names both and why the other failed.
void ServerListTest::everyMasterIsAsked()
{
    QVERIFY2(emulator.start(numberedServers(2, QStringLiteral("Either"), QStringLiteral("3.17.40"),
                                            QStringLiteral("3.17.33"))),
             qPrintable(emulator.failure()));
    LauncherWindow window;
    window.setMasterServers({{.host = SilentMasterHost, .port = 28910}, {.host = emulator.host(), .port = 28910}});
    QVERIFY(window.open());
    QCOMPARE(window.status(), QStringLiteral("Number of servers:  2"));
    QCOMPARE(window->ListView1->topLevelItemCount(), 2);
    const QString report = QStringLiteral("Master servers: %1:28910, %2:28910\n%1:28910: "
                                          "The master server refused the query.")
                               .arg(SilentMasterHost, emulator.host());
    QCOMPARE(window->StatusBar1->toolTip(), report);
    QCOMPARE(window->StatusBar1->accessibleDescription(), report);
}

// Each row's tool tip, and its accessible description, tell the players
// against the maximum, the map, the game type and the round trip.
void ServerListTest::rowsTellTheirServersDetails()
{
    QVERIFY2(emulator.start({{QStringLiteral("Open"), QStringLiteral("3.17.40"), QStringLiteral("3/8")},
                             {QStringLiteral("Packed"), QStringLiteral("3.17.40"), QStringLiteral("8/8")}},
                            {QStringLiteral("--map"), QStringLiteral("Ridge Run"), QStringLiteral("--gametype"),
                             QStringLiteral("ctf")}),
             qPrintable(emulator.failure()));
    LauncherWindow window(emulator.host());
    QVERIFY(window.open());
    QCOMPARE(window->ListView1->topLevelItemCount(), 2);
    const QRegularExpression roundTrip(QStringLiteral("^Round trip: \\d+ ms$"));
    for (const auto &[name, players] : {std::pair{QStringLiteral("Open"), QStringLiteral("Players: 3/8")},
                                        std::pair{QStringLiteral("Packed"), QStringLiteral("Players: 8/8 (full)")}}) {
        const QTreeWidgetItem *row = window.serverRow(name);
        const QStringList lines = row->toolTip(0).split(u'\n');
        // The status answer adds the name and address above and the players
        // below; a game type that is no number stays as it is.
        QCOMPARE(lines.first(), name + QStringLiteral(" (") + emulator.joinTarget(name) + u')');
        QCOMPARE(lines.mid(1, 3),
                 (QStringList{players, QStringLiteral("Map: Ridge Run"), QStringLiteral("Game type: ctf")}));
        QVERIFY2(roundTrip.match(lines.value(4)).hasMatch(), qPrintable(lines.value(4)));
        QCOMPARE(lines.size(), 5 + (name == QStringLiteral("Open") ? 3 : 8));
        for (int column : {0, 1}) {
            QCOMPARE(row->toolTip(column), row->toolTip(0));
            QCOMPARE(row->data(column, Qt::AccessibleDescriptionRole).toString(), row->toolTip(0));
        }
    }
}

void ServerListTest::statusAndDetailsSpeakTheSessionsLanguage_data()
{
    QTest::addColumn<QString>("language");
    // The wait text, the count of three servers, the failure, and the labels
    // of a row's tool tip: players, a full server's players, map, game type
    // and the round trip's pattern.
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("German") << u"de"_s
                            << QStringList{u"Bitte warten..."_s, u"Anzahl der Server: 2"_s,
                                           u"Keine Verbindung zum Master-Server möglich."_s, u"Spieler: 3/8"_s,
                                           u"Spieler: 8/8 (voll)"_s, u"Karte: Ridge Run"_s, u"Spielmodus: ctf"_s,
                                           u"^Ping: \\d+ ms$"_s, u"Master-Server: %1:28910"_s};
    QTest::newRow("French") << u"fr"_s
                            << QStringList{u"Veuillez patienter..."_s, u"Nombre de serveurs : 2"_s,
                                           u"Impossible de se connecter au serveur maître."_s, u"Joueurs : 3/8"_s,
                                           u"Joueurs : 8/8 (plein)"_s, u"Carte : Ridge Run"_s, u"Mode de jeu : ctf"_s,
                                           u"^Ping : \\d+ ms$"_s, u"Serveur maître : %1:28910"_s};
}

// In a translated session the status texts and the labels of the rows' tool
// tips are translated; the map, the game type the server names and the
// library's reason stay as they came.
void ServerListTest::statusAndDetailsSpeakTheSessionsLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, texts);
    QCOMPARE(installTranslations({language}), language);
    const auto english = qScopeGuard([] { installTranslations({}); });
    QVERIFY2(emulator.start({{u"Open"_s, u"3.17.40"_s, u"3/8"_s}, {u"Packed"_s, u"3.17.40"_s, u"8/8"_s}},
                            {u"--map"_s, u"Ridge Run"_s, u"--gametype"_s, u"ctf"_s}),
             qPrintable(emulator.failure()));
    LauncherWindow window(emulator.host());
    QVERIFY(window.open());
    QCOMPARE(window.status(), texts[1]);
    QCOMPARE(window->StatusBar1->toolTip(), texts[8].arg(emulator.host()));
    const QRegularExpression roundTrip(texts[7]);
    for (const auto &[name, players] : {std::pair{u"Open"_s, texts[3]}, std::pair{u"Packed"_s, texts[4]}}) {
        const QStringList lines = window.serverRow(name)->toolTip(0).split(u'\n');
        QCOMPARE(lines.mid(1, 3), (QStringList{players, texts[5], texts[6]}));
        QVERIFY2(roundTrip.match(lines.value(4)).hasMatch(), qPrintable(lines.value(4)));
    }

    PaintRecorder recorder(window.form());
    emulator.stop();
    window.clickRefresh();
    QVERIFY(std::any_of(recorder.painted.cbegin(), recorder.painted.cend(),
                        [&](const PaintedState &state) { return state.status == texts[0]; }));
    QCOMPARE(window.status(), texts[2]);
    QCOMPARE(window->StatusBar1->toolTip().section(u'\n', 1, 1), u"The master server refused the query."_s);
}

// Records hold the bytes of an earlier refresh wherever the library does
// not write; only the text before the first NUL is shown and looked up.
void ServerListTest::rowsShowOnlyTextBeforeFirstNul()
{
    QVERIFY2(emulator.start({{QStringLiteral("Ash"), QStringLiteral("3.17.33")},
                                   {QStringLiteral("Birch"), QStringLiteral("3.17.40")}}),
             qPrintable(emulator.failure()));
    LauncherWindow window(emulator.host());
    window.create();
    for (ServerEntry &record : window.serverRecords())
        std::memset(&record, 'Z', sizeof record);
    const ServerEntry untouched = window.serverRecords()[2];

    QVERIFY(window.show());
    QCOMPARE(window.status(), QStringLiteral("Number of servers:  2"));
    QCOMPARE(window.sortedServerRows(), (ServerRows{{QStringLiteral("Ash"), QStringLiteral("Veltro Beta 6")},
                                              {QStringLiteral("Birch"), QStringLiteral("Classic 2.10")}}));
    const int ash = window->ListView1->indexOfTopLevelItem(window.serverRow(QStringLiteral("Ash")));
    QCOMPARE(window.serverRecords()[ash].Name[4], 'Z');
    for (std::size_t i = 2; i < window.serverRecords().size(); ++i)
        QVERIFY2(std::memcmp(&window.serverRecords()[i], &untouched, sizeof untouched) == 0,
                 qPrintable(QStringLiteral("record %1 was changed").arg(i)));
}

// "Please wait..." is painted before the call begins, with the wait cursor
// and Refresh disabled.
void ServerListTest::waitTextIsPaintedWhileTheCallBlocks()
{
    QVERIFY2(emulator.start({{QStringLiteral("Ash"), QStringLiteral("3.17.40")}}),
             qPrintable(emulator.failure()));
    LauncherWindow window(emulator.host());
    QVERIFY(window.open());

    PaintRecorder recorder(window.form());
    window.clickRefresh();
    QCOMPARE(window.status(), QStringLiteral("Number of servers:  1"));
    const auto during = std::find_if(recorder.painted.cbegin(), recorder.painted.cend(),
                                     [](const PaintedState &state) {
                                         return state.status == QLatin1String("Please wait...");
                                     });
    QVERIFY(during != recorder.painted.cend());
    QVERIFY(during->waitCursor);
    QVERIFY(!during->refreshEnabled);
    QCOMPARE(during->rows, 0);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// The first refresh starts as the window is first shown; its wait cursor
// may come only once the window is on the screen, and is there for the rest
// of the call.
void ServerListTest::firstRefreshShowsTheWaitCursorDuringTheCall()
{
    QVERIFY2(emulator.start({{QStringLiteral("Ash"), QStringLiteral("3.17.40")}},
                            {QStringLiteral("--slow"), QStringLiteral("1"), QStringLiteral("--slow-ms"),
                             QStringLiteral("600")}),
             qPrintable(emulator.failure()));
    LauncherWindow window(emulator.host());
    bool waitCursorDuringCall = false;
    QTimer::singleShot(300, [&waitCursorDuringCall] {
        const QCursor *cursor = QApplication::overrideCursor();
        waitCursorDuringCall = cursor && cursor->shape() == Qt::WaitCursor;
    });
    QVERIFY(window.open());
    QCOMPARE(window.status(), QStringLiteral("Number of servers:  1"));
    QVERIFY(waitCursorDuringCall);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// The player's input waits for the call, but a part of the window that needs
// painting meanwhile (here the status bar, half a second in) is painted
// before the call returns.
void ServerListTest::windowRepaintsWhileTheCallWaits()
{
    QVERIFY2(emulator.start({}, {QStringLiteral("--master-silent")}), qPrintable(emulator.failure()));
    LauncherWindow window(emulator.host());
    QVERIFY(window.open());

    PaintRecorder recorder(window.form());
    QTimer::singleShot(500, window->StatusBar1, [&window] { window->StatusBar1->update(); });
    window.clickRefresh();
    QCOMPARE(window.status(), Unable);
    const auto waiting = std::count_if(recorder.painted.cbegin(), recorder.painted.cend(),
                                       [](const PaintedState &state) {
                                           return state.status == QLatin1String("Please wait...");
                                       });
    QVERIFY2(waiting >= 2, "the status bar was not painted again during the call");
}

// The library call runs on one worker thread, started by the first refresh
// and kept: every later refresh runs on that same thread.
void ServerListTest::oneWorkerThreadServesEveryRefresh()
{
    QVERIFY2(emulator.start({{QStringLiteral("Ash"), QStringLiteral("3.17.40")}},
                            {QStringLiteral("--slow"), QStringLiteral("1"), QStringLiteral("--slow-ms"),
                             QStringLiteral("300")}),
             qPrintable(emulator.failure()));
    LauncherWindow window(emulator.host());
    QVERIFY(window.open());
    const QStringList afterFirst = libraryCallThreads();
    QCOMPARE(afterFirst.size(), 1);
    for (int refresh = 1; refresh <= 2; ++refresh) {
        QStringList during;
        QTimer::singleShot(100, window->StatusBar1, [&during] { during = libraryCallThreads(); });
        window.clickRefresh();
        QCOMPARE(window.status(), QStringLiteral("Number of servers:  1"));
        QCOMPARE(during, afterFirst);
    }
}

// Keys and clicks that come while the call waits are not taken, then or
// later: the name stays, and so does join mode.
void ServerListTest::inputDuringACallIsDropped()
{
    QVERIFY2(emulator.start({}, {QStringLiteral("--master-silent")}), qPrintable(emulator.failure()));
    LauncherWindow window(emulator.host());
    QVERIFY(window.open());
    bool sent = false;
    PaintRecorder recorder(window.form(), [&](const PaintedState &state) {
        if (state.status == QLatin1String("Please wait...") && !std::exchange(sent, true)) {
            QTimer::singleShot(0, window->StatusBar1, [&window] {
                QTest::keyClicks(window->TextName, QStringLiteral("xyz"));
                clickOption(window->OptHost);
            });
        }
    });
    window.clickRefresh();
    QCoreApplication::processEvents();
    QVERIFY(sent);
    QCOMPARE(window.status(), Unable);
    QCOMPARE(window->TextName->text(), QStringLiteral("Comet"));
    QVERIFY(window->OptJoin->isChecked());
}

// Who asks the window to close: the player, a termination signal, the end
// of the session.
enum class CloseRequest { Player, Signal, SessionEnd };

void requestClose(Form1 &form, CloseRequest request)
{
    switch (request) {
    case CloseRequest::Player:
        form.close();
        break;
    case CloseRequest::Signal:
        ::raise(SIGTERM);
        break;
    case CloseRequest::SessionEnd: {
        // The window takes the request without looking at the manager, which
        // only the platform can make.
        alignas(QSessionManager) unsigned char manager[sizeof(QSessionManager)] = {};
        Q_EMIT qApp->commitDataRequest(*reinterpret_cast<QSessionManager *>(manager));
        break;
    }
    }
}

ino_t inodeOf(const QString &path)
{
    struct stat status = {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

void ServerListTest::closesDuringACallEndTheWaitAndSaveOnce_data()
{
    QTest::addColumn<QList<CloseRequest>>("requests");
    QTest::newRow("the player closes") << QList{CloseRequest::Player};
    QTest::newRow("a signal") << QList{CloseRequest::Signal};
    QTest::newRow("the session ends") << QList{CloseRequest::SessionEnd};
    QTest::newRow("a signal, then the session ends") << QList{CloseRequest::Signal, CloseRequest::SessionEnd};
    QTest::newRow("the session ends, then a signal") << QList{CloseRequest::SessionEnd, CloseRequest::Signal};
    QTest::newRow("the player closes, then a signal") << QList{CloseRequest::Player, CloseRequest::Signal};
}

// The requests come while the call waits for a master that does not answer:
// the wait ends at once, the registry is saved once, and the call's answer,
// which nobody waits for any more, is neither shown nor reported, nor
// written into the window's records when it comes.
void ServerListTest::closesDuringACallEndTheWaitAndSaveOnce()
{
    QFETCH(QList<CloseRequest>, requests);
    QVERIFY2(emulator.start({{QStringLiteral("Ash"), QStringLiteral("3.17.40")}}, {QStringLiteral("--master-silent")}),
             qPrintable(emulator.failure()));
    LauncherWindow window(emulator.host());
    window.create();
    closeOnTerminationSignals(window.get());
    QVERIFY(window.show());
    const ino_t unsaved = inodeOf(window.registryPath());
    for (ServerEntry &record : window.serverRecords())
        std::memset(&record, 'Z', sizeof record);
    const auto before = window.serverRecords();

    ino_t saved = 0;
    // Started as "Please wait..." is painted, so it runs in the call's wait.
    const auto sendRequests = [&] {
        for (CloseRequest request : requests) {
            requestClose(*window.get(), request);
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            if (!saved)
                saved = inodeOf(window.registryPath());
        }
    };
    PaintRecorder recorder(window.form(), [&](const PaintedState &state) {
        if (state.status == QLatin1String("Please wait..."))
            QTimer::singleShot(0, window->StatusBar1, sendRequests);
    });
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Unable to connect")));
    window.clickRefresh();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();

    QVERIFY(!window.get()->isVisible());
    QVERIFY2(saved != 0 && saved != unsaved, "the registry was not saved");
    QCOMPARE(inodeOf(window.registryPath()), saved);
    QCOMPARE(window.status(), QStringLiteral("Please wait..."));
    QVERIFY(window->CmdRefresh->isEnabled());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QVERIFY(std::memcmp(window.serverRecords().data(), before.data(), sizeof before) == 0);
}

QTEST_MAIN(ServerListTest)
#include "tst_serverlist.moc"
