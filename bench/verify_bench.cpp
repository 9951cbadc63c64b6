/* Speed of `verify` on single replays, within one process: the load and
 * the playback as `verify` runs them (without stars), and as the game
 * and the renderer run them (with stars), fastest of many runs.
 * Usage: frostwell-verify-bench REPLAY.fwz... */
#include <stdio.h>
#include <string.h>
#include "bench/verify_timing.h"

/* As `verify` runs it (without stars), or as the game and the renderer
 * play it (with stars). */
static double fastest_verify_with(const char *path, int with_stars, GAME_RESULT *result)
{
    stars_wanted = with_stars ? -1 : 0;
    double best = fastest_verify(path, 100, result);
    stars_wanted = -1;
    return best;
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        fputs("usage: frostwell-verify-bench REPLAY.fwz...\n", stderr);
        return 2;
    }
    for (int i = 1; i < argc; i++) {
        GAME_RESULT result;
        double with_stars = fastest_verify_with(argv[i], 1, &result);
        double ms = fastest_verify_with(argv[i], 0, &result);
        if (ms < 0) {
            fprintf(stderr, "frostwell-verify-bench: cannot load %s\n", argv[i]);
            return 1;
        }
        const char *name = strrchr(argv[i], '/') ? strrchr(argv[i], '/') + 1 : argv[i];
        double played_ms = result.ticks * 20.0;
        printf("verify: %s (floor %d, combo %d, %.1f s of play) beyond the process start: "
               "%.3f ms, %.0fx real time (target 60,000x); with its stars, as the game plays it: "
               "%.3f ms, %.0fx\n",
               name, result.floor, result.combo, played_ms / 1000, ms, played_ms / ms, with_stars,
               played_ms / with_stars);
    }
    return 0;
}
