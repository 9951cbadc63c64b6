/*
 * Stretches the panel over the box, then prints the title in colour 1 a pixel right and down, and
 * again in the font's own colours on top, which gives the shadow.
 */
#include "replay/dialog.h"
#include "frostwell.h"

void draw_dialog_frame(const char *title, int height)
{
    BITMAP *panel = data_bitmap(OBJ_DIALOG_PANEL);
    FONT *medium = data_font(OBJ_FONT_MEDIUM);
    if (panel)
        stretch_sprite(screen_picture, panel, 120, 140, 380, height);
    if (medium) {
        textout_ex(screen_picture, medium, title, 141, 151, 1, -1);
        textout_ex(screen_picture, medium, title, 140, 150, -1, -1);
    }
}
