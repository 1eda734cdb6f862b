// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The host number boxes and their spin buttons stay in step: an arrow click
// writes the value into the box, leaving a box reads its number back. Which
// box goes with which spin is SpinFields' (app/form1ui.h).
#include "app/form1.h"

#include "common/numberreading.h"
#include "app/updown.h"

#include <QLineEdit>

#include <algorithm>

namespace {

const SpinField &fieldOfSpin(const Form1Ui &ui, const UpDown *spin)
{
    return *std::ranges::find(SpinFields, spin, [&](const SpinField &field) { return ui.*field.spin; });
}

const SpinField &fieldOfBox(const Form1Ui &ui, const QLineEdit *box)
{
    return *std::ranges::find(SpinFields, box, [&](const SpinField &field) { return ui.*field.box; });
}

} // namespace

void Form1::UpDown1_Change()
{
    showSpinValue(ui.UpDown1);
}

void Form1::UpDown2_Change()
{
    showSpinValue(ui.UpDown2);
}

void Form1::UpDown3_Change()
{
    showSpinValue(ui.UpDown3);
}

void Form1::TextTime_Validate()
{
    validateSpinBox(ui.TextTime);
}

void Form1::TextMaxPlay_Validate()
{
    validateSpinBox(ui.TextMaxPlay);
}

void Form1::TextInitMap_Validate()
{
    validateSpinBox(ui.TextInitMap);
}

void Form1::showSpinValue(const UpDown *spin)
{
    (ui.*fieldOfSpin(ui, spin).box)->setText(QString::number(spin->value()));
}

// The box's number becomes the spin's value, within its range; the box is
// then rewritten with that value even where the value did not change, so it
// always shows what the game will receive.
void Form1::validateSpinBox(const QLineEdit *box)
{
    const SpinField &field = fieldOfBox(ui, box);
    UpDown *spin = ui.*field.spin;
    spin->setValue(roundIntoRange(readLeadingNumber(box->text()), spin->minimum(), spin->maximum()));
    (ui.*field.box)->setText(QString::number(spin->value()));
}
