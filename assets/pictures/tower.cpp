/* The tower: background brick, the ten floor styles with their signs,
 * the wall segment and the star sprites. */
#include "pictures/kit.h"
#include "pictures/pictures.h"

#include <math.h>

/* Brick tile of the background strip, in the brick ramp only: the strip
 * generator darkens and smooths it, so the mortar is bold. */
BITMAP *draw_brick(void)
{
    BITMAP *b = create_bitmap(64, 32);
    for (int y = 0; y < 32; y++) {
        for (int x = 0; x < 64; x++) {
            int shade = 11 + noise(3);
            if (x < 2 || y < 2)
                shade = 14;
            if (x > 59 || y > 27)
                shade = 8;
            if (x > 61 || y > 29)
                shade = 1;
            putpixel(b, x, y, ramp_colour(PAL_BRICK, shade));
        }
    }
    /* A few frost speckles and cracks. */
    for (int i = 0; i < 10; i++)
        putpixel(b, 4 + noise(54), 4 + noise(22), ramp_colour(PAL_BRICK, 15));
    line(b, 40, 6, 46, 14, ramp_colour(PAL_BRICK, 6));
    line(b, 46, 14, 44, 20, ramp_colour(PAL_BRICK, 6));
    return b;
}

/* Floor styles: body ramp, what lies on top, and the surface pattern.
 * Each style needs a colour and a shape of its own, so that the reward
 * for reaching the next hundred floors is seen at once; and its top
 * edge stays the lightest part, so it reads behind the player. */
enum { TOP_NONE, TOP_SNOW, TOP_MOSS, TOP_FROST, TOP_CRYSTALS };
enum { PAT_BLOCKS, PAT_COBBLES, PAT_PLANKS, PAT_LOGS, PAT_INGOTS, PAT_FACETS, PAT_CRYSTAL,
       PAT_CRACKS, PAT_GIRDER, PAT_AURORA };

typedef struct FLOOR_STYLE {
    int ramp;
    int top;
    int pattern;
    int drips; /* ramp of the icicles under the slab, 0 for none */
    int lift;  /* added to every shade: brighter or darker than the ramp's middle */
} FLOOR_STYLE;

static const FLOOR_STYLE floor_styles[10] = {
    {PAL_ICE, TOP_SNOW, PAT_BLOCKS, PAL_ICE, 0},
    {PAL_STONE, TOP_SNOW, PAT_COBBLES, 0, -1},
    {PAL_WOOD, TOP_SNOW, PAT_PLANKS, PAL_ICE, 0},
    {PAL_PINE, TOP_MOSS, PAT_LOGS, PAL_PINE, 0},
    {PAL_GOLD, TOP_NONE, PAT_INGOTS, 0, 0},
    {PAL_TEAL, TOP_FROST, PAT_FACETS, PAL_TEAL, 0},
    {PAL_VIOLET, TOP_FROST, PAT_CRYSTAL, PAL_VIOLET, 0},
    {PAL_FIRE, TOP_NONE, PAT_CRACKS, 0, 0},
    {PAL_NEUTRAL, TOP_NONE, PAT_GIRDER, 0, -3},
    {PAL_NEUTRAL, TOP_CRYSTALS, PAT_AURORA, PAL_ICE, 3},
};

#define TILE_H 20
#define SLAB_TOP 5
#define SLAB_BOTTOM 15

