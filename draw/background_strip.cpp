/* The tower's brick background, generated once per game: bricks that get
 * narrower towards the sides, a cylindrical shading with a little noise,
 * and a smoothing pass.  All in the brick colours 16..31. */
#include <stdlib.h>
#include "frostwell.h"

enum { BRICK_LOW = 16, BRICK_HIGH = 31, MORTAR = 20, SCRATCH_ROWS = 128 };

static int clamp_brick(int v)
{
    return MID(BRICK_LOW, v, BRICK_HIGH);
}

/* Four rows of bricks, every other row offset by half a brick. */
static void lay_bricks(BITMAP *scratch)
{
    BITMAP *brick = data_bitmap(OBJ_BRICK);
    if (!brick)
        return;
    for (int r = 0; r < 4; r++) {
        int a = (r % 2 == 0) ? 32 : 0;
        for (int i = 0; i < 15; i++) {
            int b = 64 - (a >> 2);
            stretch_sprite(scratch, brick, a - (b >> 1) + 320, 32 * r, b, 32);
            stretch_sprite(scratch, brick, 320 - (b >> 1) - a, 32 * r, b, 32);
            a += b;
        }
    }
}

/* Darker in the middle, lighter towards the sides, as on a round wall. */
static void shade(BITMAP *scratch)
{
    for (int y = 0; y < SCRATCH_ROWS; y++) {
        for (int x = 0; x < 640; x++) {
            int p = _getpixel(scratch, x, y);
            if (p < BRICK_LOW || p > BRICK_HIGH)
                p = MORTAR;
            int q = abs(x - 320) / 6;
            fixed k = fixcos(itofix(q));
            int r3 = game_random() % 3;
            int v = (int)(r3 + p - k / 8192.0 - 1);
            _putpixel(scratch, x, y, clamp_brick(v));
        }
    }
}

/* In place, so pixels to the left and above are already smoothed when
 * they are read. */
static void smooth(BITMAP *scratch)
{
    for (int y = 32; y < 96; y++) {
        for (int x = 1; x < 639; x++) {
            int sum = _getpixel(scratch, x, y);
            for (int j = -1; j <= 1; j++)
                for (int i = -1; i <= 1; i++)
                    sum += _getpixel(scratch, x + i, y + j);
            _putpixel(scratch, x, y, clamp_brick(sum / 10));
        }
    }
}

void make_background_strip(void)
{
    if (!back_buffer || !background_strip)
        return;
    /* The gaps between bricks must not show what the last frame left in
     * the scratch rows: they become mortar. */
    rectfill(back_buffer, 0, 0, 639, SCRATCH_ROWS - 1, 0);
    lay_bricks(back_buffer);
    shade(back_buffer);
    smooth(back_buffer);
    /* Rows 32..95 hold one brick row of each offset, so the strip tiles. */
    blit(back_buffer, background_strip, 0, 32, 0, 0, 640, 64);
}
