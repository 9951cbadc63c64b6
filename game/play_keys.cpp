/* Pause screen of a live game and the viewer's keys of a playback. */
#include "frostwell.h"
#include "draw/effects.h"
#include "game/play_keys.h"

static void draw_pause_screen(void)
{
    darken_grid(back_buffer);
    FONT *large = data_font(OBJ_FONT_LARGE), *medium = data_font(OBJ_FONT_MEDIUM);
    textout_centre_ex(back_buffer, large ? large : font, "Game Paused", 320, 160, -1, -1);
    textout_centre_ex(back_buffer, medium ? medium : font, "Press any key to resume", 320, 210, -1, -1);
    textout_centre_ex(back_buffer, medium ? medium : font, "Press ESC to exit", 320, 240, -1, -1);
    present_frame(back_buffer);
}

/* No logic runs and nothing is redrawn while paused; the ticks that pass
 * meanwhile are not caught up. */
static void pause_game(PLAY_STATE *ps)
{
    int clock = game_clock;
    write_log("  game paused");
    draw_pause_screen();
    play_sound(active_character.snd_pause, 0, -1);
    while (poll_controls(&player_controls, 0), (key[KEY_ESC] || player_controls.input) && !quit_requested())
        rest(5);
    clear_keybuf();
    while (poll_controls(&player_controls, 0), !keypressed() && !input_any(&player_controls) && !quit_requested())
        rest(5);
    if (key[KEY_ESC]) {
        ps->running = 0;
        ps->aborted = -1;
    }
    write_log("  game unpaused");
    game_clock = clock;
}

void live_game_keys(PLAY_STATE *ps)
{
    if (!key[KEY_ESC])
        return;
    if (the_player()->game_over != 0) {
        write_log("  player quit after dying");
        ps->running = 0;
    } else {
        pause_game(ps);
    }
}

static int viewer_holds_jump(CONTROLS *viewer)
{
    return key[KEY_SPACE] || input_jump(viewer);
}

/* From the first poll on, the viewer's record is read from the joystick
 * only: of the keyboard just Space, Right, Esc and F1 act. */
static void pause_replay(PLAY_STATE *ps)
{
    CONTROLS *viewer = &ps->viewer_controls;
    write_log("  replay paused");
    while (viewer_holds_jump(viewer)) {
        poll_controls(viewer, 1);
        rest(5);
    }
    for (;;) {
        poll_controls(viewer, 1);
        if (input_jump(viewer) || input_right(viewer) || key[KEY_SPACE] || key[KEY_RIGHT] || key[KEY_ESC] ||
            quit_requested())
            break;
        if (key[KEY_F1])
            take_screenshot(back_buffer);
        rest(5);
    }
    while (viewer_holds_jump(viewer) && !quit_requested()) {
        poll_controls(viewer, 1);
        rest(5);
    }
    write_log("  replay unpaused");
    ps->fast_forward = 0;
}

void viewer_keys(PLAY_STATE *ps)
{
    CONTROLS *viewer = &ps->viewer_controls;
    PLAYER *p = the_player();
    poll_controls(viewer, 0);
    if (p->game_over != 0 && input_jump(viewer)) {
        write_log("  quit from replay after death");
        ps->running = 0;
        ps->aborted = -1;
    }
    if (key[KEY_ESC]) {
        write_log("  quit from replay");
        ps->running = 0;
        ps->aborted = -1;
    }
    if (viewer_holds_jump(viewer) && p->game_over == 0)
        pause_replay(ps);
    if (key[KEY_RIGHT] || input_right(viewer))
        ps->fast_forward += 1;
    else
        ps->fast_forward = 0;
}