/* Shade change of the pattern at world column u (0..15) and slab row v. */
static int pattern_shade(int pattern, int u, int v)
{
    switch (pattern) {
    case PAT_BLOCKS: /* clear ice, a glint running across each block */
        return u == 15 ? -5 : u == 0 || (u + v) % 16 == 5 || (u + v) % 16 == 6 ? 3 : 0;
    case PAT_COBBLES: {
        int seam = (v < 5) ? (u == 7) : (u == 15);
        int lit = (v < 5) ? (u == 8) : (u == 0);
        return seam || v == 4 ? -6 : lit || v == 0 || v == 5 ? 2 : 0;
    }
    case PAT_PLANKS:
        return (v == 3 || v == 6) ? -3 : (u == 11 && v < 3) ? -5 : (u == 4 && v > 6) ? -5 : 0;
    case PAT_LOGS:
        return (v % 5 == 4) ? -5 : ((u * 3 + v * 5) % 11 == 0 ? -2 : 0);
    case PAT_INGOTS:
        return (u == 15 || v == 8) ? -5 : (u == 0 || v == 0) ? 2 : 0;
    case PAT_FACETS:
        return ((u + v) % 8 == 0) ? 2 : ((u - v + 16) % 8 == 0) ? -3 : 0;
    case PAT_CRYSTAL:
        return (ABS(u - 8) + v) % 6 == 0 ? 3 : (u == 15 ? -4 : 0);
    case PAT_CRACKS:
        return ((u == 5 && v > 2) || (u == 12 && v < 6) || (v == 5 && u > 5 && u < 12)) ? 5 : 0;
    case PAT_GIRDER:
        return (u == 3 || u == 11) && v == 0 ? 6 : 0;
    default:
        return (v > 5 && (u * 7 + v) % 13 == 0) ? -2 : 0;
    }
}

/* The colour of a front-face pixel at world column u and front row v
 * (0 just under the lit top), or 0 where the slab is open. */
static int front_colour(const FLOOR_STYLE *st, int u, int v, int shade)
{
    switch (st->pattern) {
    case PAT_CRACKS:
        if (v > 0 && pattern_shade(st->pattern, u, v) > 0)
            return ramp_colour(PAL_GOLD, 13 + noise(3));
        break;
    case PAT_GIRDER: {
        /* A beam: a flange with rivets, a web with a hole in every
         * tile, and a flange in warning stripes. */
        if (v >= 2 && v <= 4 && ABS(u - 7) + ABS(v - 3) <= 1)
            return 0;
        if (v >= 5)
            return (u + v) % 8 < 4 ? ramp_colour(PAL_GOLD, 13 - (v - 5) * 2) : ramp_colour(PAL_NEUTRAL, 2);
        break;
    }
    case PAT_AURORA:
        /* A seam of northern light through the frozen slab: it flows
         * with the praise and the combo meter. */
        if (v == 3 || v == 4)
            return PAL_CYCLE + (u + v * 5) % PAL_CYCLE_COUNT;
        break;
    }
    return ramp_colour(st->ramp, shade + st->lift);
}

/* Sharp ice crystals standing on the slab, catching the light. */
static void crystal_spikes(BITMAP *b, int x1, int x2, int y)
{
    for (int x = x1; x <= x2; x++)
        putpixel(b, x, y, ramp_colour(PAL_ICE, 14));
    for (int x = x1 + 1; x <= x2 - 1; x += 3 + noise(3)) {
        int height = 2 + noise(4);
        for (int i = 1; i <= height; i++)
            putpixel(b, x, y - i, i == height ? PAL_WHITE : ramp_colour(PAL_ICE, 13 - i));
        if (height > 3) {
            putpixel(b, x - 1, y - 1, ramp_colour(PAL_ICE, 12));
            putpixel(b, x + 1, y - 1, ramp_colour(PAL_ICE, 12));
        }
    }
}

