/* The box that tells a modder why a character did not load. */
#include <stdio.h>
#include "frostwell.h"

void character_alert(const char *line1, const char *line2)
{
    /* Without a display (tools, tests) the lines go to the log and to
     * standard error instead. */
    if (!screen_picture) {
        write_log("CUSTOM CHARACTER: %s %s", line1, line2);
        fprintf(stderr, "CUSTOM CHARACTER: %s %s\n", line1, line2);
        return;
    }
    /* White and black are looked up in the desktop palette itself, not
     * through the colour table of the game's palette. */
    RGB_MAP *game_map = rgb_map;
    rgb_map = NULL;
    set_desktop_palette();
    gui_fg_color = makecol(255, 255, 255);
    gui_bg_color = makecol(0, 0, 0);
    clear_to_color(screen_picture, gui_bg_color);
    picture_alert("CUSTOM CHARACTER", line1, line2);
    clear_to_color(screen_picture, gui_bg_color);
    show_screen_picture();
    rgb_map = game_map;
}
