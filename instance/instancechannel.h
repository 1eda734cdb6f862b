// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// One launcher per user session. The first to start listens on a local
// socket in $XDG_RUNTIME_DIR; a later start (a join link clicked while the
// launcher is open) hands its request over that socket to the first and
// ends. The socket's peers are outside input: each must be the same user,
// says at most HandoffLimit bytes and is dropped when it dawdles, so the
// window never waits for one.
#pragma once

#include "common/joinlink.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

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
        // The request went to the session's first launcher; this one ends.
        HandedOver,
        // No channel: this launcher runs on its own (see notice()).
        Alone,
    };

    using HandoffHandler = std::function<void(const Handoff &)>;

    InstanceChannel();
    // Closes the socket and removes its name, unless a later launcher has
    // taken the name over meanwhile.
    ~InstanceChannel();
    InstanceChannel(const InstanceChannel &) = delete;
    InstanceChannel &operator=(const InstanceChannel &) = delete;

    // Becomes the session's first launcher, or hands `handoff` to the one
    // running, deciding under a lock in the runtime directory, so that two
    // launchers started together never both become first. A socket name left
    // by a launcher that was killed is taken over. The handler hears each
    // request of a later start, once the event loop runs.
    Role claim(const QString &runtimeDirectory, const Handoff &handoff, HandoffHandler handler);

    // Why the launcher runs alone, or why the hand-off failed; empty when
    // there is nothing to tell (no runtime directory set).
    QString notice() const { return why; }

private:
    class Listener;

    std::unique_ptr<Listener> listener;
    QString why;
};
