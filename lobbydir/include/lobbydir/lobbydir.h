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

/* Negative results of GetServerList (the first four) and GetServerListEx. */
enum {
    LOBBYDIR_ERROR_RESOLVE = -1, /* master host or port text cannot be resolved */
    LOBBYDIR_ERROR_REFUSED = -2, /* the master's port refused the query */
    LOBBYDIR_ERROR_TIMEOUT = -3, /* the master did not answer in time */
    LOBBYDIR_ERROR_NETWORK = -4, /* no socket, or the network rejected the query */
    LOBBYDIR_ERROR_REQUEST = -5, /* GetServerListEx: a request it cannot read */
    LOBBYDIR_ERROR_NOT_WAITED = -6 /* GetServerListEx's report only: the call had
                                      every answer it had room for before this
                                      master's list came */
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

/* A short English text for a result of GetServerList or GetServerListEx,
 * and for the status of a master in a LobbydirReport. */
LOBBYDIR_EXPORT const char* GetServerListErrorText(int32_t code);

/* ---- Several masters, and servers asked directly (GetServerListEx) ----
 *
 * Every master of the request is asked at the same time, at every address
 * its name resolves to (IPv4 and IPv6, at most LOBBYDIR_MAX_MASTER_ADDRESSES
 * of them, in the resolver's order). What is sent to each address:
 *   over IPv4: "getservers Zarvo 1 empty full", which every master of the
 *              protocol answers with its IPv4 servers;
 *   over IPv6: "getserversExt Zarvo 1 empty full ipv4" and, in the same
 *              send, "getservers Zarvo 1 empty full", so that a master that
 *              knows only one of the two queries still lists its servers;
 *              a master that answers both gives the same list twice.
 * Each address gets up to 3 sends within about 2 s, as GetServerList's
 * master does (a host or port text that does not resolve makes the master
 * fail with LOBBYDIR_ERROR_RESOLVE); a list of several datagrams is read to its end mark, or
 * until a short wait after its last datagram. An address that two masters
 * of the request share is asked once, and both report its outcome.
 *
 * The lists are merged: a server listed by several masters, or by a master
 * and the request's own servers, is asked once. Only IPv4 servers are
 * listed (the records hold dotted IPv4 text). The servers given in the
 * request are asked at once (a name once it is looked up, together with the
 * masters' names); the servers of a master when its list is complete. Each server gets up to 3 getinfos within about 1 s, each with a
 * challenge of its own, as GetServerList does. At most
 * LOBBYDIR_MAX_ASKED_SERVERS servers are asked in one call: the request's
 * own servers first, then each master's new servers as its list completes;
 * when a list holds more new servers than are left to ask, an even spread
 * over the whole list is asked (from a random offset, so the head is not
 * favoured), and the report counts the rest as unasked.
 *
 * The results are chosen among the answers in groups (LOBBYDIR_GROUP_):
 * the pinned servers of the request that answer, then servers with at
 * least one player and a free slot, then empty ones, then full ones, each
 * group by round trip, nearest first. The call reads answers beyond
 * `capacity` as long as one still to come could change the choice: it
 * chooses once every master is done (listed, failed or out of time) and
 * every asked server has answered or had its time; or, with `capacity`
 * answers in, once no server still to answer can rank before the last one
 * chosen (none of them can be of a group before it, and those that could be
 * of its group have been asked longer ago than its round trip), whether or
 * not every master is done (a master still listing then is reported as
 * LOBBYDIR_ERROR_NOT_WAITED); or 250 ms after the capacity-th answer. Once
 * `capacity` answers are in, the servers that have not answered are sent
 * their next getinfo at once rather than at its set time. The first
 * LOBBYDIR_RECORD_COUNT results are asked `getstatus` (twice at most): each
 * server as soon as its answer puts it among the LOBBYDIR_RECORD_COUNT best
 * so far (at most twice that many servers ahead of the choice), the chosen
 * not asked ahead once the choice is made. After the choice the call waits
 * for the chosen servers' status answers still out no longer than the
 * farthest chosen server's round trip and 20 ms (nor than two round trips
 * and 150 ms after its first `getstatus`, nor less than 150 ms after it),
 * and returns, in any case within
 * 2.5 s. A master that stays silent therefore holds the call for its
 * 2 s unless the results fill first. Thread-safe. */

#define LOBBYDIR_MAX_MASTERS 16
#define LOBBYDIR_MAX_MASTER_ADDRESSES 8
#define LOBBYDIR_MAX_ASKED_SERVERS 4096
/* A LobbydirAddressReport's address: IPv6 text, with its NUL. */
#define LOBBYDIR_ADDRESS_TEXT_SIZE 46

/* A host and a port as text. For a master the host is a name, a dotted
 * IPv4 address or an IPv6 address (without brackets); for a server asked
 * directly it is a name or a dotted IPv4 address (a name is looked up by the
 * library within the call's deadline, and asked at its first IPv4
 * address). The port is decimal, 1 to 65535. */
typedef struct LobbydirHostPort {
    const char* host;
    const char* port;
} LobbydirHostPort;

/* Set `size` to sizeof(LobbydirRequest): a later version of the library
 * reads only the fields that fit in `size`, and gives the fields added
 * after them their neutral value. */
typedef struct LobbydirRequest {
    uint32_t size;
    uint32_t master_count;            /* 0 to LOBBYDIR_MAX_MASTERS */
    const LobbydirHostPort* masters;
    uint32_t server_count;            /* 0 to LOBBYDIR_MAX_ASKED_SERVERS */
    const LobbydirHostPort* servers;  /* asked directly, listed or not */
    uint32_t pinned_count;            /* the first pinned_count of `servers`
                                         are the player's pinned servers:
                                         those that answer come first */
} LobbydirRequest;

/* One server that answered, in the order of the choice. Texts end with a
 * NUL and are cut at a UTF-8 character boundary to fit. */
typedef struct LobbydirServer {
    ServerEntry entry;         /* the record GetServerList writes for this
                                  server; its bytes after each NUL are zero */
    char name[64];             /* hostname */
    char version[32];          /* version */
    char map[64];              /* mapname */
    char game_type[32];        /* gametype */
    uint16_t players;          /* clients, capped at 255 as in entry.Extra */
    uint16_t max_players;      /* sv_maxclients, capped at 255 */
    uint16_t reserved;         /* zero */
    uint32_t round_trip_ms;    /* from the getinfo answered to its answer */
} LobbydirServer;

/* The groups in which GetServerListEx fills its results, in this order;
 * within a group the nearest server (by round trip) comes first. */
enum {
    LOBBYDIR_GROUP_PINNED = 0,   /* a pinned server of the request */
    LOBBYDIR_GROUP_PLAYING = 1,  /* at least one player and a free slot */
    LOBBYDIR_GROUP_EMPTY = 2,    /* no player */
    LOBBYDIR_GROUP_FULL = 3      /* as many players as slots, or more */
};

/* How many players of a status answer a LobbydirServerDetail holds. */
#define LOBBYDIR_MAX_DETAIL_PLAYERS 16
/* A LobbydirServerDetail's asked_as for a server only a master listed. */
#define LOBBYDIR_NOT_ASKED_DIRECTLY 0xFFFFFFFFu

/* One player of a server's status answer. */
typedef struct LobbydirPlayer {
    int32_t score;
    uint16_t ping;
    uint16_t reserved;         /* zero */
    char name[64];             /* cut at a UTF-8 character boundary */
} LobbydirPlayer;

/* What the call learnt of one result beyond its getinfo answer. The texts
 * are the server's bytes as they came (cut to fit): a caller that shows
 * them makes control and format characters visible itself. */
typedef struct LobbydirServerDetail {
    uint32_t asked_as;         /* index in the request's `servers` of the
                                  server this result answers for (its
                                  first, when it is given twice, also by a
                                  name and an address), or
                                  LOBBYDIR_NOT_ASKED_DIRECTLY */
    uint32_t group;            /* LOBBYDIR_GROUP_ the result was chosen in */
    uint32_t status_answered;  /* 1 when the server answered getstatus in
                                  time with a whole answer to the question
                                  it was sent; the fields below are then
                                  its own, else zero */
    uint32_t player_count;     /* players the status answer lists, also
                                  those beyond `players` */
    LobbydirPlayer players[LOBBYDIR_MAX_DETAIL_PLAYERS];  /* in the
                                  server's order */
} LobbydirServerDetail;

/* Status of a master or of one of its addresses: 0 when it gave its list
 * (complete or not), else the LOBBYDIR_ERROR_ code that says why not. */
typedef struct LobbydirAddressReport {
    char address[LOBBYDIR_ADDRESS_TEXT_SIZE];  /* numeric, IPv4 or IPv6 */
    int32_t status;
    uint32_t servers;          /* distinct servers this address listed */
} LobbydirAddressReport;

typedef struct LobbydirMasterReport {
    int32_t status;            /* 0 when any address gave its list; else
                                  RESOLVE, or the failure of its first address */
    uint32_t servers;          /* distinct servers over its addresses */
    uint32_t address_count;    /* addresses asked, in resolver order */
    LobbydirAddressReport addresses[LOBBYDIR_MAX_MASTER_ADDRESSES];
} LobbydirMasterReport;

/* Set `size` to sizeof(LobbydirReport); the library writes only what fits. */
typedef struct LobbydirReport {
    uint32_t size;
    uint32_t master_count;     /* the request's */
    LobbydirMasterReport masters[LOBBYDIR_MAX_MASTERS];  /* in request order */
    uint32_t servers_listed;   /* distinct servers over the masters' lists
                                  and the request's own servers */
    uint32_t servers_asked;
    uint32_t servers_unasked;  /* listed but not asked: beyond
                                  LOBBYDIR_MAX_ASKED_SERVERS, or left for
                                  the room of a master still listing when
                                  the call ended; a master's
                                  records beyond the first 16384 servers
                                  it lists are counted here too */
    uint32_t servers_answered; /* asked servers that answered getinfo in
                                  time, also those beyond `capacity` */
    uint32_t detail_count;     /* details written: one per result, at most
                                  LOBBYDIR_RECORD_COUNT */
    LobbydirServerDetail details[LOBBYDIR_RECORD_COUNT];  /* details[i]
                                  belongs to results[i] */
} LobbydirReport;

/* Asks the request's masters and servers as described above and writes the
 * servers chosen into results[0..capacity-1] in the order of the choice,
 * and the details of the first LOBBYDIR_RECORD_COUNT into the report.
 * `report` may be null. Returns the number of results written
 * (0..capacity); negative only for LOBBYDIR_ERROR_REQUEST (a null request,
 * one smaller than the first interface's, which ends before pinned_count,
 * no master and no server, a count above its maximum, more pinned servers
 * than servers, a null host or port, a server whose host is empty, an IPv6
 * address or longer than 253 bytes, a port that is not 1 to 65535, or a
 * null `results` with a capacity), or when
 * the request names masters, every one of them failed and it names no
 * server of its own: then the status of the first master; or
 * LOBBYDIR_ERROR_NETWORK when the system gives no socket to ask the
 * servers from. A server whose name does not resolve in time is not asked.
 * With a capacity of 0 it returns 0 at once. */
LOBBYDIR_EXPORT int32_t GetServerListEx(const LobbydirRequest* request,
    LobbydirServer* results, uint32_t capacity, LobbydirReport* report);

#ifdef __cplusplus
}
#endif

#endif
