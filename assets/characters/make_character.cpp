/* Draws one of the built-in characters in its 15 poses.
 *
 *   make_character sheet  NAME SHEET.pcx   all frames on one sheet,
 *                                          separated by colour 255
 *   make_character frames NAME FOLDER      FOLDER/f00.pcx (the palette)
 *                                          and f01.pcx .. f15.pcx
 *
 * NAME is "bramko" or "frida".  Everything is saved with the master
 * palette. */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "figure.h"
#include "palette/palette.h"

/* Warm coats: the tower behind them is ice blue. */
static const OUTFIT BRAMKO = {
    PAL_CHAR_SKIN, PAL_CHAR_HAIR, PAL_CHAR_RED, PAL_CHAR_STEEL, PAL_CHAR_HAIR,
    PAL_CHAR_YELLOW, PAL_CHAR_BLUE, PAL_CHAR_BLUE, PAL_CHAR_STEEL, PAL_CHAR_GREEN, 0};
static const OUTFIT FRIDA = {
    PAL_CHAR_SKIN, PAL_CHAR_YELLOW, PAL_CHAR_PURPLE, PAL_CHAR_STEEL, PAL_CHAR_HAIR,
    PAL_CHAR_GREEN, PAL_CHAR_RED, PAL_CHAR_GREEN, PAL_CHAR_YELLOW, 0, 1};

/* The frames in the game's order.  Fields: lean, crouch, thighs, shins,
 * upper arms, forearms (near, far), head x/y, face, eyes, scarf lift,
 * breath, sweat. */
static const POSE POSES[15] = {
    /* 0 standing */
    {2, 0, {6, -4}, {2, -4}, {10, -8}, {22, 4}, 0, 0, FACE_SMILE, EYES_OPEN, 0, 0, 0},
    /* 1..4 running: contact, passing, contact on the other foot, passing */
    {12, 1, {38, -32}, {8, -75}, {-45, 40}, {10, 110}, 1, 0, FACE_GRIN, EYES_OPEN, 3, 0, 0},
    {10, 0, {8, 22}, {-30, -40}, {-5, 5}, {45, 60}, 1, 0.5, FACE_GRIN, EYES_OPEN, 2, 0, 0},
    {12, 1, {-32, 38}, {-75, 8}, {40, -45}, {110, 10}, 1, 0, FACE_GRIN, EYES_OPEN, 3, 0, 0},
    {10, 0, {22, 8}, {-40, -30}, {5, -5}, {60, 45}, 1, 0.5, FACE_GRIN, EYES_OPEN, 2, 0, 0},
    /* 5 rising fast: stretched, one arm reaching ahead, one up behind */
    {4, 0, {-4, -12}, {-14, -26}, {100, -150}, {120, -170}, 1, 1, FACE_GRIN, EYES_OPEN, -4, 0, 0},
    /* 6 in the air: knees drawn up, arms out */
    {8, 0, {55, 20}, {-10, -35}, {100, 120}, {70, 150}, 1, 0, FACE_GRIN, EYES_OPEN, 2, 0, 0},
    /* 7 falling fast: arms flung up, legs dangling */
    {-4, 0, {12, -10}, {2, -16}, {95, -145}, {135, -160}, 0, 1, FACE_SHOUT, EYES_WIDE, 6, 0, 0},
    /* 8 in the air without speed: tucked legs, both arms up */
    {0, 0, {45, 35}, {-20, -30}, {100, -140}, {125, -155}, 0.5, 1, FACE_GRIN, EYES_OPEN, 4, 0, 0},
    /* 9 idle: blowing warm breath into the mittens */
    {4, 0, {6, -4}, {2, -4}, {35, 30}, {150, 145}, 0, -0.5, FACE_SMILE, EYES_CLOSED, -1, 1, 0},
    /* 10 idle: the near hand raised in a wave up at the tower */
    {-2, 0, {6, -4}, {2, -4}, {115, -8}, {140, 6}, -0.5, 1, FACE_SMILE, EYES_OPEN, 0, 0, 0},
    /* 11 low on the screen: crouched, worried, looking up */
    {-6, 2, {25, -10}, {-10, -20}, {70, 60}, {150, 140}, 0, 1, FACE_SHOUT, EYES_WIDE, 0, 0, 1},
    /* 12 spinning: rolled into a ball */
    {30, 0, {110, 100}, {-10, -20}, {80, 70}, {40, 30}, 1.5, -2, FACE_GRIN, EYES_CLOSED, 3, 0, 0},
    /* 13, 14 teetering on the near foot, arms wheeling */
    {28, 1, {-8, 70}, {-6, 20}, {100, -140}, {130, -160}, 1, 0, FACE_SHOUT, EYES_WIDE, 5, 0, 1},
    {22, 1, {-6, 80}, {-4, 40}, {-40, 60}, {10, 100}, 1, 0, FACE_SHOUT, EYES_WIDE, 2, 0, 1},
};

