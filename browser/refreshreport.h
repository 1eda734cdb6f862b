// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The masters a refresh asks, and the report beside the status text (the
// status bar's tool tip and standard error): which masters were asked, why
// each one that failed failed, and where the rows came from when every
// master failed.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct MasterOutcome
{
    // Its host-and-port text.
    QString master;
    // Why it gave no list; nothing when it gave one.
    std::optional<QString> failure{};
    // The call had every answer it had room for before the list came: no
    // failure of the master.
    bool notWaitedFor = false;
};

struct LastListRefresh
{
    QDateTime taken;
    int asked = 0;
    int answered = 0;
};

// How many servers were listed and answered, when the library counts them.
struct RefreshChoice
{
    int listed = 0;
    int answered = 0;
};

struct RefreshFacts
{
    QList<MasterOutcome> masters;
    // Listed servers that the library left unasked.
    int unasked = 0;
    // Set when every master failed and the servers of the last list were
    // asked directly.
    std::optional<LastListRefresh> lastList{};
    // Every master failed; the rows, if any, are of servers asked directly.
    bool everyMasterFailed = false;
    std::optional<RefreshChoice> choice{};
    // The rows shown.
    int rows = 0;
};

// How long ago `taken` was at `now`, in whole minutes, hours or days
// ("2 hours ago"); a time to come reads as "a moment ago".
QString ageText(const QDateTime &taken, const QDateTime &now);

// One line naming the masters asked ("Master server: a:28910", or "Master
// servers: a:28910, b:28910"), then a line for each master that failed: its
// reason alone when it is the only master, else the master and its reason.
// Then the servers left unasked; when more servers answered than the rows
// show, how many were listed and answered and the order the rows were chosen
// in; and where the rows came from when every master failed: the last list,
// how old it is at `now` and when it was taken, in local time.
QString refreshReportText(const RefreshFacts &facts, const QDateTime &now = QDateTime::currentDateTimeUtc());
