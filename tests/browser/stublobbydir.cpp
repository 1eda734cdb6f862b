// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// A stand-in liblobbydir.so that never reaches a master: a launcher that
// loads it instead of the versioned library shows the failure status.
#include "lobbydir/lobbydir.h"

extern "C" LOBBYDIR_EXPORT int32_t GetServerList(const char *, const char *, ServerEntry *, ServerEntry *,
                                                 ServerEntry *, ServerEntry *, ServerEntry *, ServerEntry *,
                                                 ServerEntry *, ServerEntry *, ServerEntry *, ServerEntry *,
                                                 ServerEntry *, ServerEntry *, ServerEntry *, ServerEntry *,
                                                 ServerEntry *, ServerEntry *)
{
    return LOBBYDIR_ERROR_REFUSED;
}