static const FRAMING NORMAL = {28, 51, 14, 0, 0};
static const FRAMING SPIN = {28, 51, 14, 0, 1};
static const FRAMING TEETER = {37, 50, 11, 1, 0};

static const FRAMING *framing_of(int frame)
{
    if (frame == 12)
        return &SPIN;
    return frame >= 13 ? &TEETER : &NORMAL;
}

static int draw_all(const OUTFIT *outfit, BITMAP *frames[15])
{
    for (int k = 0; k < 15; k++) {
        frames[k] = draw_figure(&POSES[k], outfit, framing_of(k));
        if (!frames[k])
            return 0;
    }
    return 1;
}

/* The frames side by side on a sheet of colour 255, one row and one
 * column of it around each. */
static int save_sheet(BITMAP *frames[15], const char *path)
{
    int width = 1, height = 0;
    for (int k = 0; k < 15; k++) {
        width += frames[k]->w + 1;
        if (frames[k]->h > height)
            height = frames[k]->h;
    }
    BITMAP *sheet = create_bitmap(width, height + 2);
    if (!sheet)
        return -1;
    clear_to_color(sheet, PAL_SEPARATOR);
    int x = 1;
    for (int k = 0; k < 15; k++) {
        blit(frames[k], sheet, 0, 0, x, 1, frames[k]->w, frames[k]->h);
        x += frames[k]->w + 1;
    }
    int result = save_master_pcx(path, sheet);
    destroy_bitmap(sheet);
    return result;
}

static int save_frames(BITMAP *frames[15], const char *folder)
{
    char path[1024];
    /* f00 carries the palette for the datafile's object 0. */
    snprintf(path, sizeof path, "%s/f00.pcx", folder);
    if (save_master_pcx(path, frames[0]) != 0)
        return -1;
    for (int k = 0; k < 15; k++) {
        snprintf(path, sizeof path, "%s/f%02d.pcx", folder, k + 1);
        if (save_master_pcx(path, frames[k]) != 0)
            return -1;
    }
    return 0;
}

int main(int argc, char **argv)
{
    if (argc != 4 || (strcmp(argv[1], "sheet") != 0 && strcmp(argv[1], "frames") != 0) ||
        (strcmp(argv[2], "bramko") != 0 && strcmp(argv[2], "frida") != 0)) {
        fprintf(stderr, "usage: make_character sheet|frames bramko|frida OUTPUT\n");
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 1;
    set_color_depth(8);
    BITMAP *frames[15] = {NULL};
    const OUTFIT *outfit = strcmp(argv[2], "bramko") == 0 ? &BRAMKO : &FRIDA;
    int ok = draw_all(outfit, frames);
    if (ok)
        ok = (strcmp(argv[1], "sheet") == 0 ? save_sheet(frames, argv[3]) : save_frames(frames, argv[3])) == 0;
    for (BITMAP *b : frames) {
        if (b)
            destroy_bitmap(b);
    }
    if (!ok) {
        fprintf(stderr, "make_character: could not write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
