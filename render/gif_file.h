/* Animated GIF files written frame by frame from 8-bit pictures and
 * their palettes, without colour quantising: each frame stores only the
 * rectangle that looks different from the frame before. */
#ifndef GIF_FILE_H
#define GIF_FILE_H

#include <gif_lib.h>
#include "frostwell.h"

typedef struct GIF_FILE {
    GifFileType *gif;
    int width, height;
    int delay;                 /* hundredths of a second per frame */
    unsigned char *previous;   /* the last frame's pixels */
    PALETTE previous_palette;
    ColorMapObject *global;    /* the first frame's colours */
    PALETTE global_palette;
    int frames;
} GIF_FILE;

/* A looping animation of width x height at `path`; 0, or -1. */
int open_gif(GIF_FILE *g, const char *path, int width, int height, int delay);
/* Adds the top-left width x height of `picture` shown in `palette`. */
int add_gif_frame(GIF_FILE *g, BITMAP *picture, const PALETTE palette);
/* Finishes the file; 0 when every frame was written. */
int close_gif(GIF_FILE *g);

#endif
