/* frostwell-icon: draws the desktop icon from the default character's
 * standing frame, twice its size on a square, for the installed game.
 * Usage: frostwell-icon GAME_DIR /absolute/OUT.pcx (the game folder is
 * entered first, as the character loaders read from there)
 * Colour 0, the sprite's see-through colour, is written as pure magenta so
 * that the conversion to PNG can make exactly those pixels transparent. */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>
#include "frostwell.h"

static const int ICON_SIZE = 128;

int main(int argc, char **argv)
{
    if (argc != 3 || argv[2][0] != '/') {
        fputs("usage: frostwell-icon GAME_DIR /absolute/OUT.pcx\n", stderr);
        return 2;
    }
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(8);
    const char *out = argv[2];
    if (chdir(argv[1]) != 0) {
        fprintf(stderr, "frostwell-icon: cannot enter %s\n", argv[1]);
        return 1;
    }
    int from_datafile = 0;
    PALETTE palette;
    BITMAP *frame = load_character_preview("bramko", &from_datafile, palette);
    if (!frame) {
        fprintf(stderr, "frostwell-icon: no character bramko in %s\n", argv[1]);
        return 1;
    }
    palette[0].r = 63;
    palette[0].g = 0;
    palette[0].b = 63;
    BITMAP *icon = create_bitmap(ICON_SIZE, ICON_SIZE);
    clear_bitmap(icon);
    int scale = ICON_SIZE / (frame->w > frame->h ? frame->w : frame->h);
    if (scale < 1)
        scale = 1;
    int w = frame->w * scale, h = frame->h * scale;
    stretch_blit(frame, icon, 0, 0, frame->w, frame->h, (ICON_SIZE - w) / 2, (ICON_SIZE - h) / 2, w, h);
    if (save_bitmap(out, icon, palette) != 0) {
        fprintf(stderr, "frostwell-icon: cannot write %s\n", out);
        return 1;
    }
    destroy_bitmap(icon);
    destroy_bitmap(frame);
    return 0;
}
