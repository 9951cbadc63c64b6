/* The least a program can do to show a 640x480 8-bit picture 50 times a
 * second at a scale: the library's own calls, the same mode the game
 * opens, the same 20 ms timer.  The measure the game's CPU use is held
 * against.  Runs until killed.
 * Usage: frostwell-bare-loop --windowed N | --fullscreen */
#include <stdio.h>
#include <string.h>
#include "draw/display.h"

static volatile int ticks = 0;
static void tick(void) { ticks++; }
END_OF_STATIC_FUNCTION(tick)

int main(int argc, char **argv)
{
    int windowed = argc == 3 && strcmp(argv[1], "--windowed") == 0;
    if (!windowed && !(argc == 2 && strcmp(argv[1], "--fullscreen") == 0)) {
        fprintf(stderr, "usage: %s --windowed N | --fullscreen\n", argv[0]);
        return 2;
    }
    if (allegro_init() != 0)
        return 1;
    int dw = 0, dh = 0;
    get_desktop_resolution(&dw, &dh);
    DISPLAY_LAYOUT l = windowed ? window_layout(atoi(argv[2]), dw, dh) : fullscreen_layout(dw, dh);
    set_color_depth(8);
    if (set_gfx_mode(windowed ? GFX_AUTODETECT_WINDOWED : GFX_AUTODETECT_FULLSCREEN, l.width,
                     l.height, 0, 0) != 0)
        return 1;
    install_timer();
    install_keyboard();
    LOCK_VARIABLE(ticks);
    LOCK_FUNCTION(tick);
    install_int(tick, 20);
    BITMAP *picture = create_bitmap(640, 480);
    set_palette(default_palette);
    printf("bare loop: %dx%d, picture %dx at (%d, %d)\n", l.width, l.height, l.scale, l.x, l.y);
    fflush(stdout);
    for (int frame = 0;; frame++) {
        clear_to_color(picture, frame & 255);
        if (l.scale == 1)
            blit(picture, screen, 0, 0, l.x, l.y, 640, 480);
        else
            stretch_blit(picture, screen, 0, 0, 640, 480, l.x, l.y, 640 * l.scale, 480 * l.scale);
        int seen = ticks;
        while (ticks == seen)
            rest(1);
    }
}
END_OF_MAIN()
