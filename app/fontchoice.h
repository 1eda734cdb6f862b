// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Which installed font family the window is drawn with. The controls have
// fixed designed sizes, so a family stands in for the designed one only at
// a size at which every caption fits inside its control.
#pragma once

#include <QStringList>

#include <array>
#include <span>

struct FontChoice
{
    const char *family;
    double points;
};

// The captions' font, in order of preference: the designed family at its
// designed size, then families measured against the designed control sizes,
// each at the largest whole pixel size (at 96 dpi) at which every caption
// fits. Liberation Sans has the widths of the sans serif the window was
// designed with; at 8 points (11 pixels) "Preferred CTF Team:" and "Max.
// Players:" are still 2 pixels too wide, and DejaVu Sans at 7.5 points cuts
// "Time Limit:", "Max. Players:" and "Host new game".
inline constexpr std::array<FontChoice, 4> CaptionFonts{{
    {"MS Sans Serif", 8.25},
    {"Liberation Sans", 7.5},       // fonts-liberation2, which scripts/deps.sh installs
    {"DejaVu Sans Condensed", 7.5}, // fonts-dejavu-extra
    {"DejaVu Sans", 7},             // fonts-dejavu-core, which fontconfig itself pulls in
}};

// The Play button's designed font, drawn bold; where it is missing, the
// captions' family stands in at the same size (the button is wide enough).
inline constexpr FontChoice DesignedPlayFont{"Tahoma", 9.75};

// The first choice whose family is among the installed ones, else the last
// choice. Family names match without regard to case, as fontconfig's do.
FontChoice chooseFont(std::span<const FontChoice> choices, const QStringList &installed);
