// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "browser/refreshoutcome.h"

#include <algorithm>

RefreshOutcome refreshOutcome(std::int32_t result)
{
    if (result < 0)
        return {0, QStringLiteral("Unable to connect to the Master Server.")};
    return {static_cast<int>(std::min<std::int32_t>(result, ServerRecordCount)),
            QStringLiteral("Number of servers: ") + QLatin1Char(' ') + QString::number(result)};
}
