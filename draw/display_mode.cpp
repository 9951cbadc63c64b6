/* Switching between the window and full screen when the "Fullscreen"
 * option changes. */
#include "draw/title.h"

static int switch_to(int windowed, int (*set_mode)(int windowed))
{
    write_log(windowed ? "Switching to window (640x480)" : "Switching to fullscreen (640x480)");
    if (set_mode(windowed) != 0) {
        write_log(" *** failed");
        return -1;
    }
    windowed_now = windowed;
    set_palette(game_palette);
    return 0;
}

/* A failed switch has already closed the old mode: it is opened again,
 * and the option shows the mode the player really has, so the switch is
 * not tried again on every frame. */
static int return_to(int windowed, int (*set_mode)(int windowed))
{
    config.fullscreen = windowed ? 0 : -1;
    return switch_to(windowed, set_mode);
}

int apply_display_mode(int (*set_mode)(int windowed))
{
    if (windowed_now != 0 && config.fullscreen != 0) {
        if (switch_to(0, set_mode) != 0)
            return return_to(1, set_mode);
    }
    if (windowed_now == 0 && config.fullscreen == 0) {
        if (switch_to(1, set_mode) != 0)
            return return_to(0, set_mode);
    }
    return 0;
}
