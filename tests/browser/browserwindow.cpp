// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "tests/browser/browserwindow.h"

#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>

namespace {

// Drives the launcher's real window through Qt Test's simulated clicks and reads back what it
// shows. The constructor sets the environment before building the form, showAndAwaitFirstRefresh
// then waits for a status change, and the other methods act on the shown widgets, looking rows up
// afresh each time.
constexpr int RefreshTimeoutMs = 10000;

} // namespace

BrowserWindow::BrowserWindow(const QString &masterHost)
{
    // The variable must be set before Form1 is built, so that the form finds this host however
    // early it reads it.
    qputenv("ZARVO_MASTER_HOST", masterHost.toUtf8());
    window = std::make_unique<Form1>(directory.filePath(QStringLiteral("versions.csv")));
}

bool BrowserWindow::showAndAwaitFirstRefresh()
{
    // The text is taken before show(), since the wait ends at the first status that differs from
    // it. False means the window was not exposed or the text stayed the same for ten seconds.
    const QString designText = status();
    window->show();
    return QTest::qWaitForWindowExposed(window.get())
           && QTest::qWaitFor([&] { return status() != designText; }, RefreshTimeoutMs);
}

void BrowserWindow::setRegistry(const QList<RegistryRow> &rows)
{
    QList<VersionEntry> entries;
    for (const RegistryRow &row : rows)
        entries.append({.displayName = row.displayName, .versionString = row.versionString, .exePath = {}});
    window->setVersionEntries(entries);
}

ServerRows BrowserWindow::sortedRows() const
{
    ServerRows rows;
    for (int i = 0; i < window->ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = window->ListView1->topLevelItem(i);
        rows.append({item->text(0), item->text(1)});
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

QTreeWidgetItem *BrowserWindow::row(const QString &serverName) const
{
    // findItems searches column 0, the name; among rows of equal name the first in the list wins.
    const auto found = window->ListView1->findItems(serverName, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

void BrowserWindow::clickRow(const QString &serverName)
{
    QTreeWidgetItem *item = row(serverName);
    // On failure this returns from clickRow alone; the calling test is marked failed but runs on.
    QVERIFY2(item, qPrintable(QStringLiteral("no row for ") + serverName));
    // A row scrolled out of sight would have its centre outside the viewport, and the click would
    // miss it.
    window->ListView1->scrollToItem(item);
    QTest::mouseClick(window->ListView1->viewport(), Qt::LeftButton, {},
                      window->ListView1->visualItemRect(item).center());
}

void BrowserWindow::clickRefresh()
{
    QTest::mouseClick(window->CmdRefresh, Qt::LeftButton);
}

void BrowserWindow::clickOption(QWidget *option)
{
    // Clicks near the left edge, on the indicator: the centre of a wide option can lie beyond its
    // label, where Qt ignores the click.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
}

QString BrowserWindow::status() const
{
    return window->StatusBar1->currentMessage();
}
