// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// One launcher per user session. The first to start listens on a local
// socket in $XDG_RUNTIME_DIR; a later start (a join link clicked while the
// launcher is open) hands its request over that socket to the first and
// ends. The socket's peers are outside input: each must be the same user,
// says at most HandoffLimit bytes and is dropped when it dawdles, so the
// window never waits for one. A request is the running launcher's only once
// its answer has reached the later start; a later start that gives up
// waiting first makes sure that no answer can reach it any more, so each
// request is acted on by one launcher at most.
#pragma once

#include "common/joinlink.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

class QObject;

// What a later start asks of the running launcher: bring its window to the
// front, and take the server to join when the command line names one.
struct Handoff
{
    std::optional<JoinRequest> join{};
    // The token the desktop gave the later start ($XDG_ACTIVATION_TOKEN),
    // which lets the running launcher's window come to the front where the
    // window system allows that only by token; empty when there is none.
    QByteArray activationToken{};

    bool operator==(const Handoff &) const = default;
};

// The most a peer may send. A request longer than a join link can be is
// cut to fit by handoffMessage; it is refused all the same.
inline constexpr qsizetype HandoffLimit = 1024;

// The longest activation token that goes over; a longer one, or one with
// other bytes than printable ASCII, is left out.
inline constexpr qsizetype ActivationTokenLimit = 256;

// The bytes a later start sends for its request, at most HandoffLimit.
QByteArray handoffMessage(const Handoff &handoff);

// The request a peer's bytes hold, or nothing when they are not one.
std::optional<Handoff> readHandoffMessage(QByteArrayView message);

// Why a launcher has no channel to the session's others.
struct ChannelRefusal
{
    // Empty when there is nothing to tell: no runtime directory is set.
    QString reason{};
};

// The socket's name in the session's runtime directory `runtimeDirectory`
// (what $XDG_RUNTIME_DIR names), or why there is none: the variable is not
// set, or the directory is not one that only this user can enter.
std::variant<QString, ChannelRefusal> channelSocketPath(const QString &runtimeDirectory);

class InstanceChannel
{
public:
    enum class Role {
        // This launcher is the session's first: it listens for later starts.
        First,
        // The running launcher took the request; this one ends.
        HandedOver,
        // No channel: this launcher runs on its own (see notice()).
        Alone,
        // The running launcher did not take the request in time and never
        // will (see notice()); this one ends without a window of its own,
        // so that the session keeps one.
        Unanswered,
    };

    using HandoffHandler = std::function<void(const Handoff &)>;

    InstanceChannel();
    // Gives the channel up (see serve()).
    ~InstanceChannel();
    InstanceChannel(const InstanceChannel &) = delete;
    InstanceChannel &operator=(const InstanceChannel &) = delete;

    // Becomes the session's first launcher, or hands `handoff` to the one
    // running. Plain system calls, before the toolkit exists, so that a
    // later start needs no display. The first holds a lock in the
    // runtime directory for as long as it serves, so a socket name without
    // that lock's holder is one left by a launcher that was killed, and is
    // taken over. A running launcher that gives the channel up meanwhile
    // leaves this one to become the first itself.
    Role claim(const QString &runtimeDirectory, const Handoff &handoff);

    // For the first, once the event loop exists: each request of a later
    // start goes to `handler` in the same step as its answer. The channel
    // is given up as `window` gets its close event, before the window
    // unloads, and at the application's end: a later start is then refused
    // and goes on by itself.
    void serve(QObject *window, HandoffHandler handler);

    // Why the launcher runs alone, or why its request was not taken; empty
    // when there is nothing to tell (no runtime directory set).
    QString notice() const { return why; }

private:
    class Listener;

    void giveUp();

    std::unique_ptr<Listener> listener;
    std::unique_ptr<QObject> closeWatch;
    QByteArray decidingLock;
    QString why;
};
