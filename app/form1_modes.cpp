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

#include <array>

namespace {

template <std::size_t N>
void setAllEnabled(const std::array<QWidget *, N> &widgets, bool enabled)
{
    for (QWidget *w : widgets)
        w->setEnabled(enabled);
}

// What joining takes: on in join mode, off in host mode.
std::array<QWidget *, 7> joinControls(const Form1Ui &ui)
{
    return {ui.FrameJoin, ui.LabelJ1, ui.LabelJ2, ui.TextServer, ui.ComboTeam, ui.CheckDL, ui.CheckFiles};
}

// What hosting takes: on in host mode, off in join mode.
std::array<QWidget *, 10> hostControls(const Form1Ui &ui)
{
    return {ui.FrameHost, ui.LabelH2, ui.LabelH3, ui.LabelH4, ui.LabelH5, ui.ComboGameType,
            ui.TextTime, ui.TextMaxPlay, ui.TextInitMap, ui.CheckDedicated};
}

// The host frame's controls of what the launcher does not offer yet (the
// server's name, advertising, more settings): join mode turns them off with
// the others, host mode leaves them off.
std::array<QWidget *, 4> hostControlsNotOffered(const Form1Ui &ui)
{
    return {ui.LabelH1, ui.TextServerName, ui.CheckAdvertise, ui.CmdMoreHost};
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
    setAllEnabled(joinControls(ui), true);
    if (!ui.ListView1->isEnabled()) {
        ui.ListView1->setEnabled(true);
        ui.CmdRefresh->setEnabled(true);
        CmdRefresh_Click();
    }
    setHideSelection(false);
    setAllEnabled(hostControls(ui), false);
    setAllEnabled(hostControlsNotOffered(ui), false);
    makeTabStop(ui.OptJoin, ui.OptHost);
}

void Form1::OptHost_Click()
{
    setAllEnabled(joinControls(ui), false);
    ui.ListView1->setEnabled(false);
    ui.CmdRefresh->setEnabled(false);
    setHideSelection(true);
    setAllEnabled(hostControls(ui), true);
    makeTabStop(ui.OptHost, ui.OptJoin);
}

// While hidden, the selection of the server list is drawn like the rest of
// the list whenever the list does not have the focus.
void Form1::setHideSelection(bool hide)
{
    QPalette palette = ui.ListView1->palette();
    const QPalette standard = QApplication::palette(ui.ListView1);
    for (QPalette::ColorGroup group : {QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Highlight,
                         hide ? palette.color(group, QPalette::Base)
                              : standard.color(group, QPalette::Highlight));
        palette.setColor(group, QPalette::HighlightedText,
                         hide ? palette.color(group, QPalette::Text)
                              : standard.color(group, QPalette::HighlightedText));
    }
    ui.ListView1->setPalette(palette);
}
