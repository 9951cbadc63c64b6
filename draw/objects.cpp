/* Access to the pictures and fonts of data/data.dat that tolerates a
 * missing object: a frame is drawn without it rather than crashing. */
#include "draw/playfield.h"

void draw_object(BITMAP *target, int index, int x, int y)
{
    BITMAP *b = data_bitmap(index);
    if (b)
        draw_sprite(target, b, x, y);
}

void draw_object_centred(BITMAP *target, int index, int centre_x, int y)
{
    BITMAP *b = data_bitmap(index);
    if (b)
        draw_sprite(target, b, centre_x - b->w / 2, y);
}

FONT *hud_font(int index)
{
    FONT *f = data_font(index);
    return f ? f : font;
}

/* The library's own rotate_sprite and rotate_scaled_sprite shift the
 * position left by 16 bits, which is undefined for the negative positions
 * of a sprite partly beyond the left or top edge (a spinning jump at the
 * top of the screen, a praise message wider than the screen).  This finds
 * the same fixed-point centre by multiplying. */
void draw_turned_sprite(BITMAP *target, BITMAP *sprite, int x, int y, fixed angle, fixed scale)
{
    fixed cx = (fixed)((int64_t)x * 65536 + (int64_t)sprite->w * scale / 2);
    fixed cy = (fixed)((int64_t)y * 65536 + (int64_t)sprite->h * scale / 2);
    target->vtable->pivot_scaled_sprite_flip(target, sprite, cx, cy, sprite->w << 15, sprite->h << 15,
                                             angle, scale, FALSE);
}
