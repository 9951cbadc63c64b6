/* One 8-bit picture as an indexed-colour PNG file. */
#ifndef PNG_FILE_H
#define PNG_FILE_H

#include "frostwell.h"

/* The top-left width x height of `picture` in `palette`; 0, or -1. */
int write_png(const char *path, BITMAP *picture, int width, int height, const PALETTE palette);

#endif
