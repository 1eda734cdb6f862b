// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "browser/serverstatus.h"

#include "common/visibletext.h"
#include "launch/gameoptions.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(ServerStatus)
};

} // namespace

QString gameTypeName(const QString &gameType)
{
    bool isNumber = false;
    const int number = gameType.toInt(&isNumber);
    // toInt takes blanks and a sign around the digits; only the plain
    // decimal form the game writes names a game type.
    if (isNumber && gameType == QString::number(number)) {
        for (const launch::GameType &type : launch::GameTypes) {
            if (type.number == number)
                return QString::fromLatin1(type.name);
        }
    }
    return visibleText(gameType);
}

QString serverStatusText(const ServerDetails &details, const ServerStatusDetails &status)
{
    ServerDetails named = details;
    named.gameType = gameTypeName(details.gameType);
    QStringList lines{QStringLiteral("%1 (%2)").arg(visibleText(status.name), visibleText(status.address)),
                      serverDetailsText(named)};
    const int shown = std::min<int>(ShownStatusPlayers, status.players.size());
    for (int i = 0; i < shown; ++i)
        lines << Text::tr("%1: %2").arg(visibleText(status.players[i].name)).arg(status.players[i].score);
    const int more = std::max<int>(status.playerCount, status.players.size()) - shown;
    if (more > 0)
        lines << Text::tr("and %1 more").arg(more);
    return lines.join(u'\n');
}
