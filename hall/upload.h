/* Taking in a replay: the whole of an upload's handling, callable
 * without a socket (the HTTP routes, `import` and the fuzz target use
 * it). */
#ifndef HALL_UPLOAD_H
#define HALL_UPLOAD_H

#include <stddef.h>
#include <mutex>
#include "hall/hall.h"

typedef struct HALL_REPLY {
    int status;          /* 200 known, 201 stored, 413, 422, 429, 500 */
    std::string body;    /* JSON */
    int retry_after;     /* 429: seconds */
    std::string refusal; /* 422: verification's reason */
    ENTRY entry;         /* 200, 201 */
} HALL_REPLY;

/* The largest replay the game can write of a game that ends within
 * `tick_limit` passes: at most one run a pass, the run it starts with
 * and the trailing runs. */
long long largest_replay(long tick_limit);

/* The game's logic is one set of globals: whoever plays a game in the
 * hall's process holds this. */
std::mutex &game_logic_lock(void);

/* SHA-256 of the bytes as 64 lowercase hex digits. */
std::string replay_id(const void *bytes, size_t size);

/* An upload from `address` at `now`: checked, verified and stored. */
void hall_handle_upload(HALL *hall, const void *bytes, size_t size, const std::string &address,
                        time_t now, HALL_REPLY *reply);

/* The entry as the API shows it, with its ranks. */
std::string entry_json(HALL *hall, const ENTRY *e);

#endif
