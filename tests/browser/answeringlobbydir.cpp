// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// A stand-in liblobbydir.so whose GetServerListEx answers for each server
// asked directly by its port alone: 26001 runs "3.17.33", 26002 runs
// "9.9.9", 26003 stays silent, any other port fails the call. It answers
// servers at 127.0.0.1 and at the name arena.example, which it takes as
// given, as the library takes a name; any other host stays silent. Its
// masters are never reached: with no server of its own the call fails as
// they did; when a server of port 26002 answers, the call is said not to
// have waited for them.
#include "lobbydir/lobbydir.h"

#include <cstring>

namespace {

const char *versionOfPort(const char *port)
{
    return std::strcmp(port, "26001") == 0 ? "3.17.33" : std::strcmp(port, "26002") == 0 ? "9.9.9" : nullptr;
}

bool answers(const LobbydirHostPort &server)
{
    return std::strcmp(server.host, "127.0.0.1") == 0 || std::strcmp(server.host, "arena.example") == 0;
}

} // namespace

extern "C" LOBBYDIR_EXPORT int32_t GetServerList(const char *, const char *, ServerEntry *, ServerEntry *,
                                                 ServerEntry *, ServerEntry *, ServerEntry *, ServerEntry *,
                                                 ServerEntry *, ServerEntry *, ServerEntry *, ServerEntry *,
                                                 ServerEntry *, ServerEntry *, ServerEntry *, ServerEntry *,
                                                 ServerEntry *, ServerEntry *)
{
    return 0;
}

extern "C" LOBBYDIR_EXPORT int32_t GetServerListEx(const LobbydirRequest *request, LobbydirServer *results,
                                                   uint32_t capacity, LobbydirReport *report)
{
    if (!request || request->size != sizeof(LobbydirRequest))
        return LOBBYDIR_ERROR_REQUEST;
    if (report) {
        report->master_count = request->master_count;
        for (uint32_t i = 0; i < request->master_count && i < LOBBYDIR_MAX_MASTERS; ++i)
            report->masters[i].status = LOBBYDIR_ERROR_REFUSED;
    }
    if (request->server_count == 0)
        return request->master_count == 0 ? LOBBYDIR_ERROR_REQUEST : LOBBYDIR_ERROR_REFUSED;
    uint32_t written = 0;
    for (uint32_t i = 0; i < request->server_count; ++i) {
        const LobbydirHostPort &server = request->servers[i];
        const char *version = versionOfPort(server.port);
        if (!version && std::strcmp(server.port, "26003") != 0)
            return LOBBYDIR_ERROR_NETWORK;
        if (!version || !answers(server) || written == capacity)
            continue;
        LobbydirServer &result = results[written] = LobbydirServer{};
        std::strcpy(result.entry.Address, "127.0.0.1");
        std::strcpy(result.entry.Port, server.port);
        std::strcpy(result.entry.Version, version);
        std::strcpy(result.version, version);
        if (report && written < LOBBYDIR_RECORD_COUNT) {
            report->details[written] = LobbydirServerDetail{};
            report->details[written].asked_as = i;
            report->details[written].group = i < request->pinned_count ? LOBBYDIR_GROUP_PINNED : LOBBYDIR_GROUP_EMPTY;
            report->detail_count = written + 1;
        }
        ++written;
    }
    if (report) {
        for (uint32_t i = 0; i < request->server_count; ++i) {
            if (std::strcmp(request->servers[i].port, "26002") == 0 && answers(request->servers[i]))
                for (uint32_t m = 0; m < request->master_count && m < LOBBYDIR_MAX_MASTERS; ++m)
                    report->masters[m].status = LOBBYDIR_ERROR_NOT_WAITED;
        }
        report->servers_listed = request->server_count;
        report->servers_asked = request->server_count;
        report->servers_answered = written;
    }
    return static_cast<int32_t>(written);
}

extern "C" LOBBYDIR_EXPORT const char *GetServerListErrorText(int32_t code)
{
    return code == LOBBYDIR_ERROR_NETWORK   ? "The stand-in fails this port."
           : code == LOBBYDIR_ERROR_REFUSED ? "The stand-in's master refused the query."
                                            : "The stand-in's other failure.";
}
