/* The hall's upload handler on any body: the same routine the server's
 * POST /api/replays calls, against a store on SQLite in the scratch
 * directory.  Bodies long enough for a header get a good check value,
 * as in the replay target, so that mutations reach verification and the
 * store; games are held to the replay target's pass cap (the hall's
 * own limit would let a game without a death run for minutes). */
#include <stdlib.h>
#include <string.h>
#include "hall/upload.h"
#include "replay/headless_game.h"
#include "replay/replay_file.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/fuzz_playback.h"
#include <nlohmann/json.hpp>

static const long PLAYBACK_PASSES = 2500;
static HALL hall;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    start_fuzz_target();
    use_headless_player();
    std::string error;
    hall.store = open_store("", "hall", &error);
    if (!hall.store)
        abort();
    hall.tick_limit = PLAYBACK_PASSES;
    hall.uploads.per_minute = 0;
    hall.uploads.minute = 0;
    hall.renderers = NULL;
    stars_wanted = 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string body((const char *)data, size);
    if (size >= REPLAY_HEADER_SIZE)
        seal_replay_header((uint8_t *)&body[0]);
    HALL_REPLY reply;
    hall_handle_upload(&hall, body.data(), body.size(), "127.0.0.1", 1800000000, &reply);
    if (reply.status != 200 && reply.status != 201 && reply.status != 413 && reply.status != 422)
        abort(); /* a refusal other than the file's own, or the store failed */
    /* Whatever the replay's name holds, the answer is JSON, and an entry
     * is named by its file. */
    if (nlohmann::json::parse(reply.body, nullptr, false).is_discarded())
        abort();
    if (reply.status <= 201 && reply.entry.id != replay_id(body.data(), body.size()))
        abort();
    return 0;
}
