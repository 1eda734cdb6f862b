// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "tests/support/launcherwindow.h"

#include "tests/support/files.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>

namespace testkit {
namespace {

// Also bounds the wait after a click on the refresh button.
constexpr int FirstRefreshTimeoutMs = 10000;

// The registry's bytes written out here rather than by the launcher's own
// writer, so that a fault in the writer cannot hide in what a test reads:
// three double-quoted fields with inner quotes doubled, ended by CR LF.
QByteArray quotedField(const QString &text)
{
    // For example, a "b" becomes "a ""b""" and an empty text becomes a bare pair of quotes.
    return '"' + text.toUtf8().replace('"', "\"\"") + '"';
}

QByteArray registryBytes(const QList<VersionEntry> &rows)
{
    QByteArray bytes;
    for (const VersionEntry &row : rows) {
        bytes += quotedField(row.displayName) + ',' + quotedField(row.versionString) + ','
                 + quotedField(row.exePath) + "\r\n";
    }
    return bytes;
}

} // namespace
} // namespace testkit

// The window's state and controls, which it keeps to itself, for the kit.
class Form1TestPeer
{
public:
    static const Form1Ui &controls(const Form1 &window) { return window.ui; }
    static bool veltroEdition(const Form1 &window) { return window.VeltroEdition; }
    // A reference to the window's own array, not a copy: a test that writes to it changes what the
    // window sees, and it must not be used once the window is gone.
    static auto &serverRecords(Form1 &window) { return window.ServerList; }
    static bool isServerSelected(const Form1 &window) { return window.IsServerSelected(); }
    static bool isWaitingForDirectory(const Form1 &window) { return window.directoryWait != nullptr; }
    static QString findVersionExe(const Form1 &window, const QString &displayName)
    {
        return window.FindVersionExe(displayName);
    }
    static QList<VersionEntry> versionEntries(const Form1 &window) { return window.versionEntries(); }
    static void setVersionEntries(Form1 &window, const QList<VersionEntry> &entries)
    {
        window.setVersionEntries(entries);
    }
};

