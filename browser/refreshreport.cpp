// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "browser/refreshreport.h"

#include <QCoreApplication>

namespace {

// Gives the free functions below a tr() of their own, with their strings looked up in the
// RefreshReport context.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(RefreshReport)
};

QString mastersLine(const QList<MasterOutcome> &masters)
{
    QStringList names;
    for (const MasterOutcome &outcome : masters)
        names << outcome.master;
    const QString list = names.join(QStringLiteral(", "));
    return names.size() == 1 ? Text::tr("Master server: %1").arg(list) : Text::tr("Master servers: %1").arg(list);
}

// Each arg() call fills the lowest-numbered markers still left, so the calls must follow the
// numbering: in the first text the count takes %1 and the pair then takes %2 and %3, while in the
// second the pair comes first.
QString lastListLine(const LastListRefresh &lastList, const QDateTime &now)
{
    const QString age = ageText(lastList.taken, now);
    const QString taken = lastList.taken.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    if (lastList.answered == 0)
        return Text::tr("None of the %1 servers of the last list, taken %2 (%3), answered when asked directly.")
            .arg(lastList.asked)
            .arg(age, taken);
    return Text::tr("Every master failed: the rows come from the last list, taken %1 (%2), "
                    "whose servers were asked directly (%3 of %4 answered).")
        .arg(age, taken)
        .arg(lastList.answered)
        .arg(lastList.asked);
}

// Returns no lines unless more servers answered than the rows show. With 40 listed, 25 answered
// and 10 shown, the first line reports 15 more.
QStringList choiceLines(const RefreshChoice &choice, int shown)
{
    if (choice.answered <= shown)
        return {};
    return {Text::tr("%1 servers were listed and %2 answered: %3 more than the %4 shown.")
                .arg(choice.listed)
                .arg(choice.answered)
                .arg(choice.answered - shown)
                .arg(shown),
            Text::tr("The rows were chosen in this order: pinned servers, then servers with players and a free "
                     "slot, then empty ones, then full ones; the nearest first within each.")};
}

} // namespace

QString ageText(const QDateTime &taken, const QDateTime &now)
{
    // Whole minutes, rounded towards zero: 119 seconds give 1. A `taken` later than `now` gives
    // zero or a negative number, which the next test catches.
    const qint64 minutes = taken.secsTo(now) / 60;
    if (minutes < 1)
        return Text::tr("a moment ago");
    if (minutes < 60)
        return minutes == 1 ? Text::tr("1 minute ago") : Text::tr("%1 minutes ago").arg(minutes);
    const qint64 hours = minutes / 60;
    // Hours run up to 47, so the days below start at 2 and need no singular form; 71 hours still
    // read as 2 days.
    if (hours < 48)
        return hours == 1 ? Text::tr("1 hour ago") : Text::tr("%1 hours ago").arg(hours);
    return Text::tr("%1 days ago").arg(hours / 24);
}

QString refreshReportText(const RefreshFacts &facts, const QDateTime &now)
{
    QStringList lines{mastersLine(facts.masters)};
    for (const MasterOutcome &outcome : facts.masters) {
        // This tests the failure text alone, so a master marked notWaitedFor is listed too if it
        // carries one.
        if (outcome.failure)
            lines << (facts.masters.size() == 1 ? *outcome.failure
                                                : Text::tr("%1: %2").arg(outcome.master, *outcome.failure));
    }
    if (facts.unasked > 0)
        lines << Text::tr("%1 listed servers were not asked.").arg(facts.unasked);
    if (facts.choice)
        lines << choiceLines(*facts.choice, facts.rows);
    // The last list is tested first because everyMasterFailed can be set along with it, and its
    // line tells more. The other line needs rows to explain, so a refresh that failed with none
    // adds neither.
    if (facts.lastList)
        lines << lastListLine(*facts.lastList, now);
    else if (facts.everyMasterFailed && facts.rows > 0)
        lines << Text::tr("Every master failed: the rows are the pinned and recent servers, asked directly.");
    return lines.join(u'\n');
}
