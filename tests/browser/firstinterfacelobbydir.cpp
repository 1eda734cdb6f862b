// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// A stand-in liblobbydir.so of the first interface: GetServerList alone. It
// lists one server whose name is the master it was asked, host and port,
// and refuses for the master at 127.0.0.254, where nothing listens.
#include "lobbydir/lobbydir.h"

#include <cstdio>
#include <cstring>

extern "C" LOBBYDIR_EXPORT int32_t GetServerList(const char *host, const char *port, ServerEntry *record0,
                                                 ServerEntry *, ServerEntry *, ServerEntry *, ServerEntry *,
                                                 ServerEntry *, ServerEntry *, ServerEntry *, ServerEntry *,
                                                 ServerEntry *, ServerEntry *, ServerEntry *, ServerEntry *,
                                                 ServerEntry *, ServerEntry *, ServerEntry *)
{
    if (std::strcmp(host, "127.0.0.254") == 0)
        return LOBBYDIR_ERROR_REFUSED;
    std::snprintf(record0->Address, sizeof record0->Address, "10.0.0.7");
    std::snprintf(record0->Port, sizeof record0->Port, "28000");
    std::snprintf(record0->Name, sizeof record0->Name, "%s:%s", host, port);
    std::snprintf(record0->Version, sizeof record0->Version, "3.17.40");
    return 1;
}
