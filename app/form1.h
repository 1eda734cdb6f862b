// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The launcher's one window. Its controls are built by Form1Ui
// (app/form1ui.h); the handlers live in form1_<subject>.cpp in the folder of
// their subject (app/, versions/, browser/, launch/).
#pragma once

#include "app/form1ui.h"
#include "common/joinlink.h"
#include "lobbydir/lobbydir.h"
#include "versions/registryfile.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <variant>

class QPoint;
class QTreeWidgetItem;
class ServerDirectory;
class WindowWait;
struct DirectoryRequest;
struct Handoff;
struct KeptServers;
struct SlotWait;
struct ServerAnswer;
struct ServerListAnswer;
namespace launch {
struct Refusal;
}

// What start-up decides for the window.
struct Form1Settings
{
    // Where versions.csv is read and written.
    RegistryPlaces registry;
    // The masters to ask. A library that can asks them all, an older one the
    // first.
    QList<HostPort> masterServers;
    // Where the last good server list is kept; nowhere without a cache folder.
    std::optional<QString> lastListFile{};
    // The server a join link or --connect names, as given: read before the
    // window is first shown, and its server asked in the first refresh.
    std::optional<JoinRequest> join{};
    // Where the servers the player pins and joins are kept; nowhere without
    // a configuration folder.
    std::optional<QString> keptServersFile{};
    // How often a full server is asked while the player waits for a slot.
    std::chrono::milliseconds slotWaitInterval = std::chrono::seconds(5);
};

class Form1 : public QWidget
{
    Q_OBJECT

public:
    explicit Form1(const Form1Settings &settings, QWidget *parent = nullptr);
    ~Form1() override;

    // Closes the window when no player is there to answer a message box (a
    // termination signal, the end of the session): a registry that cannot be
    // saved is then reported on standard error, so the close never waits.
    void closeUnattended();

    // Whether the registry could not be saved when the window closed with no
    // player to tell; the program then ends with a failing status.
    bool registrySaveFailedUnattended() const { return unattendedSaveFailed; }