/* One floor tile: a slab whose ends are rounded on the sides named. */
static BITMAP *floor_tile(const FLOOR_STYLE *st, int width, int world_offset, int round_left,
                          int round_right)
{
    BITMAP *b = create_bitmap(width, TILE_H);
    clear_bitmap(b);
    int rows = SLAB_BOTTOM - SLAB_TOP;
    for (int y = SLAB_TOP; y <= SLAB_BOTTOM; y++) {
        int v = y - SLAB_TOP;
        int inset = (v == 0 || v == rows) ? 2 : (v == 1 || v == rows - 1) ? 1 : 0;
        for (int x = 0; x < width; x++) {
            int from_left = x, from_right = width - 1 - x;
            if ((round_left && from_left < inset) || (round_right && from_right < inset))
                continue;
            int u = ((x + world_offset) % 16 + 16) % 16;
            /* A lit top face (rows 0..2), then the front face in shade. */
            int shade;
            if (v == 0)
                shade = 15;
            else if (v <= 2)
                shade = 13 - v + noise(2);
            else if (v == 3)
                shade = 7;
            else if (v == rows)
                shade = 2;
            else
                shade = 10 - (v - 4) * 5 / (rows - 4) + pattern_shade(st->pattern, u, v - 3) + noise(2);
            int cap = (round_left && from_left <= inset) || (round_right && from_right <= inset);
            if (cap)
                shade = round_left && from_left <= inset ? 14 : 3;
            int colour = v > 3 && !cap ? front_colour(st, u, v - 3, shade)
                                       : ramp_colour(st->ramp, shade + st->lift);
            if (colour)
                putpixel(b, x, y, colour);
        }
    }
    int x1 = round_left ? 1 : 0, x2 = width - 1 - (round_right ? 1 : 0);
    if (st->top == TOP_SNOW)
        snow_cap(b, x1, x2, SLAB_TOP, 3);
    else if (st->top == TOP_MOSS)
        for (int x = x1; x <= x2; x++)
            vline(b, x, SLAB_TOP - ((x * 5 + 3) % 7 == 0 ? 2 : 1), SLAB_TOP,
                  ramp_colour(PAL_PINE, 11 + (x % 3)));
    else if (st->top == TOP_FROST)
        for (int x = x1; x <= x2; x += 3)
            putpixel(b, x, SLAB_TOP - 1, ramp_colour(PAL_ICE, 15));
    else if (st->top == TOP_CRYSTALS)
        crystal_spikes(b, x1, x2, SLAB_TOP);
    if (st->drips)
        icicles(b, x1 + 2, x2 - 2, SLAB_BOTTOM + 1, TILE_H - SLAB_BOTTOM - 1, st->drips);
    return b;
}

BITMAP *draw_floor_tile(int style, int part)
{
    const FLOOR_STYLE *st = &floor_styles[style];
    seed_noise(100 + style * 3 + part);
    if (part == 0)
        return floor_tile(st, 21, -5, 1, 0);
    if (part == 1)
        return floor_tile(st, 16, 0, 0, 0);
    return floor_tile(st, 21, 0, 0, 1);
}

/* A board hanging on two short chains; the game prints the floor number
 * on it at row 6 in the small font, light with a dark outline, so the
 * board's middle stays dark. */
BITMAP *draw_sign(int style)
{
    const FLOOR_STYLE *st = &floor_styles[style];
    BITMAP *b = create_bitmap(40, 24);
    clear_bitmap(b);
    seed_noise(700 + style);
    for (int y = 0; y < 4; y++) {
        putpixel(b, 7, y, ramp_colour(PAL_STONE, y % 2 ? 9 : 13));
        putpixel(b, 32, y, ramp_colour(PAL_STONE, y % 2 ? 9 : 13));
    }
    if (st->pattern == PAT_AURORA) {
        /* Frozen night sky in a frame of frost, the northern light
         * running along its foot. */
        frosted_panel(b, 1, 3, 38, 22, PAL_ICE, 2);
        rect(b, 2, 4, 37, 21, ramp_colour(PAL_ICE, 15));
        rectfill(b, 4, 6, 35, 19, ramp_colour(PAL_ICE, 1));
        for (int x = 4; x <= 35; x++)
            putpixel(b, x, 19, PAL_CYCLE + x % PAL_CYCLE_COUNT);
        crystal_spikes(b, 3, 36, 3);
    } else if (st->pattern == PAT_GIRDER) {
        /* A riveted plate inside a frame of warning stripes. */
        rectfill(b, 1, 3, 38, 22, PAL_SHADOW);
        for (int y = 4; y <= 21; y++)
            for (int x = 2; x <= 37; x++)
                putpixel(b, x, y, (x + y) % 6 < 3 ? ramp_colour(PAL_GOLD, 13) : ramp_colour(PAL_NEUTRAL, 2));
        rectfill(b, 4, 6, 35, 19, ramp_colour(PAL_NEUTRAL, 3));
        static const int rivets[4][2] = {{5, 7}, {34, 7}, {5, 18}, {34, 18}};
        for (const auto &r : rivets)
            putpixel(b, r[0], r[1], ramp_colour(PAL_NEUTRAL, 11));
    } else {
        frosted_panel(b, 1, 3, 38, 22, st->ramp, 2);
        rectfill(b, 4, 6, 35, 19, ramp_colour(st->ramp, 3));
    }
    putpixel(b, 7, 4, ramp_colour(PAL_STONE, 15));
    putpixel(b, 32, 4, ramp_colour(PAL_STONE, 15));
    if (st->top == TOP_SNOW)
        snow_cap(b, 2, 37, 3, 2);
    return b;
}

