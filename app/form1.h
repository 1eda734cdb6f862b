// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The launcher's one window. Its controls hold all of the program's state.
// The handlers live in form1_<subject>.cpp in the folder of their subject
// (app/, versions/, browser/, launch/); each control's member name is also
// its object name, by which the tests find it.
#pragma once

#include "browser/lastlistfile.h"
#include "browser/serverdirectory.h"
#include "launch/commandline.h"
#include "lobbydir/lobbydir.h"
#include "versions/registryfile.h"

#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class UpDown;

// The title of every message box of the program.
inline const QString ApplicationTitle = QStringLiteral("ZarvoMSLaunch");

class Form1 : public QWidget
{
    Q_OBJECT

public:
    // registry is where versions.csv is read and written; the program passes
    // the places that versions/registryfile.h chooses, tests files of their
    // own. With one file, it is read and written there.
    explicit Form1(const RegistryPlaces &registry, QWidget *parent = nullptr);
    explicit Form1(const QString &registryFile, QWidget *parent = nullptr);
    ~Form1() override;

    // Window-level values besides the controls.
    std::array<ServerEntry, 16> ServerList{};
    bool VeltroEdition = false;
    // The master every refresh asks; start-up takes ZARVO_MASTER_HOST, else
    // the built-in host, and the program's --master comes over both.
    QString MasterServerHost;

    // Direct children of the window.
    QStatusBar *StatusBar1 = nullptr; // status line: the program name, then the outcome of each refresh
    QTabWidget *TabStrip1 = nullptr; // tabs "Netgame", "Game Versions", "About"
    std::array<QFrame *, 3> FraTab{}; // the three tab pages, in tab order
    QPushButton *Command1 = nullptr; // "Play Zarvo"
    QLineEdit *TextAnnoyingIntermediate = nullptr; // hidden; holds the port of the server last clicked

    // Netgame page.
    QGroupBox *Frame1 = nullptr; // "Player Setup"
    QLabel *Label1 = nullptr; // "Character:"
    QComboBox *ComboChar2 = nullptr; // the three characters of every version but Veltro
    QComboBox *ComboChar = nullptr; // the twelve characters of a Veltro edition
    QLabel *Label2 = nullptr; // "Player Name:"
    QLineEdit *TextName = nullptr;
    QLabel *Label3 = nullptr; // "Colour:"
    QComboBox *ComboColour = nullptr;
    QGroupBox *Frame2 = nullptr; // "Netgame Setup"
    QRadioButton *OptHost = nullptr; // "Host new game"
    QRadioButton *OptJoin = nullptr; // "Join existing game"
    QLabel *Label8 = nullptr; // "Version:"
    QComboBox *ComboVer = nullptr; // the game version to play, typed or picked from the registry
    QGroupBox *Frame4 = nullptr; // "Master Server"
    QTreeWidget *ListView1 = nullptr; // the server list: "Server Name", "Version"
    QPushButton *CmdRefresh = nullptr; // "Refresh"
    QGroupBox *FrameJoin = nullptr; // "Join"
    QLabel *LabelJ1 = nullptr; // "Server:"
    QComboBox *ComboTeam = nullptr; // the preferred team
    QLabel *LabelJ2 = nullptr; // "Preferred CTF Team:"
    QLineEdit *TextServer = nullptr; // the server to join, ADDRESS:PORT
    QCheckBox *CheckFiles = nullptr; // "Don't check server for files"
    QCheckBox *CheckDL = nullptr; // "Don't download files from server"
    QGroupBox *FrameHost = nullptr; // "Host"
    QLabel *LabelH1 = nullptr; // "Server Name:"
    QLineEdit *TextServerName = nullptr; // the hosted game's name; stays disabled
    QLabel *LabelH2 = nullptr; // "Game Type:"
    QComboBox *ComboGameType = nullptr;
    QLabel *LabelH3 = nullptr; // "Time Limit:"
    QLineEdit *TextTime = nullptr;
    UpDown *UpDown1 = nullptr; // spins TextTime, 0 to 60
    QLabel *LabelH4 = nullptr; // "Max. Players:"
    UpDown *UpDown2 = nullptr; // spins TextMaxPlay, 2 to 32
    QLineEdit *TextMaxPlay = nullptr;
    QLabel *LabelH5 = nullptr; // "Initial Map:"
    UpDown *UpDown3 = nullptr; // spins TextInitMap, 1 to 99
    QLineEdit *TextInitMap = nullptr;
    QCheckBox *CheckDedicated = nullptr; // "Dedicated"
    QCheckBox *CheckAdvertise = nullptr; // "Advertise on Master Server"; stays disabled
    QPushButton *CmdMoreHost = nullptr; // "More..."; stays disabled

