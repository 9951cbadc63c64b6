/* Recording and playback of the per-pass input bits.  A run covers a
 * stretch of passes with equal bits; playback applies the input of
 * recorded pass t in pass t + 2. */
#include <stdlib.h>
#include "replay/replay_stream.h"

INPUT_SOURCE recorded_input_source = poll_player_input;

/* Passes taken by the current playback, counted up to the end of its
 * lead-in. */
static int playback_passes;

void poll_player_input(CONTROLS *controls)
{
    poll_controls(controls, 0);
}

int replay_lead_in(void)
{
    return !recording && playback_passes <= 2 ? -1 : 0;
}

/* Keeps room for the recorded runs plus the seven zero runs that end a
 * saved replay.  A long game doubles the array instead of stopping;
 * returns 0 when no memory was left. */
static int make_room_for_run(REPLAY *r, int index)
{
    if (index + REPLAY_TRAILING_RUNS < r->count)
        return -1;
    long grown = r->count < REPLAY_RECORD_RUNS ? REPLAY_RECORD_RUNS : (long)r->count * 2;
    if (grown > 0x7FFFFFFF / 2)
        return 0;
    REPLAY_RUN *runs = (REPLAY_RUN *)realloc(r->runs, (size_t)grown * sizeof(REPLAY_RUN));
    if (!runs)
        return 0;
    for (long i = r->count; i < grown; i++) {
        runs[i].bits = 0;
        runs[i].repeat = 0;
    }
    r->runs = runs;
    r->count = (int32_t)grown;
    return -1;
}

void record_input(uint8_t bits)
{
    REPLAY *r = current_replay;
    if (!r)
        return;
    REPLAY_RUN *run = &r->runs[replay_run];
    /* Without memory for a new run the change is folded into the
     * running one: the file stays sound, only this game's replay drifts. */
    if (run->bits == bits || !make_room_for_run(r, replay_run + 1)) {
        run->repeat++;
        return;
    }
    replay_run++;
    r->runs[replay_run].bits = bits;
    r->runs[replay_run].repeat = 0;
}

static uint8_t next_played_bits(REPLAY *r)
{
    int e = replay_run - 1;
    if (e >= r->count)
        return 0;
    REPLAY_RUN *run = &r->runs[e];
    if (run->repeat > 0)
        run->repeat--;
    else
        replay_run++;
    return run->bits;
}

void replay_step(CONTROLS *controls)
{
    if (recording) {
        recorded_input_source(controls);
        record_input(controls->input);
        return;
    }
    if (replay_run == 0) {
        /* The pass that takes no run gets no input either: whatever the
         * viewer holds must not steer the replayed player. */
        playback_passes = 1;
        replay_run = 1;
        controls->input = 0;
        return;
    }
    if (playback_passes <= 2)
        playback_passes++;
    controls->input = current_replay ? next_played_bits(current_replay) : 0;
}
