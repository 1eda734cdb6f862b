// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "browser/refreshreport.h"

namespace {

QString mastersLine(const QList<MasterOutcome> &masters)
{
    QStringList names;
    for (const MasterOutcome &outcome : masters)
        names << outcome.master;
    return (names.size() == 1 ? QStringLiteral("Master server: ") : QStringLiteral("Master servers: "))
           + names.join(QStringLiteral(", "));
}

QString lastListLine(const LastListRefresh &lastList)
{
    const QString taken = lastList.taken.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    if (lastList.answered == 0)
        return QStringLiteral("None of the %1 servers of the last list, taken %2, answered when asked directly.")
            .arg(lastList.asked)
            .arg(taken);
    return QStringLiteral("Every master failed: the rows come from the last list, taken %1, "
                          "whose servers were asked directly (%2 of %3 answered).")
        .arg(taken)
        .arg(lastList.answered)
        .arg(lastList.asked);
}

} // namespace

QString refreshReportText(const RefreshFacts &facts)
{
    QStringList lines{mastersLine(facts.masters)};
    for (const MasterOutcome &outcome : facts.masters) {
        if (outcome.failure)
            lines << (facts.masters.size() == 1 ? *outcome.failure : outcome.master + QStringLiteral(": ") + *outcome.failure);
    }
    if (facts.unasked > 0)
        lines << QStringLiteral("%1 listed servers were not asked.").arg(facts.unasked);
    if (facts.lastList)
        lines << lastListLine(*facts.lastList);
    return lines.join(u'\n');
}