    // Game Versions page.
    QTreeWidget *ListView2 = nullptr; // the registry: "Name", "Version String", "Executable Path"
    QGroupBox *Frame3 = nullptr; // "Game Version Settings"
    QLabel *Label5 = nullptr; // "Display Name:"
    QPushButton *Command2 = nullptr; // "Add New Entry"
    QPushButton *Command3 = nullptr; // "Remove Entry"
    QLineEdit *TextDisplayName = nullptr;
    QLabel *Label6 = nullptr; // "Version String:"
    QLineEdit *TextVersionString = nullptr;
    QLabel *Label7 = nullptr; // "Executable Path:"
    QLineEdit *TextExePath = nullptr;
    QPushButton *Command4 = nullptr; // "Browse..."

    // About page.
    QLabel *Label4 = nullptr; // the program name and its makers
    QLabel *LabelVersion = nullptr; // "Version MAJOR.MINOR"
    QLabel *Label9 = nullptr; // the notice that this is a work-in-progress build
    QLabel *Label10 = nullptr; // where suggestions and fault reports go
    QLabel *Label11 = nullptr; // thanks to the makers of the game
    QLabel *Picture1 = nullptr; // the launcher icon

    // Closes the window when no player is there to answer a message box (a
    // termination signal, the end of the session): a registry that cannot be
    // saved is then reported on standard error, so the close never waits.
    void closeUnattended();

    // Whether the registry could not be saved when the window closed with no
    // player to tell; the program then ends with a failing status.
    bool registrySaveFailedUnattended() const { return unattendedSaveFailed; }

    // Window life (app/).
    void Form_Load();
    void Form_Activate();
    void Form_Unload();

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

    // Server list (browser/).
    void CmdRefresh_Click();
    void ListView1_ItemClick(QTreeWidgetItem *item);
    void ListView1_Click();
    void ListView1_DblClick(QTreeWidgetItem *item);
    QString FindVersionName(const QString &version) const;
    bool IsServerSelected() const;

    // Play (launch/).
    void Command1_Click();
    QString FindVersionExe(const QString &displayName) const;
    QString GetPlayerArgs() const;
    launch::JoinArgs GetJoinArgs() const;
    QString GetHostArgs() const;

protected:
    bool event(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void buildNetgamePage();
    void buildVersionsPage();
    void buildAboutPage();
    void setTabOrder();
    void connectHandlers();
    void bringToFront(QWidget *front, std::initializer_list<QWidget *> covered);
    void fillVersionList();
    QString firstDisplayName() const;
    QString selectedServerVersion() const;
    QTreeWidgetItem *selectedServerRow() const;
    void takeSelectedServer();
    struct ServerListAnswer
    {
        DirectoryAnswer answer;
        RefreshFacts facts;
    };
    ServerListAnswer askForServers();
    void keepLastList(int rowCount);
    void showChosenServer(int rowCount);
    void setHideSelection(bool hide);
    void validateSpinBox(QLineEdit *box, UpDown *spin);
    void unload();

    const RegistryPlaces registry;
    // The library and its worker thread, from the first refresh for the
    // window's lifetime (browser/).
    ServerDirectory lobbydir;
    // Where the last good server list is kept; nowhere without a cache folder.
    const std::optional<QString> lastListFile = lastListPath(
        {.cacheHome = qEnvironmentVariable("XDG_CACHE_HOME"), .home = qEnvironmentVariable("HOME")});
    bool unloaded = false;
    bool unattendedSaveFailed = false;
    bool playerPresent = true;
    bool firstRefreshQueued = false;
};
