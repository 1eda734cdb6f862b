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

MasterAddress masterAddressOf(const QString &text)
{
    const QString port = QString::fromLatin1(DefaultMasterPort);
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        if (close > 0 && (close == text.size() - 1 || text.at(close + 1) == u':')) {
            const QString given = text.mid(close + 2);
            return {.host = text.mid(1, close - 1), .port = given.isEmpty() ? port : given};
        }
    }
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0 || colon != text.lastIndexOf(u':'))
        return {.host = text, .port = port};
    return {.host = text.left(colon), .port = text.mid(colon + 1)};
}

QString masterAddressText(const MasterAddress &master)
{
    const QString host = master.host.contains(u':') ? u'[' + master.host + u']' : master.host;
    return host + u':' + master.port;
}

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
