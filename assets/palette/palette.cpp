/* The master palette.  Every ramp is a straight blend through three key
 * colours so that shading code can step along a ramp by index. */
#include "palette/palette.h"

namespace {

struct KEY_COLOUR {
    int r, g, b;
};

void set_rgb(PALETTE pal, int index, int r, int g, int b)
{
    pal[index].r = r;
    pal[index].g = g;
    pal[index].b = b;
}

int blend(int from, int to, int step, int steps)
{
    return from + (to - from) * step / steps;
}

/* n colours from dark through mid (at the middle) to light. */
void set_ramp(PALETTE pal, int first, int n, KEY_COLOUR dark, KEY_COLOUR mid, KEY_COLOUR light)
{
    int half = (n - 1) / 2;
    for (int i = 0; i < n; i++) {
        KEY_COLOUR a = i <= half ? dark : mid;
        KEY_COLOUR b = i <= half ? mid : light;
        int step = i <= half ? i : i - half;
        int steps = i <= half ? half : n - 1 - half;
        set_rgb(pal, first + i, blend(a.r, b.r, step, steps), blend(a.g, b.g, step, steps),
                blend(a.b, b.b, step, steps));
    }
}

void set_interface_colours(PALETTE pal)
{
    static const KEY_COLOUR ui[16] = {
        {0, 0, 0},    {2, 2, 5},    {10, 11, 14}, {9, 13, 26},
        {14, 18, 30}, {22, 27, 40}, {29, 34, 46}, {36, 41, 52},
        {33, 37, 47}, {44, 47, 53}, {63, 56, 18}, {63, 40, 8},
        {56, 12, 10}, {14, 46, 18}, {52, 54, 58}, {63, 63, 63},
    };
    for (int i = 0; i < 16; i++)
        set_rgb(pal, i, ui[i].r, ui[i].g, ui[i].b);
}

void set_character_ramps(PALETTE pal)
{
    set_ramp(pal, 32, 8, {22, 10, 6}, {50, 34, 24}, {63, 54, 46});  /* skin */
    set_ramp(pal, 40, 8, {8, 4, 2}, {28, 16, 8}, {50, 36, 20});     /* hair */
    set_ramp(pal, 48, 8, {16, 2, 4}, {48, 10, 10}, {63, 44, 36});   /* red */
    set_ramp(pal, 56, 8, {4, 6, 18}, {14, 24, 50}, {40, 50, 63});   /* blue */
    set_ramp(pal, 64, 8, {3, 14, 4}, {12, 38, 14}, {40, 60, 36});   /* green */
    set_ramp(pal, 72, 8, {22, 12, 0}, {58, 44, 6}, {63, 62, 40});   /* yellow */
    set_ramp(pal, 80, 8, {8, 9, 12}, {30, 32, 38}, {58, 60, 63});   /* steel */
    set_ramp(pal, 88, 8, {12, 3, 16}, {36, 14, 44}, {58, 44, 63});  /* purple */
}

void set_builtin_ramps(PALETTE pal)
{
    set_ramp(pal, PAL_ICE, 16, {2, 4, 14}, {14, 34, 54}, {56, 63, 63});
    set_ramp(pal, PAL_STONE, 16, {5, 6, 9}, {26, 29, 35}, {56, 58, 62});
    set_ramp(pal, PAL_GOLD, 16, {14, 7, 1}, {50, 34, 6}, {63, 61, 40});
    set_ramp(pal, PAL_PINE, 16, {2, 9, 5}, {10, 36, 20}, {42, 62, 44});
    set_ramp(pal, PAL_FIRE, 16, {14, 1, 2}, {54, 12, 6}, {63, 54, 24});
    set_ramp(pal, PAL_VIOLET, 16, {8, 2, 16}, {32, 14, 50}, {58, 46, 63});
    set_ramp(pal, PAL_TEAL, 16, {1, 10, 12}, {6, 40, 42}, {44, 63, 60});
    set_ramp(pal, PAL_WOOD, 16, {10, 5, 2}, {36, 22, 10}, {60, 50, 36});
}

/* A loop ice-cyan -> violet -> gold -> back to ice-cyan: rotating it one
 * step a frame makes whatever is drawn in it flow. */
void set_cycle(PALETTE pal)
{
    static const KEY_COLOUR stops[4] = {
        {20, 58, 63}, {46, 26, 63}, {63, 52, 14}, {20, 58, 63},
    };
    for (int i = 0; i < PAL_CYCLE_COUNT; i++) {
        int leg = i * 3 / PAL_CYCLE_COUNT;
        int step = i * 3 - leg * PAL_CYCLE_COUNT;
        KEY_COLOUR a = stops[leg], b = stops[leg + 1];
        set_rgb(pal, PAL_CYCLE + i, blend(a.r, b.r, step, PAL_CYCLE_COUNT),
                blend(a.g, b.g, step, PAL_CYCLE_COUNT), blend(a.b, b.b, step, PAL_CYCLE_COUNT));
    }
}

} // namespace

void make_master_palette(PALETTE pal)
{
    set_interface_colours(pal);
    /* Tower bricks: mortar-dark navy up to pale frosted stone. */
    set_ramp(pal, PAL_BRICK, PAL_BRICK_COUNT, {3, 5, 12}, {18, 24, 36}, {42, 48, 56});
    set_character_ramps(pal);
    set_builtin_ramps(pal);
    set_cycle(pal);
    /* Neutral greys, also what makecol() finds for plain grey requests. */
    for (int i = 0; i < 15; i++) {
        int v = i * 63 / 14;
        set_rgb(pal, PAL_NEUTRAL + i, v, v, v);
    }
    set_rgb(pal, PAL_SEPARATOR, 63, 0, 63);
}

int save_master_pcx(const char *path, BITMAP *bmp)
{
    PALETTE pal;
    make_master_palette(pal);
    return save_pcx(path, bmp, pal) == 0 ? 0 : -1;
}
