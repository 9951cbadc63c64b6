/* The credits, shown once on the way out while the menu music fades. */
#include <math.h>
#include "draw/playfield.h"
#include "draw/title.h"

enum { CREDITS_TICKS = 150 };

static void draw_credits(BITMAP *target)
{
    clear_bitmap(target);
    draw_title_background(target);
    draw_object_centred(target, OBJ_LOGO, 320, 20);
    FONT *medium = hud_font(OBJ_FONT_MEDIUM);
    textout_centre_ex(target, hud_font(OBJ_FONT_LARGE), "Thanks for playing!", 320, 300, -1, -1);
    textout_centre_ex(target, medium, "CODING & GFX: Edda Vinterlund", 320, 380, -1, -1);
    textout_centre_ex(target, medium, "MUSIC & SFX: Oskar Hjelmfrost", 320, 410, -1, -1);
}

/* Three seconds in which the music goes down in equal steps from its
 * volume to silence; ESC (or the pad's B) cuts them short. */
static void fade_music_out(void)
{
    double m = config.music_volume;
    double d = m * 0.006666666666666667;
    logic_ticks = 0;
    if (back_held())
        return;
    while (logic_ticks < CREDITS_TICKS) {
        int ticks = logic_ticks;
        set_music_volume_now((int)trunc(m));
        m = m - d;
        while (logic_ticks == ticks)
            rest(1);
        if (back_held() || quit_requested())
            break;
    }
}

void show_credits(void)
{
    if (!screen_picture)
        return;
    draw_credits(screen_picture);
    show_screen_picture();
    fade_in(game_palette, 16);
    fade_music_out();
    fade_out(16);
}
