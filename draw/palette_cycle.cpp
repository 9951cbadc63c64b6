/* Flowing colours: the cycling range of the palette turns one step per
 * frame while the game shows something drawn in it. */
#include "frostwell.h"

void cycle_palette_range(int from, int to)
{
    if (config.eye_candy != 0 || from < 0 || to > 255 || from >= to)
        return;
    PALETTE p;
    get_palette_range(p, from, to);
    RGB last = p[to];
    for (int i = to; i > from; i--)
        p[i] = p[i - 1];
    p[from] = last;
    /* set_palette waits for a retrace (about 28 ms under X); a range
     * without waiting costs a tenth of a millisecond. */
    set_palette_range(p, from, to, FALSE);
}

void restore_cycled_colours(void)
{
    for (int i = 224; i <= 239; i++)
        set_color(i, &play_palette[i]);
}
