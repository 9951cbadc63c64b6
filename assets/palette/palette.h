/* The master palette of every built-in picture and of the built-in
 * characters, and the routine that saves a picture with it.  The ranges
 * are described in assets/PALETTE.md. */
#ifndef FROSTWELL_ASSETS_PALETTE_H
#define FROSTWELL_ASSETS_PALETTE_H

#include <allegro.h>

/* Interface colours. */
enum {
    PAL_BLACK = 0,
    PAL_SHADOW = 1,
    PAL_DARK_GREY = 2,
    PAL_FIELD = 3,      /* text-field background, dark slate blue */
    PAL_SLATE_DARK = 4,
    PAL_BUTTON = 5,     /* unlit answer button, mid slate */
    PAL_SLATE_LIGHT = 6,
    PAL_STEEL = 7,
    PAL_DIM = 8,        /* dim grey-blue */
    PAL_GREY = 9,
    PAL_TYPED = 10,     /* typed text, bright warm yellow */
    PAL_ORANGE = 11,
    PAL_RED = 12,
    PAL_GREEN = 13,
    PAL_LIGHT_GREY = 14,
    PAL_WHITE = 15
};

/* Ranges.  A ramp of n colours runs from dark (first) to light (last). */
enum {
    PAL_BRICK = 16, PAL_BRICK_COUNT = 16,     /* tower background bricks */
    PAL_CHARACTER = 32, PAL_CHARACTER_COUNT = 64,
    PAL_ICE = 96,     /* 16: deep navy to white-cyan; 105 is the version line */
    PAL_STONE = 112,  /* 16: cool stone grey */
    PAL_GOLD = 128,   /* 16: dark bronze to pale yellow */
    PAL_PINE = 144,   /* 16: pine green */
    PAL_FIRE = 160,   /* 16: dark red to orange-yellow */
    PAL_VIOLET = 176, /* 16: violet */
    PAL_TEAL = 192,   /* 16: teal to aquamarine */
    PAL_WOOD = 208,   /* 16: dark wood to pale birch */
    PAL_CYCLE = 224, PAL_CYCLE_COUNT = 16,    /* rotated every frame */
    PAL_NEUTRAL = 240, /* 15 neutral greys, black to white */
    PAL_SEPARATOR = 255
};
#define PAL_RAMP 16
#define PAL_VERSION_LIGHT 105

/* The 32..95 range as the built-in characters use it: eight ramps of
 * eight, dark to light. */
enum {
    PAL_CHAR_SKIN = 32,
    PAL_CHAR_HAIR = 40,
    PAL_CHAR_RED = 48,
    PAL_CHAR_BLUE = 56,
    PAL_CHAR_GREEN = 64,
    PAL_CHAR_YELLOW = 72,
    PAL_CHAR_STEEL = 80,
    PAL_CHAR_PURPLE = 88
};

/* Fills pal with the master palette (channels 0..63). */
void make_master_palette(PALETTE pal);

/* Saves an 8-bit bitmap as a PCX picture carrying the master palette.
 * Returns 0 on success, -1 on failure. */
int save_master_pcx(const char *path, BITMAP *bmp);

#endif
