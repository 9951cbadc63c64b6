/* Most mutations of a run's repeat make it huge, and a player without
 * input never dies (the tower only scrolls once someone climbs), so a
 * fixed pass limit spent nearly every execution on passes that read
 * nothing new from the input.  Stopping where the runs end keeps the
 * fuzzer's time on the reader and the passes the input drives. */
#include "tests/fuzz/fuzz_playback.h"
#include <string.h>
#include "replay/headless_game.h"
#include "tests/fuzz/fuzz_input.h"

/* Passes played after the last run: enough for what follows the end of
 * the input (the stream's zero bits, a fall or a death in progress). */
static const long PASSES_AFTER_RUNS = 200;

/* Passes a playback of `r` takes before its runs run out: the lead-in
 * and every run's passes (a run of repeat 0 or less plays once). */
static long passes_covered(const REPLAY *r)
{
    long passes = 2;
    for (int i = 0; i < r->count; i++)
        passes += (r->runs[i].repeat > 0 ? r->runs[i].repeat : 0) + 1L;
    return passes;
}

void play_back_fuzzed(REPLAY *r, long cap)
{
    /* Verify leaves the stars out too: they only move in the picture. */
    stars_wanted = 0;
    long limit = passes_covered(r) + PASSES_AFTER_RUNS;
    GAME_RESULT result;
    play_back_headless(r, limit < cap ? limit : cap, &result);
    free_replay(current_replay);
    current_replay = NULL;
}

void seal_replay_header(uint8_t *header)
{
    REPLAY r;
    memset(&r, 0, sizeof r);
    memcpy(r.name, header + 10, 32);
    memcpy(r.date, header + 42, 32);
    r.score = fuzz_get_le32(header + 74);
    r.floor = fuzz_get_le32(header + 78);
    r.combo = fuzz_get_le32(header + 82);
    r.rejump = fuzz_get_le32(header + 86);
    r.seed = fuzz_get_le32(header + 90);
    fuzz_put_le32(header + 94, replay_check(&r));
}
