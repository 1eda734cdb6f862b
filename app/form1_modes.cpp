// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Join and host modes: each enables the controls that take effect in it.
#include "app/form1.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

void setAllEnabled(std::initializer_list<QWidget *> widgets, bool enabled)
{
    for (QWidget *w : widgets)
        w->setEnabled(enabled);
}

// The two options are one stop of the Tab key, on the option chosen, so a
// keyboard user lands on the mode in effect; the arrow keys move between them.
void makeTabStop(QRadioButton *chosen, QRadioButton *other)
{
    chosen->setFocusPolicy(Qt::StrongFocus);
    other->setFocusPolicy(Qt::ClickFocus);
}

} // namespace

void Form1::OptJoin_Click()
{
    setAllEnabled({FrameJoin, LabelJ1, LabelJ2, TextServer, ComboTeam, CheckDL, CheckFiles}, true);
    if (!ListView1->isEnabled()) {
        ListView1->setEnabled(true);
        CmdRefresh->setEnabled(true);
        CmdRefresh_Click();
    }
    setHideSelection(false);
    setAllEnabled({FrameHost, LabelH1, LabelH2, LabelH3, LabelH4, LabelH5, TextServerName,
                ComboGameType, TextTime, TextMaxPlay, TextInitMap, CheckDedicated, CheckAdvertise,
                CmdMoreHost},
               false);
    makeTabStop(OptJoin, OptHost);
}

void Form1::OptHost_Click()
{
    setAllEnabled({FrameJoin, LabelJ1, LabelJ2, TextServer, ComboTeam, CheckDL, CheckFiles}, false);
    ListView1->setEnabled(false);
    CmdRefresh->setEnabled(false);
    setHideSelection(true);
    setAllEnabled({FrameHost, LabelH2, LabelH3, LabelH4, LabelH5, ComboGameType, TextTime,
                TextMaxPlay, TextInitMap, CheckDedicated},
               true);
    makeTabStop(OptHost, OptJoin);
}

// While hidden, the selection of the server list is drawn like the rest of
// the list whenever the list does not have the focus.
void Form1::setHideSelection(bool hide)
{
    QPalette palette = ListView1->palette();
    const QPalette standard = QApplication::palette(ListView1);
    for (QPalette::ColorGroup group : {QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Highlight,
                         hide ? palette.color(group, QPalette::Base)
                              : standard.color(group, QPalette::Highlight));
        palette.setColor(group, QPalette::HighlightedText,
                         hide ? palette.color(group, QPalette::Text)
                              : standard.color(group, QPalette::HighlightedText));
    }
    ListView1->setPalette(palette);
}
