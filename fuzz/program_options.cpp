// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Any command line, and any text in ZARVO_MASTER_HOST: a refusal is one
// short line with no control character in it, and every master taken reads
// back from its own text as itself, once, with a host that is no option, no
// blank and no longer than a host name. The input is cut into arguments at
// every 0xFF byte and read as UTF-8; the first argument is also the
// environment's value.
#include "fuzz/check.h"

#include "common/programoptions.h"

#include <QByteArray>

#include <algorithm>

namespace {

constexpr qsizetype LongestRefusal = 300;

bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control;
}

void checkRefusal(const CommandLineRefusal &refusal)
{
    FUZZ_CHECK(!refusal.message.isEmpty());
    FUZZ_CHECK(refusal.message.size() <= LongestRefusal);
    FUZZ_CHECK(std::none_of(refusal.message.begin(), refusal.message.end(), isControl));
}

bool sameMaster(const HostPort &a, const HostPort &b)
{
    return a.port == b.port && a.host.compare(b.host, Qt::CaseInsensitive) == 0;
}

void checkMaster(const HostPort &master)
{
    FUZZ_CHECK(!master.host.isEmpty() && !master.host.startsWith(u'-'));
    FUZZ_CHECK(std::none_of(master.host.begin(), master.host.end(), [](QChar c) { return c.isSpace() || isControl(c); }));
    FUZZ_CHECK(master.host.toUtf8().size() <= 253);
    FUZZ_CHECK(master.port != 0);
    const CommandLine again =
        readProgramOptions({QStringLiteral("zarvo-launcher"), QStringLiteral("--master"), masterServerText(master)});
    const auto *options = std::get_if<ProgramOptions>(&again);
    FUZZ_CHECK(options && options->masterServers.size() == 1);
    FUZZ_CHECK(options->masterServers.first().host == master.host && options->masterServers.first().port == master.port);
}

void checkMasters(const QList<HostPort> &masters)
{
    for (qsizetype i = 0; i < masters.size(); ++i) {
        checkMaster(masters[i]);
        for (qsizetype j = 0; j < i; ++j)
            FUZZ_CHECK(!sameMaster(masters[i], masters[j]));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QStringList arguments{QStringLiteral("zarvo-launcher")};
    for (const QByteArray &argument : bytes.split('\xff'))
        arguments << QString::fromUtf8(argument);

    const CommandLine read = readProgramOptions(arguments);
    if (const auto *refusal = std::get_if<CommandLineRefusal>(&read))
        checkRefusal(*refusal);
    else
        checkMasters(std::get<ProgramOptions>(read).masterServers);

    const MasterServerChoice chosen = chooseMasterServers({.environment = arguments[1]});
    if (const auto *refusal = std::get_if<CommandLineRefusal>(&chosen))
        checkRefusal(*refusal);
    else
        checkMasters(std::get<QList<HostPort>>(chosen));
    return 0;
}
