// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The window's wait for the server directory: the wait cursor, and no
// input from the player to the window.
#pragma once

#include <QObject>

class QEvent;
class QWidget;

// The wait cursor for as long as it lives. The first time it is set, the
// cursor is loaded from the cursor theme, which takes longer than painting
// the status text; while the window has not yet been exposed, that would
// hold back its first frame, so it is set once that frame is on the screen.
class WaitCursor : public QObject
{
public:
    explicit WaitCursor(const QWidget &window);
    ~WaitCursor() override;
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void show();

    bool shown = false;
};

// For as long as it lives, the player's input (keys, clicks, the wheel,
// shortcuts) to the window and its controls is dropped, and the wait cursor
// shows; painting, timers, the window's close and other windows (a message
// box) go on.
class WindowWait : public QObject
{
public:
    explicit WindowWait(const QWidget &window);
    ~WindowWait() override;
    WindowWait(const WindowWait &) = delete;
    WindowWait &operator=(const WindowWait &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    const QWidget &window;
    WaitCursor cursor;
};
