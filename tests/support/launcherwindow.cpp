// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "tests/support/launcherwindow.h"

#include "tests/support/files.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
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

constexpr int FirstRefreshTimeoutMs = 10000;

// The registry's bytes written out here rather than by the launcher's own
// writer, so that a fault in the writer cannot hide in what a test reads:
// three double-quoted fields with inner quotes doubled, ended by CR LF.
QByteArray quotedField(const QString &text)
{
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

void prepareEnvironment()
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

LauncherWindow::LauncherWindow(QString masterHost)
    : masterHost(std::move(masterHost)), registryName(QStringLiteral("versions.csv"))
{
}

LauncherWindow::~LauncherWindow() = default;

QTemporaryDir &LauncherWindow::directory() const
{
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
    window.reset();
    qputenv("ZARVO_MASTER_HOST", masterHost.toUtf8());
    // Each window keeps its last server list in its own directory.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(path(QStringLiteral("cache"))));
    window = std::make_unique<Form1>(registryPath());
}

bool LauncherWindow::show()
{
    const QString startText = status();
    window->show();
    if (!QTest::qWaitForWindowActive(window.get())) {
        qWarning("the launcher window did not become active");
        return false;
    }
    if (!QTest::qWaitFor([&] { return status() != startText; }, FirstRefreshTimeoutMs)) {
        qWarning("the first refresh did not finish");
        return false;
    }
    return true;
}

bool LauncherWindow::open(const QList<VersionEntry> &rows)
{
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
    return window->close();
}

void LauncherWindow::reset()
{
    window.reset();
    temporary.reset();
    registryName = QStringLiteral("versions.csv");
}

void LauncherWindow::chooseTab(int index) const
{
    QTabBar *bar = window->TabStrip1->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

QList<VersionEntry> LauncherWindow::rows() const
{
    return window->versionEntries();
}

void LauncherWindow::setRows(const QList<VersionEntry> &rows) const
{
    window->setVersionEntries(rows);
}

QString LauncherWindow::status() const
{
    return window->StatusBar1->currentMessage();
}

void LauncherWindow::clickRefresh() const
{
    QTest::mouseClick(window->CmdRefresh, Qt::LeftButton);
}

ServerRows LauncherWindow::sortedServerRows() const
{
    ServerRows rows;
    for (int i = 0; i < window->ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = window->ListView1->topLevelItem(i);
        rows.append({serverNameOf(item), shownVersionOf(item)});
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

QTreeWidgetItem *LauncherWindow::serverRow(const QString &serverName) const
{
    const auto found = window->ListView1->findItems(serverName, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

QTreeWidgetItem *LauncherWindow::addServerRow(const QString &serverName, const QString &version) const
{
    return new QTreeWidgetItem(window->ListView1, {serverName, version});
}

void LauncherWindow::clickServer(const QString &serverName) const
{
    QTreeWidgetItem *item = serverRow(serverName);
    QVERIFY2(item, qPrintable(QStringLiteral("no row for ") + serverName));
    clickItem(window->ListView1, item);
}

QString serverNameOf(const QTreeWidgetItem *row)
{
    return row->text(0);
}

QString shownVersionOf(const QTreeWidgetItem *row)
{
    return row->text(1);
}

void typeInto(QWidget *box, const QString &text)
{
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

void clickOption(QAbstractButton *option)
{
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
}

void clickRow(QTreeWidget *list, int position, Qt::KeyboardModifiers modifiers)
{
    clickItem(list, list->topLevelItem(position), modifiers);
}

void clickItem(QTreeWidget *list, QTreeWidgetItem *item, Qt::KeyboardModifiers modifiers)
{
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(item).center());
}

QString focusedControlName()
{
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    }
    return {};
}

} // namespace testkit
