// SPDX-License-Identifier: LGPL-2.1-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
/* Server-directory client: asks a master server of the dpmaster protocol
 * family for the Zarvo game servers and fills up to LOBBYDIR_RECORD_COUNT
 * fixed-width records with the details of the servers that answer. Usable
 * from C and C++. */
#ifndef LOBBYDIR_LOBBYDIR_H
#define LOBBYDIR_LOBBYDIR_H

#include <stddef.h>
#include <stdint.h>

#define LOBBYDIR_EXPORT __attribute__((visibility("default")))

/* How many records GetServerList takes and fills at most: record0 to
 * record15. Callers size their record arrays by it. */
#define LOBBYDIR_RECORD_COUNT 16

#ifdef __cplusplus
extern "C" {
#endif

/* One server record: five single-byte text fields back to back, 74 bytes.
 * GetServerList writes a text and its terminating NUL into Address, Port,
 * Name and Version, and all four Extra bytes; every other byte is kept. */
typedef struct ServerEntry {
    char Address[16];        /* dotted IPv4 address */
    char Port[6];            /* port in decimal */
    char Name[32];           /* the server's hostname, cut to 31 bytes */
    char Version[16];        /* the server's version, cut to 15 bytes */
    unsigned char Extra[4];  /* clients, sv_maxclients (each capped at 255),
                                round trip in ms (little-endian, capped at 65535) */
} ServerEntry;

#ifdef __cplusplus
#define LOBBYDIR_STATIC_ASSERT static_assert
#else
#define LOBBYDIR_STATIC_ASSERT _Static_assert
#endif
LOBBYDIR_STATIC_ASSERT(sizeof(ServerEntry) == 74, "ServerEntry is 74 bytes");
LOBBYDIR_STATIC_ASSERT(offsetof(ServerEntry, Address) == 0, "Address at 0");
LOBBYDIR_STATIC_ASSERT(offsetof(ServerEntry, Port) == 16, "Port at 16");
LOBBYDIR_STATIC_ASSERT(offsetof(ServerEntry, Name) == 22, "Name at 22");
LOBBYDIR_STATIC_ASSERT(offsetof(ServerEntry, Version) == 54, "Version at 54");
LOBBYDIR_STATIC_ASSERT(offsetof(ServerEntry, Extra) == 70, "Extra at 70");
#undef LOBBYDIR_STATIC_ASSERT

/* Negative results of GetServerList. */
enum {
    LOBBYDIR_ERROR_RESOLVE = -1, /* master host or port text cannot be resolved */
    LOBBYDIR_ERROR_REFUSED = -2, /* the master's port refused the query */
    LOBBYDIR_ERROR_TIMEOUT = -3, /* the master did not answer in time */
    LOBBYDIR_ERROR_NETWORK = -4  /* no socket, or the network rejected the query */
};

/* Asks the master at host:port (IPv4) for the Zarvo servers of protocol 1,
 * then asks every listed server for its details. The first 16 servers to
 * answer fill record0..record15 in the order their answers arrived.
 * Returns the number of records filled (0..16), or one of the negative
 * LOBBYDIR_ERROR_ codes. A null record is skipped: its answer is not written,
 * but it keeps its position. Returns within 2.5 s; thread-safe. */
LOBBYDIR_EXPORT int32_t GetServerList(const char* host, const char* port,
    ServerEntry* record0, ServerEntry* record1, ServerEntry* record2,
    ServerEntry* record3, ServerEntry* record4, ServerEntry* record5,
    ServerEntry* record6, ServerEntry* record7, ServerEntry* record8,
    ServerEntry* record9, ServerEntry* record10, ServerEntry* record11,
    ServerEntry* record12, ServerEntry* record13, ServerEntry* record14,
    ServerEntry* record15);

/* A short English text for a result of GetServerList. */
LOBBYDIR_EXPORT const char* GetServerListErrorText(int32_t code);

#ifdef __cplusplus
}
#endif

#endif
