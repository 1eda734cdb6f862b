// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "browser/waitcursor.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

WaitCursor::WaitCursor(const QWidget &window)
{
    QWindow *const handle = window.windowHandle();
    if (handle && !handle->isExposed())
        handle->installEventFilter(this);
    else
        show();
}

WaitCursor::~WaitCursor()
{
    if (shown)
        QApplication::restoreOverrideCursor();
}

bool WaitCursor::eventFilter(QObject *watched, QEvent *e)
{
    // The window paints its first frame as it handles this event; the
    // cursor follows it, unless the call is over by then.
    if (e->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
        watched->removeEventFilter(this);
        QMetaObject::invokeMethod(this, &WaitCursor::show, Qt::QueuedConnection);
    }
    return false;
}

void WaitCursor::show()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    shown = true;
}
