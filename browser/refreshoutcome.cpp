// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "browser/refreshoutcome.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(RefreshOutcome)
};

} // namespace

RefreshOutcome refreshOutcome(std::int32_t result, bool everyMasterFailed)
{
    if (result < 0 || everyMasterFailed)
        return {.rowCount = static_cast<int>(std::clamp<std::int32_t>(result, 0, ServerRecordCount)),
                .statusText = Text::tr("Unable to connect to the Master Server."),
                .failed = true};
    // The count is written with the blank that stands where a sign would go,
    // so two blanks follow the colon.
    return {.rowCount = static_cast<int>(std::min<std::int32_t>(result, ServerRecordCount)),
            .statusText = Text::tr("Number of servers:  %1").arg(result),
            .failed = false};
}
