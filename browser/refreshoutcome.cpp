// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "browser/refreshoutcome.h"

#include <algorithm>

RefreshOutcome refreshOutcome(std::int32_t result, bool everyMasterFailed)
{
    if (result < 0 || everyMasterFailed)
        return {.rowCount = static_cast<int>(std::clamp<std::int32_t>(result, 0, ServerRecordCount)),
                .statusText = QStringLiteral("Unable to connect to the Master Server."),
                .failed = true};
    // The count is written with the blank that stands where a sign would go,
    // so two blanks follow the colon.
    return {.rowCount = static_cast<int>(std::min<std::int32_t>(result, ServerRecordCount)),
            .statusText = QStringLiteral("Number of servers: ") + QLatin1Char(' ') + QString::number(result),
            .failed = false};
}
