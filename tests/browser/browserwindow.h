// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The launcher's window as the browser tests drive it: a registry file of
// its own in a temporary directory, shown on the offscreen platform.
#pragma once

#include "app/form1.h"

#include <QPair>
#include <QTemporaryDir>

#include <memory>

struct RegistryRow
{
    QString displayName;
    QString versionString;
};

// The name and "Version" column of every row, sorted by name: the library
// lists the servers in the order their answers arrive.
using ServerRows = QList<QPair<QString, QString>>;

class BrowserWindow
{
public:
    // Points the launcher at the master on `masterHost` and opens the window
    // on an empty directory, so the registry starts from its default entries.
    explicit BrowserWindow(const QString &masterHost);

    // Shows the window and waits for the refresh of its first activation.
    bool showAndAwaitFirstRefresh();

    void setRegistry(const QList<RegistryRow> &rows);
    ServerRows sortedRows() const;
    QTreeWidgetItem *row(const QString &serverName) const;
    void clickRow(const QString &serverName);
    void clickRefresh();
    void clickOption(QWidget *option);
    QString status() const;

    Form1 &form() { return *window; }
    Form1 *operator->() { return window.get(); }

private:
    QTemporaryDir directory;
    std::unique_ptr<Form1> window;
};
