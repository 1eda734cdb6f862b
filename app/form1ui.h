// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The window's form: every control with its name, caption, place and size,
// and the tables that tie controls together (the columns of the two lists,
// each number box and its spin button). setupUi builds it; Form1 gives it
// its behaviour. Each member's name is also its control's object name, by
// which the tests find it.
#pragma once

#include <QCoreApplication>
#include <QtGlobal>

#include <array>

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
class QWidget;
class UpDown;

// A column of a list view: its position, its caption (translated in the
// context "Form1") and its width in twips.
struct ListColumn
{
    int index;
    const char *caption;
    int width;
};

// The server list, ListView1.
struct ServerListColumns
{
    ListColumn name;
    ListColumn version; // the registry's display name when it has one
};
inline constexpr ServerListColumns ServerColumns{
    .name = {0, QT_TRANSLATE_NOOP("Form1", "Server Name"), 3193},
    .version = {1, QT_TRANSLATE_NOOP("Form1", "Version"), 1800},
};

// The registry, ListView2: one row for each entry.
struct VersionListColumns
{
    ListColumn name;
    ListColumn version;
    ListColumn exePath;
};
inline constexpr VersionListColumns VersionColumns{
    .name = {0, QT_TRANSLATE_NOOP("Form1", "Name"), 2880},
    .version = {1, QT_TRANSLATE_NOOP("Form1", "Version String"), 1440},
    .exePath = {2, QT_TRANSLATE_NOOP("Form1", "Executable Path"), 7200},
};

struct Form1Ui
{
    // Its texts are translated in the window's context, "Form1".
    Q_DECLARE_TR_FUNCTIONS(Form1)

public:
    // Builds the controls on window, which becomes the form itself.
    void setupUi(QWidget *window);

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
    QTreeWidget *ListView1 = nullptr; // the server list, in ServerColumns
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
    UpDown *UpDown1 = nullptr; // 0 to 60
    QLabel *LabelH4 = nullptr; // "Max. Players:"
    UpDown *UpDown2 = nullptr; // 2 to 32
    QLineEdit *TextMaxPlay = nullptr;
    QLabel *LabelH5 = nullptr; // "Initial Map:"
    UpDown *UpDown3 = nullptr; // 1 to 99
    QLineEdit *TextInitMap = nullptr;
    QCheckBox *CheckDedicated = nullptr; // "Dedicated"
    QCheckBox *CheckAdvertise = nullptr; // "Advertise on Master Server"; stays disabled
    QPushButton *CmdMoreHost = nullptr; // "More..."; stays disabled

    // Game Versions page.
    QTreeWidget *ListView2 = nullptr; // the registry, in VersionColumns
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

private:
    void buildNetgamePage();
    void buildVersionsPage();
    void buildAboutPage();
    void setTabOrder();
};

// A host number box and the spin button that steps it: the spin sits on the
// box's right edge, an arrow click writes its value into the box, and leaving
// the box reads the number back into the spin.
struct SpinField
{
    QLineEdit *Form1Ui::*box;
    UpDown *Form1Ui::*spin;
};
inline constexpr std::array<SpinField, 3> SpinFields{{
    {&Form1Ui::TextTime, &Form1Ui::UpDown1},
    {&Form1Ui::TextMaxPlay, &Form1Ui::UpDown2},
    {&Form1Ui::TextInitMap, &Form1Ui::UpDown3},
}};
