// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// One question to the server-directory library at a time, asked off the
// caller's thread: start() hands it to a worker and returns, and the answer
// comes back as a signal on the caller's thread. The library is loaded at
// the first question and kept for the program's lifetime.
#pragma once

#include "browser/lobbydirbinding.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <variant>

class QThreadPool;
template <typename T>
class QFutureWatcher;

class DirectoryJob : public QObject
{
    Q_OBJECT

public:
    explicit DirectoryJob(QObject *parent = nullptr);
    // A call still out is not awaited: its worker finishes it on its own,
    // into an answer of its own, which nobody reads.
    ~DirectoryJob() override;

    // Asks the masters and servers of the request with the records given;
    // listAnswered follows. One question at a time: a second start while one
    // is out is a programming error.
    void askDirectory(const DirectoryRequest &request, const ServerRecords &records);
    // Asks the one server for its version; serverAnswered follows.
    void askServer(const HostPort &server);

    bool isAsking() const;

    // Drops the question out: no signal comes for it, and the job takes a
    // new question at once. The library has no way to stop a call, so its
    // worker runs it to its end (at most the library's 2.5 s) and throws the
    // answer away; a new question gets a worker of its own meanwhile.
    void cancel();

Q_SIGNALS:
    void listAnswered(const DirectoryAnswer &answer);
    void serverAnswered(const ServerAnswer &answer);

private:
    using Answer = std::variant<DirectoryAnswer, ServerAnswer>;
    void start(std::function<Answer(const LobbydirBinding &)> question);
    void deliver();
    void dropWatcher();

    std::shared_ptr<const LobbydirBinding> binding;
    std::unique_ptr<QThreadPool> workers;
    std::unique_ptr<QFutureWatcher<Answer>> watcher;
    // Calls that still run on a worker, cancelled or not.
    std::shared_ptr<std::atomic<int>> callsOut;
};
