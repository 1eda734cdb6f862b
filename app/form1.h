// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The launcher's one window. Its controls hold all of the program's state;
// the handlers are split across app/, versions/, browser/ and launch/ by
// subsystem, and every control carries its design name as object name.
#pragma once

#include "launch/commandline.h"
#include "lobbydir/lobbydir.h"
#include "versions/registry.h"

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
class QLibrary;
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
    // registryFile is where versions.csv is read and written; the program
    // passes the place that versions/registry.h chooses, tests a file of their own.
    explicit Form1(const QString &registryFile, QWidget *parent = nullptr);
    ~Form1() override;

    // Window-level values besides the controls.
    std::array<ServerEntry, 16> ServerList{};
    bool VeltroEdition = false;

    // Direct children of the window.
    QStatusBar *StatusBar1 = nullptr;
    QTabWidget *TabStrip1 = nullptr;
    std::array<QFrame *, 3> FraTab{};
    QPushButton *Command1 = nullptr;
    QLineEdit *TextAnnoyingIntermediate = nullptr;

    // Netgame page.
    QGroupBox *Frame1 = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *ComboChar2 = nullptr;
    QComboBox *ComboChar = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *TextName = nullptr;
    QLabel *Label3 = nullptr;
    QComboBox *ComboColour = nullptr;
    QGroupBox *Frame2 = nullptr;
    QRadioButton *OptHost = nullptr;
    QRadioButton *OptJoin = nullptr;
    QLabel *Label8 = nullptr;
    QComboBox *ComboVer = nullptr;
    QGroupBox *Frame4 = nullptr;
    QTreeWidget *ListView1 = nullptr;
    QPushButton *CmdRefresh = nullptr;
    QGroupBox *FrameJoin = nullptr;
    QLabel *LabelJ1 = nullptr;
    QComboBox *ComboTeam = nullptr;
    QLabel *LabelJ2 = nullptr;
    QLineEdit *TextServer = nullptr;
    QCheckBox *CheckFiles = nullptr;
    QCheckBox *CheckDL = nullptr;
    QGroupBox *FrameHost = nullptr;
    QLabel *LabelH1 = nullptr;
    QLineEdit *TextServerName = nullptr;
    QLabel *LabelH2 = nullptr;
    QComboBox *ComboGameType = nullptr;
    QLabel *LabelH3 = nullptr;
    QLineEdit *TextTime = nullptr;
    UpDown *UpDown1 = nullptr;
    QLabel *LabelH4 = nullptr;
    UpDown *UpDown2 = nullptr;
    QLineEdit *TextMaxPlay = nullptr;
    QLabel *LabelH5 = nullptr;
    UpDown *UpDown3 = nullptr;
    QLineEdit *TextInitMap = nullptr;
    QCheckBox *CheckDedicated = nullptr;
    QCheckBox *CheckAdvertise = nullptr;
    QPushButton *CmdMoreHost = nullptr;

    // Game Versions page.
    QTreeWidget *ListView2 = nullptr;
    QGroupBox *Frame3 = nullptr;
    QLabel *Label5 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QLineEdit *TextDisplayName = nullptr;
    QLabel *Label6 = nullptr;
    QLineEdit *TextVersionString = nullptr;
    QLabel *Label7 = nullptr;
    QLineEdit *TextExePath = nullptr;
    QPushButton *Command4 = nullptr;

    // About page.
    QLabel *Label4 = nullptr;
    QLabel *LabelVersion = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label11 = nullptr;
    QLabel *Picture1 = nullptr;

    // Closes the window when no player is there to answer a message box (a
    // termination signal, the end of the session): a registry that cannot be
    // saved is then reported on standard error, so the close never waits.
    void closeUnattended();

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
    void setHideSelection(bool hide);
    void validateSpinBox(QLineEdit *box, UpDown *spin);
    void unload();

    // Loaded at the first refresh, kept for the window's lifetime (browser/).
    const QString registryFile;
    std::unique_ptr<QLibrary> lobbydir;
    bool unloaded = false;
    bool playerPresent = true;
    bool firstRefreshQueued = false;
};
