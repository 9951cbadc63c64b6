/* The only way to the display: a finished frame goes into the screen
 * picture, with the fun-mode mirror, flip and wave views, and the screen
 * picture goes to the display at the layout's scale. */
#include <string.h>
#include "draw/display.h"

enum { SCREEN_NORMAL = 0, SCREEN_MIRRORED = 1, SCREEN_UPSIDE_DOWN = 2, SCREEN_WAVE = 3 };

static void read_screen_mode_keys(void)
{
    if (key[KEY_F5])
        screen_mode = SCREEN_NORMAL;
    if (key[KEY_F6])
        screen_mode = SCREEN_MIRRORED;
    if (key[KEY_F7])
        screen_mode = SCREEN_UPSIDE_DOWN;
    if (key[KEY_F8])
        screen_mode = SCREEN_WAVE;
}

/* Sideways shift of screen line `line` in wave mode: the amplitude grows
 * with the floor reached, so the effect is harmless before any game. */
int wave_offset(int floor, int updates, int line)
{
    /* A turn is 256 angle units; taking the angle within one turn first
     * keeps itofix from overflowing after a couple of minutes of play. */
    int angle = (int)((5u * (unsigned)updates + (unsigned)line) & 255u);
    int64_t product = (int64_t)floor * fixsin(itofix(angle));
    return fixtoi((fixed)(product / 2));
}

static void blit_waving(BITMAP *source)
{
    PLAYER *p = the_player();
    int floor = p ? p->floor : 0;
    for (int i = 0; i < source->h; i++)
        blit(source, screen_picture, 0, i, wave_offset(floor, updates_done, i), i, source->w, 1);
}

void show_screen_picture(void)
{
    if (!screen || !screen_picture)
        return;
    acquire_bitmap(screen);
    scale_picture(screen_picture, screen, &display_state.layout);
    release_bitmap(screen);
}

void present_frame(BITMAP *source)
{
    if (!screen_picture || !source)
        return;
    if (fun_mode)
        read_screen_mode_keys();
    switch (screen_mode) {
    case SCREEN_MIRRORED:
        draw_sprite_h_flip(screen_picture, source, 0, 0);
        break;
    case SCREEN_UPSIDE_DOWN:
        draw_sprite_v_flip(screen_picture, source, 0, 0);
        break;
    case SCREEN_WAVE:
        blit_waving(source);
        break;
    default:
        blit(source, screen_picture, 0, 0, 0, 0, source->w, source->h);
        break;
    }
    show_screen_picture();
}

void set_desktop_palette(void)
{
    PALETTE p;
    memcpy(p, desktop_palette, sizeof p);
    p[0] = black_palette[0];
    set_palette(p);
}

/* The lines the shake moves up leave the bottom lines as they were. */
void present_shaken_frame(BITMAP *source, int offset)
{
    if (!screen_picture || !source)
        return;
    blit(source, screen_picture, 0, offset, 0, 0, source->w, source->h);
    show_screen_picture();
}
