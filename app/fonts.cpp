// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "app/fonts.h"

#include "common/fontchoice.h"

#include <QFontDatabase>

namespace {

// Picks a family and size for the captions, then for the Play button, once per program, and builds
// fresh QFont objects from them on each call.
struct Choices
{
    FontChoice captions;
    FontChoice playButton;
};

Choices chooseInstalled()
{
    const QStringList installed = QFontDatabase::families();
    const FontChoice captions = chooseFont(CaptionFonts, installed);
    // Needs the captions' choice made first: their family comes last here, so chooseFont falls
    // back to it.
    const FontChoice playChoices[] = {PlayButtonFont, {captions.family, PlayButtonFont.points}};
    return {.captions = captions, .playButton = chooseFont(playChoices, installed)};
}

QFont fontOf(const FontChoice &choice)
{
    QFont font(QString::fromLatin1(choice.family));
    // The integer setPointSize could not hold a size such as 7.5.
    font.setPointSizeF(choice.points);
    return font;
}

} // namespace

WindowFonts windowFonts()
{
    static const Choices chosen = chooseInstalled();
    QFont playButton = fontOf(chosen.playButton);
    playButton.setBold(true);
    return {.captions = fontOf(chosen.captions), .playButton = playButton};
}
