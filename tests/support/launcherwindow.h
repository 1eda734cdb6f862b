// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The launcher window as the window tests drive it: a Form1 over a registry
// file in a temporary directory of its own, with the master server on a
// loopback address the test chooses.
#pragma once

#include "app/form1.h"
#include "common/programoptions.h"
#include "tests/support/masteremulator.h"
#include "versions/registry.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class QAbstractButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace testkit {

// Called from initTestCase(), before the first window is made: the standard
// paths of the test mode, and Qt's own dialogs rather than the desktop's.
void prepareEnvironment();

// The name and "Version" column of every server row, sorted by name: the
// library lists the servers in the order their answers arrive.
using ServerRows = QList<QPair<QString, QString>>;

// What a row of the server list shows: the server's name, and its version as
// the "Version" column gives it (the registry's display name when it has one).
QString serverNameOf(const QTreeWidgetItem *row);
QString shownVersionOf(const QTreeWidgetItem *row);

class LauncherWindow
{
public:
    explicit LauncherWindow(QString masterHost = SilentMasterHost);
    ~LauncherWindow();

    // The master the next window made asks.
    void setMasterHost(const QString &host) { masterServers = {HostPort{.host = host, .port = DefaultMasterServerPort}}; }
    // The masters it asks, each as the command line gives one.
    void setMasterServers(const QList<HostPort> &masters) { masterServers = masters; }
    // The server the next window made is to join, as start-up hands over a
    // join link or --connect.
    void setJoinRequest(const std::optional<JoinRequest> &request) { joinRequest = request; }
    // How often the next window made asks a full server while the player
    // waits for a slot on it.
    void setSlotWaitInterval(std::chrono::milliseconds interval) { slotWaitInterval = interval; }
    // The window's kept servers (config/zarvo-launcher/servers in the
    // temporary directory).
    QString keptServersPath() const;

    // A path in the window's temporary directory (the directory itself when
    // none is given). It is made on first use and removed by reset(), so
    // every test starts from an empty one.
    QString path(const QString &relative = {}) const;

    // versions.csv in the temporary directory unless another name is set.
    QString registryPath() const;
    void setRegistryFileName(const QString &name) { registryName = name; }
    // The registry file as the launcher writes it, one line for each row.
    void writeRegistry(const QList<VersionEntry> &rows) const;

    // Makes a fresh Form1 over the registry file, pointed at the master host,
    // and does not show it.
    void create();
    // Shows the window and waits until it is active and the refresh of its
    // first activation has shown its outcome in the status bar.
    [[nodiscard]] bool show();
    // create() and show() over the rows given, or over no file at all.
    [[nodiscard]] bool open(const QList<VersionEntry> &rows = {});
    // create() and show() over a registry file of exactly these bytes.
    [[nodiscard]] bool openWithBytes(const QByteArray &bytes);
    // Closes the window as the player does; it stays to be looked at.
    bool close();
    // Drops the window and the temporary directory.
    void reset();

    // The window's controls, reached by their names (window->TextName).
    const Form1Ui *operator->() const;
    const Form1Ui &form() const { return *operator->(); }
    // The window itself, as a widget.
    Form1 *get() const { return window.get(); }

    // What the window keeps besides its controls.
    bool veltroEdition() const;
    std::array<ServerEntry, LOBBYDIR_RECORD_COUNT> &serverRecords() const;
    bool isServerSelected() const;
    // Whether the window waits for an answer of the server directory (a
    // refresh, a server's version) and takes no input meanwhile.
    bool isWaitingForDirectory() const;
    // The executable the registry gives for a display name, as Play finds it.
    QString findVersionExe(const QString &displayName) const;

    // Chooses a tab with the mouse, as the player does.
    void chooseTab(int index) const;

    // The Game Versions list, row by row, and rows put straight into it.
    QList<VersionEntry> rows() const;
    void setRows(const QList<VersionEntry> &rows) const;

    // The server list and the status bar.
    QString status() const;
    // Clicks Refresh and waits until the refresh has shown its outcome.
    void clickRefresh() const;
    ServerRows sortedServerRows() const;
    QTreeWidgetItem *serverRow(const QString &serverName) const;
    // Puts a row into the server list as a refresh shows one, for a test that
    // needs a server without a master; the records behind the list stay.
    QTreeWidgetItem *addServerRow(const QString &serverName, const QString &version) const;
    void clickServer(const QString &serverName) const;

private:
    QTemporaryDir &directory() const;

    QList<HostPort> masterServers;
    std::optional<JoinRequest> joinRequest;
    std::chrono::milliseconds slotWaitInterval = std::chrono::seconds(5);
    QString registryName;
    mutable std::unique_ptr<QTemporaryDir> temporary;
    std::unique_ptr<Form1> window;
};

// Replaces the text of a text box or editable combo box as the player does:
// click into it, select everything, erase it and type the new text.
void typeInto(QWidget *box, const QString &text);

// Clicks an option button or check box on its indicator.
void clickOption(QAbstractButton *option);

// Clicks the row at that position, or that item, of a list view.
void clickRow(QTreeWidget *list, int position, Qt::KeyboardModifiers modifiers = {});
void clickItem(QTreeWidget *list, QTreeWidgetItem *item, Qt::KeyboardModifiers modifiers = {});

// The control that holds the keyboard focus, named by its object name: a
// focus that sits inside a composite control (the tab strip's tab bar)
// counts for that control.
QString focusedControlName();

} // namespace testkit
