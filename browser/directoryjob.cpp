// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "browser/directoryjob.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>

#include <pthread.h>

namespace {

// A cancelled call keeps its worker until the library returns; a few more
// let new questions start meanwhile.
constexpr int WorkerCount = 4;

std::unique_ptr<QThreadPool> keptWorkers()
{
    auto pool = std::make_unique<QThreadPool>();
    pool->setMaxThreadCount(WorkerCount);
    pool->setExpiryTimeout(-1);
    return pool;
}

} // namespace

DirectoryJob::DirectoryJob(QObject *parent)
    : QObject(parent)
    , callsOut(std::make_shared<std::atomic<int>>(0))
{
}

DirectoryJob::~DirectoryJob()
{
    // Destroying the pool would wait for the calls. Their threads keep the
    // pool reachable and finish the calls into answers of their own; the
    // library is never unloaded, so its code stays in place.
    if (*callsOut > 0)
        static_cast<void>(workers.release());
}

void DirectoryJob::askDirectory(const DirectoryRequest &request, const ServerRecords &records)
{
    start([request, records](const LobbydirBinding &lobbydir) -> Answer {
        return lobbydir.askDirectory(request, records);
    });
}

void DirectoryJob::askServer(const HostPort &server)
{
    start([server](const LobbydirBinding &lobbydir) -> Answer { return lobbydir.askServer(server); });
}

bool DirectoryJob::isAsking() const
{
    return watcher != nullptr;
}

void DirectoryJob::cancel()
{
    dropWatcher();
}

// The watcher may be the sender of the signal being handled; it goes once
// that is over, and says nothing more.
void DirectoryJob::dropWatcher()
{
    if (!watcher)
        return;
    watcher->disconnect(this);
    watcher.release()->deleteLater();
}

void DirectoryJob::start(std::function<Answer(const LobbydirBinding &)> question)
{
    Q_ASSERT(!isAsking());
    if (!binding)
        binding = LobbydirBinding::load();
    if (!workers)
        workers = keptWorkers();
    const auto promise = std::make_shared<QPromise<Answer>>();
    watcher = std::make_unique<QFutureWatcher<Answer>>();
    connect(watcher.get(), &QFutureWatcherBase::finished, this, &DirectoryJob::deliver);
    watcher->setFuture(promise->future());
    ++*callsOut;
    workers->start([promise, question = std::move(question), lobbydir = binding, callsOut = callsOut] {
        // Named, so that it can be told apart in a debugger, top and tests.
        pthread_setname_np(pthread_self(), "lobbydir call");
        promise->start();
        promise->addResult(question(*lobbydir));
        promise->finish();
        --*callsOut;
    });
}

void DirectoryJob::deliver()
{
    const Answer answer = watcher->future().result();
    dropWatcher();
    if (const auto *list = std::get_if<DirectoryAnswer>(&answer))
        Q_EMIT listAnswered(*list);
    else
        Q_EMIT serverAnswered(std::get<ServerAnswer>(answer));
}
