// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "common/fontchoice.h"

#include <algorithm>

// Walks the choices in order, so an earlier entry wins over a later one; choices must hold at
// least one entry, as back() is the fallback.
FontChoice chooseFont(std::span<const FontChoice> choices, const QStringList &installed)
{
    const auto found = std::find_if(choices.begin(), choices.end(), [&](const FontChoice &choice) {
        return installed.contains(QLatin1String(choice.family), Qt::CaseInsensitive);
    });
    return found != choices.end() ? *found : choices.back();
}
