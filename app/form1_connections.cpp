// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Every handler of the window is connected here, in one place.
#include "app/form1.h"

#include "app/updown.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

void Form1::connectHandlers()
{
    connect(TabStrip1, &QTabWidget::currentChanged, this, &Form1::TabStrip1_Click);

    connect(OptJoin, &QRadioButton::toggled, this, [this](bool on) { if (on) OptJoin_Click(); });
    connect(OptHost, &QRadioButton::toggled, this, [this](bool on) { if (on) OptHost_Click(); });

    connect(UpDown1, &UpDown::valueChanged, this, &Form1::UpDown1_Change);
    connect(UpDown2, &UpDown::valueChanged, this, &Form1::UpDown2_Change);
    connect(UpDown3, &UpDown::valueChanged, this, &Form1::UpDown3_Change);
    for (QLineEdit *box : {TextTime, TextMaxPlay, TextInitMap})
        box->installEventFilter(this);

    connect(ComboVer, &QComboBox::editTextChanged, this, &Form1::ComboVer_Change);
    connect(ComboVer, &QComboBox::activated, this, &Form1::ComboVer_Click);

    connect(ListView2, &QTreeWidget::itemSelectionChanged, this, &Form1::ListView2_ItemClick);
    connect(TextDisplayName, &QLineEdit::textChanged, this, &Form1::TextDisplayName_Change);
    connect(TextVersionString, &QLineEdit::textChanged, this, &Form1::TextVersionString_Change);
    connect(TextExePath, &QLineEdit::textChanged, this, &Form1::TextExePath_Change);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form1::Command4_Click);

    connect(CmdRefresh, &QPushButton::clicked, this, &Form1::CmdRefresh_Click);
    connect(ListView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { ListView1_ItemClick(item); });
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, &Form1::takeSelectedServer);
    // Enter takes the row under the keyboard's cursor, which it highlights
    // first when the cursor stood on a row without highlighting it.
    connect(ListView1, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        ListView1->setCurrentItem(item);
        ListView1_ItemClick(item);
    });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, &Form1::ListView1_DblClick);
    ListView1->viewport()->installEventFilter(this);

    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);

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
            if (watched == TextTime)
                TextTime_Validate();
            else if (watched == TextMaxPlay)
                TextMaxPlay_Validate();
            else if (watched == TextInitMap)
                TextInitMap_Validate();
        }
    } else if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
               && watched == ListView1->viewport()) {
        // A press on the empty part of the list would take the highlight off
        // the server taken last, and the join target would no longer match
        // the highlighted row.
        if (!ListView1->itemAt(static_cast<QMouseEvent *>(e)->position().toPoint()))
            return true;
    } else if (e->type() == QEvent::MouseButtonRelease && watched == ListView1->viewport()) {
        // The viewport's filter sees the mouse even while the list is
        // disabled in host mode, where the list must not respond.
        if (ListView1->isEnabled() && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton)
            ListView1_Click();
    }
    return QWidget::eventFilter(watched, e);
}