    // A later start's request (app/): brings the window to the front, and
    // takes the server it names as a join request of start-up.
    void takeHandoff(const Handoff &handoff);

protected:
    bool event(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    // The test kit's window fixture reaches the controls and the state below.
    friend class Form1TestPeer;

    // Where the window stands with the server directory (browser/).
    enum class DirectoryState { BeforeFirstRefresh, Idle, Refreshing, AskingServer };
    // What the window takes once it waits no more, in order: the notices of
    // an unread registry and kept-servers file after the first refresh, the
    // last join request, and the version question of a join that a refresh
    // held up.
    struct RegistryNotice
    {
    };
    struct VersionQuestion
    {
        HostPort server;
    };
    using Arrival = std::variant<RegistryNotice, JoinRequest, VersionQuestion>;

    // Window life (app/).
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void connectHandlers();
    void unload();

    // Tabs, modes, spin fields, character list (app/).
    void TabStrip1_Click();
    void OptJoin_Click();
    void OptHost_Click();
    void UpDown1_Change();
    void UpDown2_Change();
    void UpDown3_Change();
    void TextTime_Validate();
    void TextMaxPlay_Validate();
    void TextInitMap_Validate();
    void ComboVer_Change();
    void ComboVer_Click();
    void bringToFront(QWidget *front, std::initializer_list<QWidget *> covered);
    void showSpinValue(const UpDown *spin);
    void validateSpinBox(const QLineEdit *box);
    void setHideSelection(bool hide);

    // Version registry (versions/). The rows of ListView2 are the registry's
    // entries; every other part of the window reads and fills the list
    // through versionEntries, setVersionEntries and firstVersionEntry.
    QList<VersionEntry> versionEntries() const;
    void setVersionEntries(const QList<VersionEntry> &entries);
    std::optional<VersionEntry> firstVersionEntry() const;
    void LoadVersions();
    void SaveVersions();
    void ListView2_ItemClick();
    void TextDisplayName_Change();
    void TextVersionString_Change();
    void TextExePath_Change();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void fillVersionList();
    QString firstDisplayName() const;
    void tellUnreadRegistry();

    // Server list (browser/).
    void CmdRefresh_Click();
    void ListView1_ItemClick(QTreeWidgetItem *item);
    void ListView1_Click();
    void ListView1_DblClick(QTreeWidgetItem *item);
    static QString FindVersionName(const QList<VersionEntry> &registry, const QString &version);
    bool IsServerSelected() const;
    QString selectedServerVersion() const;
    QTreeWidgetItem *selectedServerRow() const;
    void takeSelectedServer();
    void showChosenServer(int rowCount);
    void showServerList(const ServerListAnswer &got);
    // The servers asked directly in a refresh: the pinned ones (with a join
    // link's at start-up among them), then the recent ones.
    DirectoryRequest refreshRequest();
    void showLinkVersion(const ServerListAnswer &got);
    // The kept servers (browser/): loaded once, saved on each change.
    void loadKeptServers();
    void keepServers(const KeptServers &servers);
    void keepJoinedServer();
    void tellUnreadKeptServers();
    // The menu of a row (browser/): a right click, the Menu key, Shift+F10.
    void ListView1_ContextMenu(QTreeWidgetItem *row, const QPoint &globalPos);
    void openRowMenuFromKeyboard();
    void copyServerText(int record, bool asLink);
    void pinServer(int record, bool pinned);
    // The wait for a free slot on a full server (browser/).
    void startSlotWait(int record);
    void stopSlotWait(const QString &status = {});
    void askForSlot();
    void takeSlotAnswer(const ServerAnswer &answer);
    // A join link's server (browser/): join mode, the server in TextServer
    // and the version it runs in ComboVer, once the window waits for no
    // answer of the server directory. A text that names no server is
    // refused in a message box and on standard error, and nothing changes.
    void takeJoinRequest(const JoinRequest &request);
    void joinServer(const JoinRequest &request);
    void takeLinkAtStart();
    void askServerVersion(const HostPort &target);
    void showServerVersion(const ServerAnswer &answer);
    void showVersionOf(const ServerAnswer &answer, const QString &refreshReport);
    // The window's wait for the server directory: it takes no input and
    // shows the wait cursor until the answer is shown or the window closes.
    void beginDirectoryWait(DirectoryState waitingFor);
    void endDirectoryWait();
    // Takes in turn what arrived while the window waited, until it waits
    // again.
    void takeWhatArrived();

    // Play (launch/).
    void Command1_Click();
    QString FindVersionExe(const QString &displayName) const;
    QString GetPlayerArgs() const;
    std::variant<QString, launch::Refusal> GetJoinArgs() const;
    QString GetHostArgs() const;

    Form1Ui ui;
    const Form1Settings settings;
    // Why the registry file was not read, told once the window is shown.
    std::optional<QString> unreadRegistry;
    std::array<ServerEntry, LOBBYDIR_RECORD_COUNT> ServerList{};
    bool VeltroEdition = false;
    // The server directory (browser/), from construction for the window's
    // lifetime.
    std::unique_ptr<ServerDirectory> lobbydir;
    // While the window waits for
    // an answer no handler of the player's runs (the window takes no input),
    // and what arrives meanwhile waits in `arrived`. A close does not wait:
    // it drops the answer and saves at once.
    DirectoryState directoryState = DirectoryState::BeforeFirstRefresh;
    std::deque<Arrival> arrived;
    std::unique_ptr<WindowWait> directoryWait;
    // The servers the player keeps, and why their file was not read.
    std::unique_ptr<KeptServers> keptServers;
    std::optional<QString> unreadKeptServers;
    // A join link's server, asked in the first refresh as the server of
    // that position in its request; and why a link named none.
    std::optional<HostPort> linkServer;
    std::optional<int> linkAskedAs;
    std::optional<QString> refusedLink;
    // The version a join link's server put into ComboVer, and the text it
    // replaced, which the player chose: a later link whose server does not
    // answer gives the player's back.
    struct LinkVersion
    {
        QString player;
        QString set;
    };
    std::optional<LinkVersion> linkVersion;
    // Which rows' servers said they were full.
    std::array<bool, LOBBYDIR_RECORD_COUNT> fullRows{};
    std::unique_ptr<SlotWait> slotWait;
    // The control that had the focus when a refresh disabled Refresh.
    QPointer<QWidget> focusBeforeRefresh;
    bool unloaded = false;
    bool unattendedSaveFailed = false;
    bool playerPresent = true;
    bool firstRefreshQueued = false;
};
