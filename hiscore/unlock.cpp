/* The start-floor unlock after a game and the screen announcing it. */
#include "hiscore/unlock.h"
#include "frostwell.h"

// Each full hundred floors is one start floor: floor 347 with 2 already open gives 3, floor 250
// with 2 open gives 0, and floor 1050 gives 0 because 10 is past HIGHEST_START_FLOOR.
int unlocked_start_floor(int floor, int max_start_floor)
{
    int k = floor / 100;
    if (k <= max_start_floor || k > HIGHEST_START_FLOOR)
        return 0;
    return k;
}

static int leave_key_held(void)
{
    return back_held() || key[KEY_SPACE] || key[KEY_ENTER] || pad_held(PAD_A) || pad_held(PAD_START);
}

static void show_unlock_screen(void)
{
    fade_out(8);
    BITMAP *background = data_bitmap(OBJ_TITLE_BACKGROUND);
    if (background)
        blit(background, screen_picture, 0, 0, 0, 0, 640, 480);
    // Drawing colour 100 in translucent mode through the light table darkens the background, so
    // the text reads over it.
    color_map = &light_table;
    drawing_mode(DRAW_MODE_TRANS, NULL, 0, 0);
    rectfill(screen_picture, 0, 0, 639, 479, 100);
    solid_mode();

    BITMAP *picture = data_bitmap(OBJ_TITLE_PICTURE);
    if (picture)
        draw_sprite(screen_picture, picture, 320 - picture->w / 2, 20);
    FONT *large = data_font(OBJ_FONT_LARGE);
    FONT *medium = data_font(OBJ_FONT_MEDIUM);
    if (large) {
        textout_centre_ex(screen_picture, large, "A new start floor", 320, 300, -1, -1);
        textout_centre_ex(screen_picture, large, "has been unlocked!", 320, 350, -1, -1);
    }
    if (medium)
        textout_centre_ex(screen_picture, medium, "(Get it in the options menu)", 320, 440, -1, -1);
    show_screen_picture();

    play_call(snd_aight);
    if (game_data)
        fade_in((RGB *)game_data[OBJ_PALETTE].dat, 16);

    // First wait until the key that ended the game is let go, then wait for a fresh press, so that
    // key cannot dismiss the screen at once; a quit request ends either wait.
    while (!quit_requested() && leave_key_held())
        rest(1);
    while (!quit_requested() && !leave_key_held())
        rest(1);

    /* The after-game menu that follows draws the game's last frame, which
     * is in the character's colours, not in those of the data palette. */
    fade_out(8);
    clear_bitmap(screen_picture);
    show_screen_picture();
    set_palette(active_character.palette);
}

void start_floor_unlock(void)
{
    int k = unlocked_start_floor(the_player()->floor, config.max_start_floor);
    if (k == 0)
        return;
    // The setting is raised before the screen is shown, so it stays raised even when a quit
    // request cuts the screen short.
    config.max_start_floor = k;
    show_unlock_screen();
}
