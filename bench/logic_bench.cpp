/* Speed of the game logic: replays verified per second, the time for a
 * ten-minute game of 30,000 passes, and peak memory.
 * Usage: frostwell-logic-bench REPLAY.fwz */
#include <stdio.h>
#include <sys/resource.h>
#include "bench/verify_timing.h"

static void no_input(CONTROLS *controls)
{
    controls->input = 0;
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        fputs("usage: frostwell-logic-bench REPLAY.fwz\n", stderr);
        return 2;
    }
    GAME_RESULT result;
    double ms = fastest_verify(argv[1], 50, &result);
    if (ms < 0) {
        fprintf(stderr, "frostwell-logic-bench: cannot load %s\n", argv[1]);
        return 1;
    }
    double passes_per_second = result.ticks / ms * 1000.0;
    printf("logic: verify of a %ld-pass replay (floor %d): %.3f ms, %.0f passes per second\n",
           result.ticks, result.floor, ms, passes_per_second);
    printf("logic: a 30,000-pass game at that rate: %.2f ms (target < 10 ms)\n",
           30000.0 / passes_per_second * 1000.0);

    /* A game that never ends, run for exactly 30,000 passes. */
    double best = 1e30;
    for (int i = 0; i < 20; i++) {
        double start = now_ms();
        record_headless(1, 0, no_input, 30000, &result);
        double spent = now_ms() - start;
        if (spent < best)
            best = spent;
    }
    printf("logic: 30,000 passes of a standing player, recorded: %.2f ms\n", best);
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    printf("logic: peak memory %ld KiB\n", usage.ru_maxrss);
    return 0;
}
