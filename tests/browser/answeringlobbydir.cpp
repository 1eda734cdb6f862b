// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// A stand-in liblobbydir.so whose GetServerListEx answers for a server asked
// directly by its port alone: 26001 runs "3.17.33", 26002 runs "9.9.9",
// 26003 stays silent, any other port fails. It answers only a request for
// one server at the dotted address 127.0.0.1, the only form in which the
// library takes a server. Its master lists no servers.
#include "lobbydir/lobbydir.h"

#include <cstring>

extern "C" LOBBYDIR_EXPORT int32_t GetServerList(const char *, const char *, ServerEntry *, ServerEntry *,
                                                 ServerEntry *, ServerEntry *, ServerEntry *, ServerEntry *,
                                                 ServerEntry *, ServerEntry *, ServerEntry *, ServerEntry *,
                                                 ServerEntry *, ServerEntry *, ServerEntry *, ServerEntry *,
                                                 ServerEntry *, ServerEntry *)
{
    return 0;
}

extern "C" LOBBYDIR_EXPORT int32_t GetServerListEx(const LobbydirRequest *request, LobbydirServer *results,
                                                   uint32_t capacity, LobbydirReport *)
{
    if (!request || request->size != sizeof(LobbydirRequest) || request->master_count != 0
        || request->server_count != 1 || capacity != 1 || std::strcmp(request->servers[0].host, "127.0.0.1") != 0)
        return LOBBYDIR_ERROR_REQUEST;
    const char *port = request->servers[0].port;
    const char *version = std::strcmp(port, "26001") == 0 ? "3.17.33"
                          : std::strcmp(port, "26002") == 0 ? "9.9.9"
                                                            : nullptr;
    if (std::strcmp(port, "26003") == 0)
        return 0;
    if (!version)
        return LOBBYDIR_ERROR_NETWORK;
    *results = LobbydirServer{};
    std::strcpy(results->entry.Address, "127.0.0.1");
    std::strcpy(results->entry.Port, port);
    std::strcpy(results->entry.Version, version);
    std::strcpy(results->version, version);
    return 1;
}

extern "C" LOBBYDIR_EXPORT const char *GetServerListErrorText(int32_t code)
{
    return code == LOBBYDIR_ERROR_NETWORK ? "The stand-in fails this port." : "The stand-in's other failure.";
}
