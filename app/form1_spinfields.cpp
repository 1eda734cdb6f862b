// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The host number boxes and their spin buttons stay in step: an arrow click
// writes the value into the box, leaving a box reads its number back.
#include "app/form1.h"

#include "app/numberreading.h"
#include "app/updown.h"

#include <QLineEdit>

void Form1::UpDown1_Change()
{
    TextTime->setText(QString::number(UpDown1->value()));
}

void Form1::UpDown2_Change()
{
    TextMaxPlay->setText(QString::number(UpDown2->value()));
}

void Form1::UpDown3_Change()
{
    TextInitMap->setText(QString::number(UpDown3->value()));
}

void Form1::TextTime_Validate()
{
    validateSpinBox(TextTime, UpDown1);
}

void Form1::TextMaxPlay_Validate()
{
    validateSpinBox(TextMaxPlay, UpDown2);
}

void Form1::TextInitMap_Validate()
{
    validateSpinBox(TextInitMap, UpDown3);
}

// The box's number becomes the spin's value, within its range; the box is
// then rewritten with that value even where the value did not change, so it
// always shows what the game will receive.
void Form1::validateSpinBox(QLineEdit *box, UpDown *spin)
{
    spin->setValue(roundIntoRange(readLeadingNumber(box->text()), spin->minimum(), spin->maximum()));
    box->setText(QString::number(spin->value()));
}
