// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The handlers of the window's controls and of the application's quit are
// connected here; the first activation's queued refresh is started in
// app/form1_life.cpp, and the termination signals reach the window through
// app/termination.cpp.
#include "app/form1.h"

#include "app/updown.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

void Form1::connectHandlers()
{
    connect(ui.TabStrip1, &QTabWidget::currentChanged, this, &Form1::TabStrip1_Click);

    connect(ui.OptJoin, &QRadioButton::toggled, this, [this](bool on) { if (on) OptJoin_Click(); });
    connect(ui.OptHost, &QRadioButton::toggled, this, [this](bool on) { if (on) OptHost_Click(); });

    connect(ui.UpDown1, &UpDown::valueChanged, this, &Form1::UpDown1_Change);
    connect(ui.UpDown2, &UpDown::valueChanged, this, &Form1::UpDown2_Change);
    connect(ui.UpDown3, &UpDown::valueChanged, this, &Form1::UpDown3_Change);
    for (const SpinField &field : SpinFields)
        (ui.*field.box)->installEventFilter(this);

    connect(ui.ComboVer, &QComboBox::editTextChanged, this, &Form1::ComboVer_Change);
    connect(ui.ComboVer, &QComboBox::activated, this, &Form1::ComboVer_Click);

    connect(ui.ListView2, &QTreeWidget::itemSelectionChanged, this, &Form1::ListView2_ItemClick);
    connect(ui.TextDisplayName, &QLineEdit::textChanged, this, &Form1::TextDisplayName_Change);
    connect(ui.TextVersionString, &QLineEdit::textChanged, this, &Form1::TextVersionString_Change);
    connect(ui.TextExePath, &QLineEdit::textChanged, this, &Form1::TextExePath_Change);
    connect(ui.Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(ui.Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(ui.Command4, &QPushButton::clicked, this, &Form1::Command4_Click);

    connect(ui.CmdRefresh, &QPushButton::clicked, this, &Form1::CmdRefresh_Click);
    connect(ui.ListView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { ListView1_ItemClick(item); });
    connect(ui.ListView1, &QTreeWidget::itemSelectionChanged, this, &Form1::takeSelectedServer);
    // Enter takes the row under the keyboard's cursor, which it highlights
    // first when the cursor stood on a row without highlighting it.
    connect(ui.ListView1, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        ui.ListView1->setCurrentItem(item);
        ListView1_ItemClick(item);
    });
    connect(ui.ListView1, &QTreeWidget::itemDoubleClicked, this, &Form1::ListView1_DblClick);
    ui.ListView1->viewport()->installEventFilter(this);
    // The menu of a row: a right click on it, or the Menu key or Shift+F10
    // on the row under the keyboard's cursor.
    ui.ListView1->installEventFilter(this);

    connect(ui.Command1, &QPushButton::clicked, this, &Form1::Command1_Click);

    // A quit that does not come through closing the window (the end of the
    // desktop session, for one) still writes the registry.
    connect(qApp, &QGuiApplication::commitDataRequest, this, &Form1::closeUnattended);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &Form1::unload);
}

bool Form1::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::FocusOut) {
        // Validation runs only when the focus moves to another control of
        // this window, not when another window or a popup takes it.
        const auto reason = static_cast<QFocusEvent *>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == ui.TextTime)
                TextTime_Validate();
            else if (watched == ui.TextMaxPlay)
                TextMaxPlay_Validate();
            else if (watched == ui.TextInitMap)
                TextInitMap_Validate();
        }
    } else if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
               && watched == ui.ListView1->viewport()) {
        // A press on the empty part of the list would take the highlight off
        // the server taken last, and the join target would no longer match
        // the highlighted row.
        if (!ui.ListView1->itemAt(static_cast<QMouseEvent *>(e)->position().toPoint()))
            return true;
    } else if (e->type() == QEvent::ContextMenu && (watched == ui.ListView1 || watched == ui.ListView1->viewport())) {
        // The right button's release opens the menu of a row on every
        // platform, whether it asks for a menu on the press or not.
        if (static_cast<QContextMenuEvent *>(e)->reason() != QContextMenuEvent::Mouse)
            openRowMenuFromKeyboard();
        return true;
    } else if (e->type() == QEvent::KeyPress && watched == ui.ListView1) {
        const auto *key = static_cast<QKeyEvent *>(e);
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
            openRowMenuFromKeyboard();
            return true;
        }
    } else if (e->type() == QEvent::MouseButtonRelease && watched == ui.ListView1->viewport()) {
        // The viewport's filter sees the mouse even while the list is
        // disabled in host mode, where the list must not respond.
        const auto *mouse = static_cast<QMouseEvent *>(e);
        if (ui.ListView1->isEnabled() && mouse->button() == Qt::LeftButton)
            ListView1_Click();
        else if (ui.ListView1->isEnabled() && mouse->button() == Qt::RightButton)
            ListView1_ContextMenu(ui.ListView1->itemAt(mouse->position().toPoint()), mouse->globalPosition().toPoint());
    }
    return QWidget::eventFilter(watched, e);
}