/* Right wall segment, mirrored for the left wall; only its 75 leftmost
 * columns reach the screen.  Four rows of frosted stone blocks, each
 * with snow on its ledge, so it tiles every 124 pixels; the inner edge
 * is a rounded rim of ice. */
BITMAP *draw_wall(void)
{
    const int block_w = 44, block_h = 31, rim = 7;
    BITMAP *b = create_bitmap(132, 124);
    seed_noise(4242);
    for (int y = 0; y < 124; y++) {
        int row = y / block_h, v = y % block_h;
        int offset = row % 2 ? block_w / 2 : 0;
        for (int x = 0; x < 132; x++) {
            int u = (x + offset) % block_w, block = (x + offset) / block_w + row * 3;
            double grain = sin(x * 0.9 + y * 0.35) + sin(x * 0.31 - y * 0.77 + block);
            int shade = 7 + block % 3 - 1 + (grain > 1.2) - (grain < -1.2) + (noise(5) == 0);
            if (v < 2 || u < 2)
                shade += 4;
            else if (v > 27 || u > 40)
                shade -= 3;
            if (v > 29 || u > 42)
                shade = 1;
            putpixel(b, x, y, ramp_colour(PAL_STONE, shade));
        }
    }
    /* Snow on every ledge, with a few icicles under the blocks. */
    for (int row = 0; row < 4; row++) {
        int top = row * block_h;
        for (int x = rim; x < 132; x += 10 + noise(12)) {
            int length = 6 + noise(14);
            snow_cap(b, x, MIN(131, x + length), top + 3, 3);
        }
        icicles(b, rim + 4, 127, top + block_h - 2, 5, PAL_ICE);
    }
    /* The rim: a dark seam against the tower's inside, then rounded ice. */
    static const int rim_shades[7] = {-1, 5, 9, 12, 14, 11, 7};
    for (int y = 0; y < 124; y++)
        for (int x = 0; x < rim; x++)
            putpixel(b, x, y, rim_shades[x] < 0 ? PAL_SHADOW
                                                 : ramp_colour(PAL_ICE, rim_shades[x] - (y % 31 > 28)));
    return b;
}

BITMAP *draw_star(int kind)
{
    static const int sizes[8] = {13, 15, 9, 11, 11, 13, 9, 15};
    static const int ramps[8] = {PAL_GOLD, PAL_ICE, PAL_NEUTRAL, PAL_VIOLET,
                                 PAL_TEAL, PAL_FIRE, PAL_GOLD, PAL_ICE};
    int size = sizes[kind], c = size / 2;
    BITMAP *b = create_bitmap(size, size);
    clear_bitmap(b);
    int ramp = ramps[kind];
    if (kind == 1 || kind == 7) {
        snowflake(b, c, c, c, ramp_colour(ramp, kind == 1 ? 14 : 11));
        putpixel(b, c, c, PAL_WHITE);
    } else if (kind == 4) {
        for (int y = 0; y < size; y++) {
            int half = c - ABS(y - c);
            hline(b, c - half, y, c + half, ramp_colour(ramp, y <= c ? 9 + y * 6 / c : 15 - (y - c) * 7 / c));
        }
        hline(b, 1, c, size - 2, ramp_colour(ramp, 15));
    } else {
        sparkle(b, c, c, c, ramp_colour(ramp, 11), ramp_colour(ramp, 15));
        if (kind == 0 || kind == 5)
            circlefill(b, c, c, 1, PAL_WHITE);
    }
    return b;
}
