/* Opening the window or full screen, and switching between them (and
 * between window sizes) when "Fullscreen" or "Window Size" changes. */
#include "draw/display.h"
#include "draw/title.h"

DISPLAY_LAYOUT wanted_layout(int windowed)
{
    int w = display_state.desktop_width, h = display_state.desktop_height;
    if (!windowed)
        return fullscreen_layout(w, h);
    int scale = display_state.scale_for_run ? display_state.scale_for_run : config.window_scale;
    return window_layout(scale, w, h);
}

static int same_layout(const DISPLAY_LAYOUT *a, const DISPLAY_LAYOUT *b)
{
    return a->width == b->width && a->height == b->height && a->scale == b->scale &&
           a->x == b->x && a->y == b->y;
}

/* A new mode starts black, so the border round the picture is black. */
static int open_layout(int windowed, const DISPLAY_LAYOUT *l, SET_MODE set_mode)
{
    if (set_mode(windowed, l->width, l->height) != 0)
        return -1;
    windowed_now = windowed;
    display_state.layout = *l;
    /* "Window Size" shows the size --scale gave, when it has a name there;
     * choosing another one then takes effect. */
    if (windowed && display_state.scale_for_run && l->scale <= WINDOW_SCALE_MAX) {
        config.window_scale = l->scale;
        window_scale_choice.index = l->scale;
    }
    display_state.window_scale_in_use = config.window_scale;
    if (screen)
        clear_bitmap(screen);
    return 0;
}

int open_display(int windowed, SET_MODE set_mode)
{
    DISPLAY_LAYOUT l = wanted_layout(windowed);
    return open_layout(windowed, &l, set_mode);
}

static int switch_to(int windowed, const DISPLAY_LAYOUT *l, SET_MODE set_mode)
{
    write_log(windowed ? "Switching to window (%dx%d)" : "Switching to fullscreen (%dx%d)", l->width,
              l->height);
    if (open_layout(windowed, l, set_mode) != 0) {
        write_log(" *** failed");
        return -1;
    }
    set_palette(game_palette);
    show_screen_picture();
    return 0;
}

/* A change in the menu is the player's own choice: from then on it
 * overrides the command line's, and the file keeps it. */
static void note_menu_choices(int windowed)
{
    if (windowed != (windowed_now != 0))
        display_state.fullscreen_for_run = 0;
    if (config.window_scale != display_state.window_scale_in_use)
        display_state.scale_for_run = 0;
}

/* A failed switch has already closed the old mode: it is opened again,
 * and the options show the mode the player really has, so the switch is
 * not tried again on every frame. */
int apply_display_mode(SET_MODE set_mode)
{
    int windowed = config.fullscreen == 0;
    note_menu_choices(windowed);
    DISPLAY_LAYOUT wanted = wanted_layout(windowed);
    int was_windowed = windowed_now != 0;
    if (windowed == was_windowed && same_layout(&wanted, &display_state.layout)) {
        display_state.window_scale_in_use = config.window_scale;
        return 0;
    }
    DISPLAY_LAYOUT before = display_state.layout;
    int scale_before = display_state.window_scale_in_use;
    if (switch_to(windowed, &wanted, set_mode) == 0)
        return 0;
    config.fullscreen = was_windowed ? 0 : -1;
    config.window_scale = scale_before;
    window_scale_choice.index = scale_before;
    return switch_to(was_windowed, &before, set_mode);
}

void take_run_display_choices(const COMMAND_LINE *c)
{
    display_state.scale_for_run = c->scale;
    display_state.fullscreen_for_run = c->display != DISPLAY_AS_SET;
    display_state.fullscreen_in_file = config.fullscreen;
    display_state.window_scale_in_file = config.window_scale;
    if (c->display == DISPLAY_WINDOWED)
        config.fullscreen = 0;
    if (c->display == DISPLAY_FULLSCREEN)
        config.fullscreen = -1;
}

void keep_run_choices_out(CONFIG *to_save)
{
    if (display_state.fullscreen_for_run)
        to_save->fullscreen = display_state.fullscreen_in_file;
    if (display_state.scale_for_run)
        to_save->window_scale = display_state.window_scale_in_file;
}
