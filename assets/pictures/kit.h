/* Small drawing helpers shared by the picture generators: a seeded noise
 * source, ramp shading, frosted panels, icicles and sparkles.  Colours
 * are indices of the master palette (palette/palette.h). */
#ifndef FROSTWELL_ASSETS_KIT_H
#define FROSTWELL_ASSETS_KIT_H

#include "palette/palette.h"

/* Deterministic noise, so that every build draws the same pictures. */
void seed_noise(unsigned seed);
int noise(int range); /* 0 .. range-1 */

/* Index `shade` (clamped to 0..15) of the 16-colour ramp at `ramp`. */
int ramp_colour(int ramp, int shade);

/* A filled rectangle shaded from top_shade to bottom_shade down the ramp. */
void vertical_gradient(BITMAP *b, int x1, int y1, int x2, int y2, int ramp, int top_shade,
                       int bottom_shade);

/* A bevelled, frost-edged panel: rim in the ramp's light shades on the
 * top and left, dark on the bottom and right, inside a gradient. */
void frosted_panel(BITMAP *b, int x1, int y1, int x2, int y2, int ramp, int rim);

/* Icicles hanging from the row y between x1 and x2. */
void icicles(BITMAP *b, int x1, int x2, int y, int max_length, int ramp);

/* A snow cap along the top of a shape: rounded drifts from x1 to x2
 * whose bottom edge rests on row y. */
void snow_cap(BITMAP *b, int x1, int x2, int y, int height);

/* A four-pointed sparkle centred at (x, y). */
void sparkle(BITMAP *b, int x, int y, int radius, int colour, int core);

/* A six-armed snowflake centred at (x, y). */
void snowflake(BITMAP *b, int x, int y, int radius, int colour);

/* Draws a one-pixel outline in `colour` around every non-zero pixel. */
void outline_shape(BITMAP *b, int colour);

#endif
