/* Drawing helpers of the picture generators. */
#include "pictures/kit.h"

#include <math.h>
#include <string.h>

// Every noise() call advances this shared state, so any picture drawn without its own seed_noise
// depends on every draw made since the last seed. Starting at 1 keeps unseeded runs repeatable.
static unsigned noise_state = 1;

void seed_noise(unsigned seed)
{
    // A seed of 0 is turned into 1, so seeds 0 and 1 give the same sequence.
    noise_state = seed ? seed : 1;
}

int noise(int range)
{
    noise_state = noise_state * 1103515245u + 12345u;
    // Keeps bits 16 to 30 (0..32767) and reduces them modulo range, so range must be at least 1;
    // callers such as icicles wrap their ranges in MAX(1, ...).
    return (int)((noise_state >> 16) & 0x7fff) % range;
}

int ramp_colour(int ramp, int shade)
{
    /* The neutral greys stop one short of the frame separator. */
    int last = ramp == PAL_NEUTRAL ? PAL_RAMP - 2 : PAL_RAMP - 1;
    // Out-of-range shades are clamped rather than spilling into the next ramp, e.g. shade 20 gives
    // the ramp's last entry and -3 gives its first.
    return ramp + MID(0, shade, last);
}

/* Shades between two ramp entries are dithered with a 4x4 ordered
 * pattern, so that long gradients show no bands. */
void vertical_gradient(BITMAP *b, int x1, int y1, int x2, int y2, int ramp, int top_shade,
                       int bottom_shade)
{
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    int rows = MAX(1, y2 - y1);
    for (int y = y1; y <= y2; y++) {
        // The shade is tracked in sixteenths. For shades 4 to 1 over 16 rows, row 8 gives 64 - 24
        // = 40, that is shade 2 plus 8/16.
        int sixteenths = top_shade * 16 + (bottom_shade - top_shade) * 16 * (y - y1) / rows;
        for (int x = x1; x <= x2; x++) {
            // The fraction is compared with the 4x4 threshold. With fraction 8, the eight cells
            // holding 0..7 take the next shade up and the rest keep the lower one.
            int shade = sixteenths / 16 + ((sixteenths & 15) > bayer[y & 3][x & 3]);
            putpixel(b, x, y, ramp_colour(ramp, shade));
        }
    }
}

void frosted_panel(BITMAP *b, int x1, int y1, int x2, int y2, int ramp, int rim)
{
    vertical_gradient(b, x1, y1, x2, y2, ramp, 4, 1);
    // Ring i is inset by i. Its light edge loses 2 shades per ring and its dark edge loses 1. The
    // dark bottom and right lines are drawn last, so they take the top-right and bottom-left
    // corners.
    for (int i = 0; i < rim; i++) {
        int light = ramp_colour(ramp, 14 - i * 2);
        int dark = ramp_colour(ramp, 6 - i);
        hline(b, x1 + i, y1 + i, x2 - i, light);
        vline(b, x1 + i, y1 + i, y2 - i, light);
        hline(b, x1 + i, y2 - i, x2 - i, dark);
        vline(b, x2 - i, y1 + i, y2 - i, dark);
    }
    rect(b, x1, y1, x2, y2, PAL_SHADOW);
}

void icicles(BITMAP *b, int x1, int x2, int y, int max_length, int ramp)
{
    for (int x = x1; x <= x2;) {
        int width = 2 + noise(3);
        // Gives lengths 2..max_length; any max_length of 2 or less yields 2.
        int length = 2 + noise(MAX(1, max_length - 1));
        for (int row = 0; row < length; row++) {
            // The icicle tapers to a point. With width 4 and length 4, the half-widths are 2, 1,
            // 1, 0.
            int half = width * (length - row) / length / 2;
            int shade = 14 - row * 8 / length;
            hline(b, x - half, y + row, x + half, ramp_colour(ramp, shade));
        }
        putpixel(b, x, y + length, ramp_colour(ramp, 8));
        // Moves on by more than the icicle's width, so neighbours start at least width + 2 apart.
        x += width + 2 + noise(5);
    }
}

void snow_cap(BITMAP *b, int x1, int x2, int y, int height)
{
    for (int x = x1; x <= x2; x++) {
        double wave = sin(x * 0.45) * 0.6 + sin(x * 0.17 + 1.3) * 0.4;
        // The wave lies in -1..1, so the offset lies in 0..2 when height > 2 and 0..1 otherwise.
        // The drift's top row therefore varies, and it varies with the absolute x.
        int top = y - height + 1 + (int)floor((wave + 1.0) * 0.5 * (height > 2 ? 2 : 1));
        for (int row = top; row <= y; row++) {
            int shade = row == top ? 15 : (row == y ? 11 : 13);
            putpixel(b, x, row, ramp_colour(PAL_ICE, shade));
        }
    }
}

void sparkle(BITMAP *b, int x, int y, int radius, int colour, int core)
{
    for (int i = -radius; i <= radius; i++) {
        // With radius 4, arm pixels at distance 0..2 take core and those at 3..4 take colour.
        int far = ABS(i) * 2 > radius;
        putpixel(b, x + i, y, far ? colour : core);
        putpixel(b, x, y + i, far ? colour : core);
    }
    for (int i = -radius / 3; i <= radius / 3; i++) {
        putpixel(b, x + i, y + i, colour);
        putpixel(b, x + i, y - i, colour);
    }
    // The diagonals painted the centre in colour, so core is put back.
    putpixel(b, x, y, core);
}

void snowflake(BITMAP *b, int x, int y, int radius, int colour)
{
    for (int arm = 0; arm < 6; arm++) {
        double a = arm * M_PI / 3.0;
        double dx = cos(a), dy = sin(a);
        line(b, x, y, x + (int)lround(dx * radius), y + (int)lround(dy * radius), colour);
        // Each arm gets two side branches at 55% of its length, 30% of the radius long, angled 45
        // degrees either way.
        double bx = x + dx * radius * 0.55, by = y + dy * radius * 0.55;
        double side = radius * 0.3;
        for (int s = -1; s <= 1; s += 2) {
            double ba = a + s * M_PI / 4.0;
            line(b, (int)lround(bx), (int)lround(by), (int)lround(bx + cos(ba) * side),
                 (int)lround(by + sin(ba) * side), colour);
        }
    }
}

void outline_shape(BITMAP *b, int colour)
{
    // Tests run on an unchanged copy, so newly drawn outline pixels never seed more outline and
    // the ring stays one pixel wide.
    BITMAP *copy = create_bitmap(b->w, b->h);
    blit(b, copy, 0, 0, 0, 0, b->w, b->h);
    for (int y = 0; y < b->h; y++) {
        for (int x = 0; x < b->w; x++) {
            if (getpixel(copy, x, y) != 0)
                continue;
            int near = 0;
            for (int dy = -1; dy <= 1 && !near; dy++)
                for (int dx = -1; dx <= 1 && !near; dx++) {
                    // Allegro's getpixel returns -1 outside the bitmap, so p > 0 ignores off-edge
                    // neighbours.
                    int p = getpixel(copy, x + dx, y + dy);
                    near = p > 0;
                }
            if (near)
                putpixel(b, x, y, colour);
        }
    }
    destroy_bitmap(copy);
}
