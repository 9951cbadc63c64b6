/*
 * Turns one uploaded replay into a stored entry and a reply. hall_handle_upload checks the
 * sender's rate and the size, then hashes the bytes to an id. A known id is answered from the
 * store without playing the replay again. Otherwise the replay is verified under the game-logic
 * lock, and the entry is added with its bytes. replay_id gives the key entries are looked up by,
 * largest_replay the size bound, entry_json the body with ranks, and refuse every failing reply's
 * status and JSON error.
 */
#include <stdio.h>
#include <openssl/evp.h>
#include <nlohmann/json.hpp>
#include "hall/entries.h"
#include "hall/highlights.h"
#include "hall/json_view.h"
#include "hall/upload.h"
#include "replay/replay_file.h"
#include "replay/utf8_text.h"
#include "replay/verification.h"

long long largest_replay(long tick_limit)
{
    // One run per tick up to `tick_limit`, the opening run and the trailing runs, plus the header;
    // a tick_limit of 0 still allows 1 + REPLAY_TRAILING_RUNS runs.
    return REPLAY_HEADER_SIZE + (long long)REPLAY_RUN_SIZE * (tick_limit + 1 + REPLAY_TRAILING_RUNS);
}

std::mutex &game_logic_lock(void)
{
    static std::mutex lock;
    return lock;
}

std::string replay_id(const void *bytes, size_t size)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes, size, digest, &length, EVP_sha256(), NULL);
    std::string hex;
    // SHA-256 gives 32 bytes, each written as two hex digits, so the id is 64 characters.
    for (unsigned int i = 0; i < length; i++) {
        char pair[3];
        snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

static void refuse(HALL_REPLY *reply, int status, const std::string &why, const char *result)
{
    reply->status = status;
    reply->refusal = why;
    nlohmann::json body = {{"error", why}};
    if (result)
        body["result"] = result;
    reply->body = body.dump();
}

std::string entry_json(HALL *hall, const ENTRY *e)
{
    long long ranks[BOARD_COUNT] = {0, 0, 0};
    nlohmann::json j = entry_object(e);
    // If the ranks cannot be read, the entry is shown without a ranks field rather than failing.
    if (entry_ranks(hall->store, e, ranks) == 0) {
        for (int board = 0; board < BOARD_COUNT; board++)
            j["ranks"][BOARD_NAMES[board]] = ranks[board];
    }
    return j.dump();
}

/* Verified: the entry the file makes. */
static ENTRY entry_of(const VERIFICATION *v, const std::string &id, size_t size, time_t now)
{
    ENTRY e;
    e.seq = 0;
    e.id = id;
    e.name = valid_utf8(v->name);
    e.replay_date = valid_utf8(v->date);
    e.score = v->game.score;
    e.floor = v->game.floor;
    e.combo = v->game.combo;
    e.ticks = v->game.ticks;
    e.size = (long long)size;
    e.received = (long long)now;
    e.highlight = HIGHLIGHT_WAITING;
    return e;
}

void hall_handle_upload(HALL *hall, const void *bytes, size_t size, const std::string &address,
                        time_t now, HALL_REPLY *reply)
{
    *reply = HALL_REPLY();
    // The allowance is taken before any other check, so oversized and refused uploads use it up
    // too.
    int wait = rate_limit_take(&hall->uploads, address, now);
    if (wait > 0) {
        reply->retry_after = wait;
        refuse(reply, 429, "too many uploads from this address; try again later", NULL);
        return;
    }
    if ((long long)size > largest_replay(hall->tick_limit)) {
        refuse(reply, 413, "larger than any replay the game writes", NULL);
        return;
    }
    std::string id = replay_id(bytes, size);
    // 0 means the id is already stored: the reply is 200 with that entry, and the replay is not
    // verified again.
    int known = find_entry(hall->store, id, &reply->entry);
    if (known < 0) {
        refuse(reply, 500, "the store failed", NULL);
        return;
    }
    if (known == 0) {
        reply->status = 200;
        reply->body = entry_json(hall, &reply->entry);
        return;
    }
    VERIFICATION v;
    {
        std::lock_guard<std::mutex> hold(game_logic_lock());
        verify_replay_bytes(bytes, size, hall->tick_limit, &v);
    }
    if (v.result != VERIFIED) {
        char why[200];
        describe_refusal(&v, why, sizeof why);
        refuse(reply, 422, why, VERIFICATION_RESULT_NAMES[v.result]);
        return;
    }
    reply->entry = entry_of(&v, id, size, now);
    int created = 0;
    if (add_entry(hall->store, &reply->entry, std::string((const char *)bytes, size), &created) !=
        0) {
        refuse(reply, 500, "the store failed", NULL);
        return;
    }
    // created stays 0 when add_entry stored nothing new, which gives 200; only a new entry wakes
    // the render workers.
    reply->status = created ? 201 : 200;
    reply->body = entry_json(hall, &reply->entry);
    if (created)
        wake_render_workers(hall->renderers);
}
