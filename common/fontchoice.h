// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Which installed font family the window is drawn with. The controls have
// fixed sizes made for MS Sans Serif, so another family stands in for it
// only at a size at which every caption fits inside its control.
#pragma once

#include <QStringList>

#include <array>
#include <span>

struct FontChoice
{
    const char *family;
    double points;
};

// The captions' font, in order of preference: MS Sans Serif at the size the
// layout was made for, then families measured against the controls' sizes,
// each at the largest whole pixel size (at 96 dpi) at which every caption
// fits. Liberation Sans has the widths of MS Sans Serif; at 8 points (11 pixels) "Preferred CTF Team:" and "Max.
// Players:" are still 2 pixels too wide, and DejaVu Sans at 7.5 points cuts
// "Time Limit:", "Max. Players:" and "Host new game".
inline constexpr std::array<FontChoice, 4> CaptionFonts{{
    {"MS Sans Serif", 8.25},
    {"Liberation Sans", 7.5},       // fonts-liberation2, which scripts/deps.sh installs
    {"DejaVu Sans Condensed", 7.5}, // fonts-dejavu-extra
    {"DejaVu Sans", 7},             // fonts-dejavu-core, which fontconfig itself pulls in
}};

// The Play button's own font, drawn bold; where it is missing, the
// captions' family stands in at the same size (the button is wide enough).
inline constexpr FontChoice PlayButtonFont{"Tahoma", 9.75};

// The first choice whose family is among the installed ones, else the last
// choice. Family names match without regard to case, as fontconfig's do.
FontChoice chooseFont(std::span<const FontChoice> choices, const QStringList &installed);
