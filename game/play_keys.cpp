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
 * meanwhile are not caught up.  Whatever paused (ESC, Start, a stick
 * held as a pad was pulled out) must be let go first; then any key or
 * pad button resumes, and ESC or the pad's Back leaves.  Back is a button
 * of its own, so it leaves even while Start is still being let go: a
 * quick player's Back is not taken for the end of the pause press. */
static void pause_game(PLAY_STATE *ps)
{
    int clock = game_clock;
    write_log("  game paused");
    draw_pause_screen();
    play_sound(active_character.snd_pause, 0, -1);
    while (poll_controls(&player_controls, 0), (key[KEY_ESC] || player_controls.input || pad_any_held()) &&
                                                   !pad_held(PAD_BACK) && !quit_requested())
        rest(5);
    clear_keybuf();
    while (poll_controls(&player_controls, 0), !keypressed() && !input_any(&player_controls) && !pad_any_held() &&
                                                   !quit_requested())
        rest(5);
    if (key[KEY_ESC] || pad_held(PAD_BACK)) {
        ps->running = 0;
        ps->aborted = -1;
    }
    write_log("  game unpaused");
    game_clock = clock;
}

/* A pad pulled out mid-game pauses it, as its player would want; ESC or
 * Start pauses too, or quits once the player is dead. */
void live_game_keys(PLAY_STATE *ps)
{
    int unplugged = pad_unplugged();
    int pause_pressed = key[KEY_ESC] || pad_held(PAD_START);
    if (!pause_pressed && !unplugged)
        return;
    if (unplugged)
        write_log("  pad unplugged");
    if (the_player()->game_over != 0) {
        if (!pause_pressed)
            return;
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

/* From the first poll on, the viewer's record is read from the pad
 * only: of the keyboard just Space, Right, Esc and F1 act; of the pad,
 * A, right, B and Back. */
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
        if (input_jump(viewer) || input_right(viewer) || key[KEY_SPACE] || key[KEY_RIGHT] || back_held() ||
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
    if (back_held() || pad_held(PAD_BACK)) {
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
