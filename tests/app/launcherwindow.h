// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The launcher window as the window tests drive it: a fresh Form1 over a
// registry file in a temporary directory, shown and active, with the master
// server pointed at a loopback address where nothing listens.
#pragma once

#include "app/form1.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace launchertest {

struct VersionRow
{
    QString displayName;
    QString versionString;
    QString exePath;
};

// Called from initTestCase(), before the first window is made.
inline void prepareEnvironment()
{
    QStandardPaths::setTestModeEnabled(true);
    qputenv("ZARVO_MASTER_HOST", "127.0.0.254");
}

// The registry file as the launcher writes it: three double-quoted fields
// separated by commas, one line per row, each ended by CR LF.
inline void writeRegistry(const QString &path, const QList<VersionRow> &rows)
{
    QByteArray bytes;
    for (const VersionRow &row : rows) {
        bytes += '"' + row.displayName.toUtf8() + "\",\"" + row.versionString.toUtf8() + "\",\""
                 + row.exePath.toUtf8() + "\"\r\n";
    }
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    QCOMPARE(file.write(bytes), bytes.size());
}

class LauncherWindow
{
public:
    // Opens the window over the rows given, or over no file at all.
    void open(const QList<VersionRow> &rows = {})
    {
        window.reset();
        directory = std::make_unique<QTemporaryDir>();
        QVERIFY(directory->isValid());
        const QString registry = directory->filePath(QStringLiteral("versions.csv"));
        if (!rows.isEmpty())
            writeRegistry(registry, rows);
        window = std::make_unique<Form1>(registry);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // The first activation queues a refresh of the server list; it has
        // run once the status bar shows its outcome.
        QTRY_VERIFY(window->StatusBar1->currentMessage() != QLatin1String("Zarvo Netgame Launcher"));
    }

    void close()
    {
        window.reset();
        directory.reset();
    }

    Form1 *operator->() const { return window.get(); }
    Form1 *get() const { return window.get(); }

    // Chooses a tab with the mouse, as the player does.
    void chooseTab(int index) const
    {
        QTabBar *bar = window->TabStrip1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }

private:
    std::unique_ptr<QTemporaryDir> directory;
    std::unique_ptr<Form1> window;
};

// Replaces the text of a text box or editable combo box as the player does:
// click into it, select everything, erase it and type the new text.
inline void retype(QWidget *box, const QString &text)
{
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

// The control that holds the keyboard focus, named by its design name: a
// focus that sits inside a composite control (the tab strip's tab bar)
// counts for that control.
inline QString focusedControlName()
{
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    }
    return {};
}

} // namespace launchertest
