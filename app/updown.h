// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// An up-down spin button: two arrow buttons over a whole-number value that
// stays within [minimum, maximum]. A click at a limit stays at the limit.
#pragma once

#include <QWidget>

class QToolButton;

class UpDown : public QWidget
{
    Q_OBJECT

public:
    UpDown(int minimum, int maximum, int value, QWidget *parent = nullptr);

    int value() const { return current; }
    int minimum() const { return low; }
    int maximum() const { return high; }
    int increment() const { return step; }
    // Sets the value, brought into range; emits valueChanged only on a change.
    void setValue(int v);
    QToolButton *upButton() const { return up; }
    QToolButton *downButton() const { return down; }

Q_SIGNALS:
    void valueChanged(int value);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    QToolButton *up;
    QToolButton *down;
    int low;
    int high;
    int current;
    int step = 1;
};
