/* Access to the pictures and fonts of data/data.dat that tolerates a
 * missing object: a frame is drawn without it rather than crashing. */
#include "draw/playfield.h"

void draw_object(BITMAP *target, int index, int x, int y)
{
    BITMAP *b = data_bitmap(index);
    if (b)
        draw_sprite(target, b, x, y);
}

FONT *hud_font(int index)
{
    FONT *f = data_font(index);
    return f ? f : font;
}
