// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The baseline for the start-up benchmark: the least a Qt Widgets program
// does to put a window like the launcher's on the screen with one line of
// text in it, so that it pays for the fonts as any window with text does.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                                | Qt::WindowCloseButtonHint);
    window.setWindowTitle(QStringLiteral("Zarvo Bare Window"));
    window.setFixedSize(571, 472);
    QLabel line(QStringLiteral("Zarvo Netgame Launcher"), &window);
    line.move(8, 8);
    window.show();
    return app.exec();
}
