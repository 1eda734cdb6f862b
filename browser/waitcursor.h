// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The wait cursor of a call to the server directory.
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