namespace testkit {

void prepareEnvironment()
{
    // Sends the standard locations to Qt's test directories, so that a run does not touch the
    // user's own settings and caches. Qt's own dialogs replace the native ones because a test can
    // find and drive them as widgets.
    QStandardPaths::setTestModeEnabled(true);
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

LauncherWindow::LauncherWindow(QString masterHost)
    : masterServers{HostPort{.host = std::move(masterHost), .port = DefaultMasterServerPort}}, registryName(QStringLiteral("versions.csv"))
{
}

LauncherWindow::~LauncherWindow() = default;

QTemporaryDir &LauncherWindow::directory() const
{
    // Made on first use, so a test can ask for paths and write files before there is a window.
    // After reset() the next call makes a new directory, and paths taken earlier no longer hold.
    if (!temporary) {
        temporary = std::make_unique<QTemporaryDir>();
        if (!temporary->isValid())
            qFatal("cannot make a temporary directory: %s", qPrintable(temporary->errorString()));
    }
    return *temporary;
}

QString LauncherWindow::path(const QString &relative) const
{
    return relative.isEmpty() ? directory().path() : directory().filePath(relative);
}

QString LauncherWindow::registryPath() const
{
    return path(registryName);
}

void LauncherWindow::writeRegistry(const QList<VersionEntry> &rows) const
{
    writeFile(registryPath(), registryBytes(rows));
}

void LauncherWindow::create()
{
    // The old window goes first. Assigning alone would build the new one while the old one still
    // lived, with both working on the same files.
    window.reset();
    // Each window keeps its last server list in its own directory.
    window = std::make_unique<Form1>(Form1Settings{
        .registry = {.readFrom = registryPath(), .saveTo = registryPath()},
        .masterServers = masterServers,
        .lastListFile = path(QStringLiteral("cache/zarvo-launcher/last-list")),
        .join = joinRequest,
        .keptServersFile = keptServersPath(),
        .slotWaitInterval = slotWaitInterval,
    });
}

QString LauncherWindow::keptServersPath() const
{
    return path(QStringLiteral("config/zarvo-launcher/servers"));
}

bool LauncherWindow::show()
{
    // Taken before the window is shown, as the end of the first refresh is recognised by a changed
    // text.
    const QString startText = status();
    window->show();
    if (!QTest::qWaitForWindowActive(window.get())) {
        qWarning("the launcher window did not become active");
        return false;
    }
    // Both conditions are needed. Before the refresh starts nothing is being waited for, so the
    // second alone could pass at once; the text alone could change while the directory is still
    // being asked.
    if (!QTest::qWaitFor([&] { return status() != startText && !isWaitingForDirectory(); }, FirstRefreshTimeoutMs)) {
        qWarning("the first refresh did not finish");
        return false;
    }
    return true;
}

bool LauncherWindow::open(const QList<VersionEntry> &rows)
{
    // With no rows the registry file is left as it is, so a test can open the window on a missing
    // file or on one it wrote itself.
    if (!rows.isEmpty())
        writeRegistry(rows);
    create();
    return show();
}

bool LauncherWindow::openWithBytes(const QByteArray &bytes)
{
    writeFile(registryPath(), bytes);
    create();
    return show();
}

bool LauncherWindow::close()
{
    // False when the window refuses to close. The window object stays until reset() or the next
    // create(), so its controls can still be read.
    return window->close();
}

void LauncherWindow::reset()
{
    // The window goes before the directory that holds its files, which is removed along with its
    // object. The master servers and the slot wait keep their values for the next window.
    window.reset();
    temporary.reset();
    registryName = QStringLiteral("versions.csv");
    joinRequest.reset();
}

const Form1Ui *LauncherWindow::operator->() const
{
    // Needs a window: create() must have run, and reset() not since.
    return &Form1TestPeer::controls(*window);
}

bool LauncherWindow::veltroEdition() const
{
    return Form1TestPeer::veltroEdition(*window);
}

std::array<ServerEntry, LOBBYDIR_RECORD_COUNT> &LauncherWindow::serverRecords() const
{
    return Form1TestPeer::serverRecords(*window);
}

bool LauncherWindow::isServerSelected() const
{
    return Form1TestPeer::isServerSelected(*window);
}

QString LauncherWindow::findVersionExe(const QString &displayName) const
{
    return Form1TestPeer::findVersionExe(*window, displayName);
}

void LauncherWindow::chooseTab(int index) const
{
    QTabBar *bar = form().TabStrip1->tabBar();
    // A real click on the middle of the tab, so the change takes the same path as a user's.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

QList<VersionEntry> LauncherWindow::rows() const
{
    return Form1TestPeer::versionEntries(*window);
}

void LauncherWindow::setRows(const QList<VersionEntry> &rows) const
{
    Form1TestPeer::setVersionEntries(*window, rows);
}

QString LauncherWindow::status() const
{
    return form().StatusBar1->currentMessage();
}

void LauncherWindow::clickRefresh() const
{
    // The click is delivered before mouseClick returns, so a wait begun in its handler is already
    // visible to the check below. A timeout only warns, and the test goes on.
    QTest::mouseClick(form().CmdRefresh, Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return !isWaitingForDirectory(); }, FirstRefreshTimeoutMs))
        qWarning("the refresh did not finish");
}

bool LauncherWindow::isWaitingForDirectory() const
{
    return Form1TestPeer::isWaitingForDirectory(*window);
}

ServerRows LauncherWindow::sortedServerRows() const
{
    ServerRows rows;
    for (int i = 0; i < form().ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = form().ListView1->topLevelItem(i);
        rows.append({serverNameOf(item), shownVersionOf(item)});
    }
    // Sorted here so that a comparison does not depend on the order in which the list shows its
    // rows.
    std::sort(rows.begin(), rows.end());
    return rows;
}

QTreeWidgetItem *LauncherWindow::serverRow(const QString &serverName) const
{
    // The whole name must match, case included. Of several rows with one name the first is
    // returned.
    const auto found = form().ListView1->findItems(serverName, Qt::MatchExactly, ServerColumns.name.index);
    return found.isEmpty() ? nullptr : found.first();
}

QTreeWidgetItem *LauncherWindow::addServerRow(const QString &serverName, const QString &version) const
{
    // The constructor appends the row to the list, which then owns it. Only the view changes: no
    // server record is added to go with the row.
    auto *row = new QTreeWidgetItem(form().ListView1);
    row->setText(ServerColumns.name.index, serverName);
    row->setText(ServerColumns.version.index, version);
    return row;
}

void LauncherWindow::clickServer(const QString &serverName) const
{
    QTreeWidgetItem *item = serverRow(serverName);
    // On failure this marks the test as failed but returns from this function only, so the caller
    // still runs its next lines.
    QVERIFY2(item, qPrintable(QStringLiteral("no row for ") + serverName));
    clickItem(form().ListView1, item);
}

QString serverNameOf(const QTreeWidgetItem *row)
{
    return row->text(ServerColumns.name.index);
}

QString shownVersionOf(const QTreeWidgetItem *row)
{
    return row->text(ServerColumns.version.index);
}

void typeInto(QWidget *box, const QString &text)
{
    // The click gives the box the focus; select all and Backspace then clear it, so the text
    // replaces the old content rather than joining it. An empty text just clears the box.
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

void clickOption(QAbstractButton *option)
{
    // Near the left edge, where the indicator is: the middle of an option stretched wider than its
    // label can lie outside the part that reacts to clicks.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
}

void clickRow(QTreeWidget *list, int position, Qt::KeyboardModifiers modifiers)
{
    clickItem(list, list->topLevelItem(position), modifiers);
}

void clickItem(QTreeWidget *list, QTreeWidgetItem *item, Qt::KeyboardModifiers modifiers)
{
    // Scrolled into view first, as a row out of sight has its rectangle outside the visible area.
    // That rectangle is in the viewport's coordinates, so the click goes to the viewport and not
    // to the list.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(item).center());
}

QString focusedControlName()
{
    // The focus may be on an inner part of a control, unnamed or with one of Qt's internal qt_
    // names, such as the line edit in a spin box. Climbing the parents finds the control that
    // carries a name of its own; with no focus the result is empty.
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    }
    return {};
}

} // namespace testkit
