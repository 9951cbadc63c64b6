/* The instructions: one still picture over the title background, its
 * flowing colours turning until the player jumps or presses ESC or
 * Enter. */
#include "draw/title.h"

static int leave_key_down(void)
{
    return back_held() || key[KEY_ENTER] || pad_held(PAD_START);
}

/* The key that chose "Instructions" is still down when the screen comes
 * up; it would end the screen at once.  Every key that ends the screen
 * must be let go first, so it stays until a fresh press. */
static void wait_for_release(void)
{
    poll_controls(&player_controls, 0);
    while (input_any(&player_controls) || leave_key_down()) {
        rest(1);
        poll_controls(&player_controls, 0);
    }
}

void show_instructions(void)
{
    if (!screen_picture)
        return;
    draw_title_background(screen_picture);
    BITMAP *overlay = data_bitmap(OBJ_INSTRUCTIONS);
    if (overlay)
        masked_blit(overlay, screen_picture, 0, 0, 0, 0, 640, 480);
    show_screen_picture();
    wait_for_release();
    fade_in(game_palette, 8);
    for (;;) {
        logic_ticks = 0;
        cycle_palette_range(224, 239);
        poll_controls(&player_controls, 0);
        if (input_jump(&player_controls) || leave_key_down() || quit_requested())
            break;
        wait_for_tick();
    }
    fade_out(8);
}
