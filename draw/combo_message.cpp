/* The combo praise message: turning and growing with "Lots" of eye
 * candy, growing upward with "Some", absent with "None". */
#include "draw/playfield.h"

void draw_combo_message(BITMAP *target)
{
    BITMAP *b = combo_message_bitmap;
    if (combo_message_timer == 0 || !b || !target)
        return;
    palette_cycle_wanted = -1;
    int64_t s = combo_message_scale;
    int64_t half = s / 2;
    int x = 320 - (int)(b->w * half / 65536);
    if (config.eye_candy == 0) {
        int y = 360 - (int)((120 * s - b->h * half) / 65536);
        draw_turned_sprite(target, b, x, y, (fixed)(s * 256), (fixed)s);
    } else if (config.eye_candy == 1) {
        int w = fixtoi((fixed)(b->w * s));
        int h = fixtoi((fixed)(b->h * s));
        int y = 360 - (int)(b->h * half / 65536) - fixtoi((fixed)(b->h * s / 2));
        if (w > 0 && h > 0)
            stretch_sprite(target, b, x, y, w, h);
    }
}
