/* The two random number generators.  Only the layout generator may
 * change the course of a game: a replay stores nothing but its seed and
 * the input, so its sequence must be the same on every machine.  The
 * game generator feeds effects only. */
#include "frostwell.h"

static uint32_t layout_state;
static double game_state;

/* The double nearest to 1.4294484665 (bit pattern 3FF6DF055AEEF527). */
static const double GAME_RANDOM_FACTOR = 0x1.6DF055AEEF527p+0;
static const double GAME_RANDOM_RANGE = 65535.0;

void seed_layout_random(unsigned seed)
{
    layout_state = seed;
}

int layout_random(void)
{
    layout_state = layout_state * 214013u + 2531011u;
    return (int)((layout_state >> 16) & 0x7FFF);
}

void seed_game_random(int seed)
{
    game_state = (double)seed;
}

int game_random(void)
{
    double x = game_state * GAME_RANDOM_FACTOR;
    while (x > GAME_RANDOM_RANGE)
        x = x - GAME_RANDOM_RANGE;
    game_state = x;
    double whole = (double)(int)x;
    return (int)((x - whole) * GAME_RANDOM_RANGE);
}
