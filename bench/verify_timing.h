/* Timing of replay verification for the benchmarks. */
#ifndef VERIFY_TIMING_H
#define VERIFY_TIMING_H

#include <time.h>
#include "replay/headless_game.h"

static inline double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

/* Fastest of `runs` loads and playbacks of the replay, in milliseconds;
 * -1 when it does not load. */
static inline double fastest_verify(const char *path, int runs, GAME_RESULT *result)
{
    double best = 1e30;
    for (int i = 0; i < runs; i++) {
        double start = now_ms();
        REPLAY *r = load_replay(path);
        if (!r)
            return -1;
        play_back_headless(r, DEFAULT_TICK_LIMIT, result);
        current_replay = NULL;
        free_replay(r);
        double spent = now_ms() - start;
        best = spent < best ? spent : best;
    }
    return best;
}

#endif
