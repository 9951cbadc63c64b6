/* Playing a replay back to check its claims, with nothing drawn. */
#include <stdio.h>
#include <string.h>
#include "replay/replay_file.h"
#include "replay/verification.h"

// Indexed by the result codes, so it must keep the order of the enum in verification.h.
const char *const VERIFICATION_RESULT_NAMES[] = {"verified", "mismatch", "no-death", "unreadable"};

void verify_replay(REPLAY *r, long limit, VERIFICATION *v)
{
    // The claims are copied out first because the replay is freed once it has been played back.
    v->stored_score = r->score;
    v->stored_floor = r->floor;
    v->stored_combo = r->combo;
    memcpy(v->name, r->name, sizeof r->name);
    memcpy(v->date, r->date, sizeof r->date);
    /* Nothing verification reports depends on the stars; they were most
     * of the work in games with big combos. */
    int stars = stars_wanted;
    stars_wanted = 0;
    play_back_headless(r, limit, &v->game);
    stars_wanted = stars;
    // Cleared before the free, so current_replay cannot be left pointing at the freed record if
    // playback left it there.
    current_replay = NULL;
    free_replay(r);
    // A game that is still alive when `limit` runs out is NO_DEATH whatever its numbers. Otherwise
    // the score, floor and combo must all be equal for VERIFIED.
    if (!v->game.died)
        v->result = NO_DEATH;
    else if (v->stored_score == v->game.score && v->stored_floor == v->game.floor &&
             v->stored_combo == v->game.combo)
        v->result = VERIFIED;
    else
        v->result = MISMATCH;
}

static void verify_loaded(REPLAY *r, long limit, VERIFICATION *v)
{
    if (r)
        verify_replay(r, limit, v);
    else
        v->result = UNREADABLE;
}

void verify_replay_file(const char *path, long limit, VERIFICATION *v)
{
    *v = VERIFICATION();
    // Zeroing first leaves the result and stored fields defined on every path; load_replay_why
    // sets `why` even on success.
    verify_loaded(load_replay_why(path, &v->why), limit, v);
}

void verify_replay_bytes(const void *bytes, size_t size, long limit, VERIFICATION *v)
{
    *v = VERIFICATION();
    verify_loaded(replay_from_bytes(bytes, size, &v->why), limit, v);
}

// Example: "mismatch stored=1200/40/12 simulated=1180/40/12 ticks=9000". VERIFIED falls to the
// default and gives an empty string.
void describe_refusal(const VERIFICATION *v, char *out, size_t size)
{
    const GAME_RESULT *g = &v->game;
    switch (v->result) {
    case UNREADABLE:
        snprintf(out, size, "unreadable: the file %s", v->why);
        break;
    case NO_DEATH:
        snprintf(out, size, "no-death ticks=%ld", g->ticks);
        break;
    case MISMATCH:
        snprintf(out, size, "mismatch stored=%d/%d/%d simulated=%d/%d/%d ticks=%ld",
                 v->stored_score, v->stored_floor, v->stored_combo, g->score, g->floor, g->combo,
                 g->ticks);
        break;
    default:
        snprintf(out, size, "%s", "");
    }
}
