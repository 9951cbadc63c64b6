/* Darkening effects behind dialogs and the pause text. */
#include "frostwell.h"
#include "draw/effects.h"

void dim_bitmap(BITMAP *target)
{
    if (!target)
        return;
    color_map = &light_table;
    drawing_mode(DRAW_MODE_TRANS, NULL, 0, 0);
    rectfill(target, 0, 0, target->w - 1, target->h - 1, 80);
    solid_mode();
}

/* Every even row and column turns black: the picture stays readable but
 * steps back behind what is drawn over it. */
void darken_grid(BITMAP *target)
{
    for (int i = 0; i < 640; i += 2) {
        vline(target, i, 0, 480, 0);
        hline(target, 0, i, 640, 0);
    }
}

void draw_replay_menu_backdrop(void)
{
    if (!back_buffer)
        return;
    darken_grid(back_buffer);
    BITMAP *panel = data_bitmap(OBJ_DIALOG_PANEL);
    if (panel)
        stretch_sprite(back_buffer, panel, 120, 140, 380, 170);
}
