/* A simple climbing player for tests, benchmarks and golden replays:
 * runs from wall to wall, jumps at speed, and while falling steers for
 * the floor below its feet.  Its choices come from its own generator,
 * so a bot seed always plays the same game. */
#ifndef CLIMBING_BOT_H
#define CLIMBING_BOT_H

#include <stdint.h>
#include <vector>
#include "frostwell.h"

typedef struct CLIMBING_BOT {
    uint32_t random;           /* the bot's own generator state */
    int direction;             /* +1 running right, -1 left */
    double jump_speed;         /* |dx| at which the next jump is taken */
    long passes;               /* passes played so far */
    int floor;                 /* floor stood on last, and since when */
    long floor_since;
    long wait;                 /* passes stood still before it starts */
    long give_up;              /* from this pass on the bot stops playing */
    std::vector<uint8_t> bits; /* every pass's input, for input files */
} CLIMBING_BOT;

static inline int bot_random(CLIMBING_BOT *bot, int range)
{
    bot->random = bot->random * 1103515245u + 12345u;
    return (int)((bot->random >> 16) % (uint32_t)range);
}

static inline void start_bot(CLIMBING_BOT *bot, uint32_t seed, long give_up)
{
    bot->wait = 0;
    bot->random = seed;
    bot->direction = 1;
    bot->jump_speed = 9.0;
    bot->passes = 0;
    bot->floor = 0;
    bot->floor_since = 0;
    bot->give_up = give_up;
    bot->bits.clear();
}

/* Surface height of row i on the screen. */
static inline int bot_surface(int i)
{
    return 463 - 16 * i + floor_table.scrolled % 16;
}

/* Ticks until the feet, moving only under gravity, come down through
 * height `surface`; -1 when they never reach above it.  The view's
 * scroll moves feet and floors alike, so it does not matter here. */
static inline int bot_ticks_to_fall_onto(const PLAYER *p, int surface)
{
    double y = p->y, dy = p->dy;
    int above = y < surface;
    for (int t = 1; t < 200; t++) {
        if (dy >= 12)
            dy = 12;
        y += dy;
        dy += 0.8;
        if (y < surface)
            above = 1;
        else if (above && dy > 0)
            return t;
    }
    return -1;
}

/* Input that pushes dx towards `wanted`. */
static inline uint8_t bot_steer(const PLAYER *p, double wanted)
{
    if (p->dx < wanted - 0.3)
        return INPUT_RIGHT;
    if (p->dx > wanted + 0.3)
        return INPUT_LEFT;
    return 0;
}

/* In the air: steer for the highest floor the jump can still reach. */
static inline uint8_t bot_fly(const PLAYER *p)
{
    for (int i = FLOOR_ROWS - 1; i >= 0; i--) {
        const FLOOR *row = &floor_table.rows[i];
        if (row->empty != 0)
            continue;
        int t = bot_ticks_to_fall_onto(p, bot_surface(i));
        if (t < 0)
            continue;
        double left = 16.0 * row->left + 6, right = 16.0 * row->right + 10;
        double target = p->x < left ? left : p->x > right ? right : p->x;
        double distance = target - p->x;
        double toward = distance < 0 ? -p->dx : p->dx;
        double reach = t * toward + 0.15 * t * t;
        if (reach > 12.0 * t)
            reach = 12.0 * t;
        if (distance > reach || -distance > reach)
            continue;
        double wanted = distance / t;
        return bot_steer(p, wanted > 12 ? 12 : wanted < -12 ? -12 : wanted);
    }
    return 0;
}

static inline uint8_t bot_decide(CLIMBING_BOT *bot, const PLAYER *p)
{
    bot->passes++;
    if (bot->passes <= bot->wait || bot->passes >= bot->give_up)
        return 0;
    uint8_t bits;
    if (p->jump_state == 0) {
        /* On a floor: run for its far end, jump when fast or at the end. */
        int i = 29 - (((int)p->y + 1) >> 4);
        const FLOOR *row = &floor_table.rows[i >= 0 && i < FLOOR_ROWS ? i : 0];
        double left = 16.0 * row->left + 12, right = 16.0 * row->right + 4;
        if (left < 100) left = 100;
        if (right > 540) right = 540;
        /* Stuck on one floor for long: try something else. */
        if (p->floor != bot->floor) {
            bot->floor = p->floor;
            bot->floor_since = bot->passes;
        } else if (bot->passes - bot->floor_since > 200) {
            bot->floor_since = bot->passes;
            bot->direction = -bot->direction;
            bot->jump_speed = 1.0 + bot_random(bot, 110) / 10.0;
        }
        if (p->x >= right - 2)
            bot->direction = -1;
        else if (p->x <= left + 2)
            bot->direction = 1;
        bits = bot->direction > 0 ? INPUT_RIGHT : INPUT_LEFT;
        double speed = p->dx < 0 ? -p->dx : p->dx;
        double room = bot->direction > 0 ? right - p->x : p->x - left;
        if (speed >= bot->jump_speed || (speed > 3 && room < 2 * speed)) {
            bits |= INPUT_JUMP;
            bot->jump_speed = 8.0 + bot_random(bot, 45) / 10.0;
        }
    } else {
        bits = bot_fly(p);
    }
    if (bot_random(bot, 60) == 0)
        bits |= INPUT_UP;
    return bits;
}

#endif
