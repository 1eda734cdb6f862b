// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "app/updown.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QToolButton>

#include <algorithm>

namespace {

// Mouse clicks and the Up and Down keys both step through the arrow buttons' clicked signal, which
// leads to setValue. After construction only setValue changes the value, and it also tells
// accessibility tools and listeners.
QToolButton *makeArrow(Qt::ArrowType arrow, const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAccessibleName(name);
    return button;
}

} // namespace

// minimum must not exceed maximum, or std::clamp is undefined here and in setValue.
UpDown::UpDown(int minimum, int maximum, int value, QWidget *parent)
    : QWidget(parent)
    , up(makeArrow(Qt::UpArrow, tr("Up"), this))
    , down(makeArrow(Qt::DownArrow, tr("Down"), this))
    , low(minimum)
    , high(maximum)
    , current(std::clamp(value, minimum, maximum))
{
    setFocusPolicy(Qt::TabFocus);
    connect(up, &QToolButton::clicked, this, [this] { setValue(current + step); });
    connect(down, &QToolButton::clicked, this, [this] { setValue(current - step); });
}

void UpDown::setValue(int v)
{
    const int next = std::clamp(v, low, high);
    // At the upper limit a click asks for high + 1, which clamps back to current and ends here
    // without a signal.
    if (next == current)
        return;
    // Stored before anyone is told, so a slot that calls value() sees the new number.
    current = next;
    QAccessibleValueChangeEvent announcement(this, current);
    QAccessible::updateAccessibility(&announcement);
    Q_EMIT valueChanged(current);
}

void UpDown::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Up)
        up->click();
    else if (e->key() == Qt::Key_Down)
        down->click();
    else
        QWidget::keyPressEvent(e);
}

void UpDown::resizeEvent(QResizeEvent *)
{
    const int half = height() / 2;
    up->setGeometry(0, 0, width(), half);
    // The lower arrow takes the odd pixel: a height of 21 splits into 10 and 11.
    down->setGeometry(0, half, width(), height() - half);
}
