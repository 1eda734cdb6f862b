// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#pragma once

#include <QFont>

struct WindowFonts
{
    QFont captions;   // every control but the Play button
    QFont playButton; // bold
};

// The window's fonts. The families are chosen once, on the first call, from
// those installed then (common/fontchoice.h says which and why); naming only an
// installed family spares Qt a search for a stand-in wherever it is used.
WindowFonts windowFonts();
