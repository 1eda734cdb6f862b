// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// A server to join as the command line names it: a join link
// zarvo://HOST:PORT (what a web page or a chat hands the desktop), or the
// HOST:PORT that --connect takes. Both come from outside and reach the
// game's command line, so each is read by one strict rule.
#pragma once

#include "common/hostport.h"

#include <QString>

#include <variant>

// How the server was given; it chooses how a refusal names it.
struct JoinRequest
{
    enum class Form { Link, Address };
    Form form = Form::Link;
    QString text{};

    bool operator==(const JoinRequest &) const = default;
};

// Why the text names no server, in one sentence that quotes it.
struct JoinRefusal
{
    QString message;
};

// The server to join; its text (hostPortText) is what TextServer holds.
using JoinReading = std::variant<HostPort, JoinRefusal>;

// The longest host name the name system allows; an IPv4 address is shorter.
inline constexpr int MaxHostNameLength = 253;

// Whether a command-line argument is meant as a join link: it starts with
// the scheme "zarvo:", in any letter case, as URL schemes are read.
bool isJoinLink(const QString &argument);

// The server the request names, or why it names none. The host is a name or
// an IPv4 address: not empty, at most MaxHostNameLength characters, without
// blanks, control characters or the characters that end a URL's host
// (/ ? # @ : [ ] \ %), and not starting with '-', which the game would read
// as a switch. The port is read by readHostPort (common/hostport.h):
// decimal, 1 to 65535, without a leading zero. A link may end in one '/',
// as desktops add it.
JoinReading readJoinRequest(const JoinRequest &request);

// The text with each control or format character written as \xNN or
// \uNNNN, cut to at most `limit` characters with an ellipsis after it, so
// that a hostile text can neither steer a terminal nor flood a message box.
QString readableExcerpt(const QString &text, int limit = 80);
