// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Any text as a join link and as a --connect address: a server that is read
// has a host the game cannot take for a switch and a port in range, and its
// HOST:PORT reads back as the same server in either form; a refusal is one
// short line without control characters. The first byte picks the form; the
// rest is read as UTF-8.
#include "fuzz/check.h"

#include "common/joinlink.h"

#include <QByteArray>

namespace {

bool printable(const QString &text)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return false;
    }
    return true;
}

void checkTarget(const HostPort &target)
{
    FUZZ_CHECK(!target.host.isEmpty() && target.host.size() <= MaxHostNameLength);
    FUZZ_CHECK(!target.host.startsWith(u'-'));
    FUZZ_CHECK(printable(target.host));
    FUZZ_CHECK(target.port >= 1);
    const JoinReading address = readJoinRequest({.form = JoinRequest::Form::Address, .text = hostPortText(target)});
    FUZZ_CHECK(std::get_if<HostPort>(&address) && std::get<HostPort>(address) == target);
    const JoinReading link = readJoinRequest({.form = JoinRequest::Form::Link, .text = "zarvo://" + hostPortText(target)});
    FUZZ_CHECK(std::get_if<HostPort>(&link) && std::get<HostPort>(link) == target);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const auto form = data[0] & 1 ? JoinRequest::Form::Address : JoinRequest::Form::Link;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const JoinReading read = readJoinRequest({.form = form, .text = text});
    if (const auto *target = std::get_if<HostPort>(&read)) {
        checkTarget(*target);
    } else {
        const QString &message = std::get<JoinRefusal>(read).message;
        FUZZ_CHECK(printable(message));
        FUZZ_CHECK(message.size() < 200 && !message.contains(u'\n'));
    }
    return 0;
}
