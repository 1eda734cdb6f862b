// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// What the window asks the server directory, and how: a refresh asks the
// masters and the servers the window names and, when every master fails,
// the servers of the last good list directly beside those; a list the
// masters give becomes the last good list. The direct question for one
// server's version, or whether it has a free slot, goes the same way. Each
// answer comes back as a signal; nothing here waits.
#pragma once

#include "browser/directoryjob.h"
#include "browser/refreshreport.h"

#include <QObject>
#include <QString>

#include <optional>

struct ServerListAnswer
{
    // The records to show come with it.
    DirectoryAnswer answer;
    RefreshFacts facts;
};

class ServerDirectory : public QObject
{
    Q_OBJECT

public:
    explicit ServerDirectory(QObject *parent = nullptr);

    // Asks the masters and the servers of the request with the records
    // given; refreshed follows. When every master fails, the servers of the
    // last good list are asked directly beside the request's. Without a file
    // for the last good list none is read or kept.
    void refresh(const DirectoryRequest &request, const std::optional<QString> &lastListFile,
                 const ServerRecords &records);
    // Asks the one server for its version; serverAnswered follows.
    void askServer(const HostPort &server);
    // Asks the one server whether it has a free slot; slotAnswered follows.
    void askSlot(const HostPort &server);

    // Drops the question out at once: no signal comes for it.
    void cancel();

Q_SIGNALS:
    void refreshed(const ServerListAnswer &answer);
    void serverAnswered(const ServerAnswer &answer);
    void slotAnswered(const ServerAnswer &answer);

private:
    void takeServerAnswer(const ServerAnswer &answer);
    void takeListAnswer(const DirectoryAnswer &answer);
    void takeMastersAnswer(const DirectoryAnswer &answer);
    void takeLastListAnswer(const DirectoryAnswer &direct);

    DirectoryJob job;
    std::optional<QString> lastListFile;
    DirectoryRequest asked;
    bool slotQuestion = false;
    // Set while the servers of the last list are asked: the masters' answer.
    std::optional<ServerListAnswer> mastersFailed;
};
