/* climbing-bot: plays a recorded game with the climbing bot and writes
 * its input, one byte per pass, for `frostwell-replay record`.
 * Usage: climbing-bot --seed N --bot B [--rejump] [--wait PASSES] [--give-up PASSES] OUT
 * A bot that waits stands on the ground floor first: the tower only
 * starts to scroll once someone climbs, so it makes games of any length
 * (a ten-minute game for the benchmarks). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "replay/headless_game.h"
#include "tools/climbing_bot.h"

static CLIMBING_BOT bot;

static void bot_input(CONTROLS *controls)
{
    controls->input = bot_decide(&bot, the_player());
    bot.bits.push_back(controls->input);
}

int main(int argc, char **argv)
{
    long seed = -1, bot_seed = -1, wait = 0, give_up = DEFAULT_TICK_LIMIT;
    int rejump = 0;
    const char *out = NULL;
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--rejump") == 0)
            rejump = -1;
        else if (strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
            seed = strtol(argv[++i], NULL, 10);
        else if (strcmp(argv[i], "--bot") == 0 && i + 1 < argc)
            bot_seed = strtol(argv[++i], NULL, 10);
        else if (strcmp(argv[i], "--wait") == 0 && i + 1 < argc)
            wait = strtol(argv[++i], NULL, 10);
        else if (strcmp(argv[i], "--give-up") == 0 && i + 1 < argc)
            give_up = strtol(argv[++i], NULL, 10);
        else
            out = argv[i];
    }
    if (seed < 0 || bot_seed < 0 || !out) {
        fputs("usage: climbing-bot --seed N --bot B [--rejump] [--wait PASSES] [--give-up PASSES] OUT\n", stderr);
        return 2;
    }
    start_bot(&bot, (uint32_t)bot_seed, give_up);
    bot.wait = wait;
    GAME_RESULT result;
    record_headless((int)seed, rejump, bot_input, DEFAULT_TICK_LIMIT, &result);
    FILE *f = fopen(out, "wb");
    if (!f || fwrite(bot.bits.data(), 1, bot.bits.size(), f) != bot.bits.size()) {
        fprintf(stderr, "climbing-bot: cannot write %s\n", out);
        return 1;
    }
    fclose(f);
    printf("bot score=%d floor=%d combo=%d ticks=%ld speed-ups=%d died=%d\n", result.score,
           result.floor, result.combo, result.ticks, result.speed_ups, result.died);
    return result.died ? 0 : 1;
}
