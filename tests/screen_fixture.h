/* A memory bitmap standing in for the display, with the screen picture
 * shown on it at 1x, so that tests read what a screen showed from
 * `screen`; restored afterwards. */
#ifndef FROSTWELL_SCREEN_FIXTURE_H
#define FROSTWELL_SCREEN_FIXTURE_H

#include "frostwell.h"

struct StandInScreen {
    BITMAP *saved_screen = nullptr;
    BITMAP *saved_picture = nullptr;
    DISPLAY_LAYOUT saved_layout = {};

    void set_up(int colour = 0)
    {
        saved_screen = screen;
        saved_picture = screen_picture;
        saved_layout = display_state.layout;
        screen = create_bitmap(640, 480);
        screen_picture = create_bitmap(640, 480);
        clear_to_color(screen, colour);
        clear_to_color(screen_picture, colour);
        display_state.layout = DISPLAY_LAYOUT{640, 480, 1, 0, 0};
    }
    void tear_down()
    {
        destroy_bitmap(screen);
        destroy_bitmap(screen_picture);
        screen = saved_screen;
        screen_picture = saved_picture;
        display_state.layout = saved_layout;
    }
};

#endif
