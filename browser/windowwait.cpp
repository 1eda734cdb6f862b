// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "browser/windowwait.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace {

bool isPlayerInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

} // namespace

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

// Input reaches a control through the application, so the filter sits there
// and lets through what is meant for another window.
WindowWait::WindowWait(const QWidget &window)
    : window(window)
    , cursor(window)
{
    QCoreApplication::instance()->installEventFilter(this);
}

WindowWait::~WindowWait()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool WindowWait::eventFilter(QObject *watched, QEvent *e)
{
    if (!isPlayerInput(e->type()))
        return false;
    if (watched->isWidgetType())
        return static_cast<QWidget *>(watched)->window() == &window;
    // The window system's window of the window itself.
    return watched == window.windowHandle();
}
