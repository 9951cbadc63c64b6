/* The game's three fonts as the grid pictures and font scripts that the
 * datafile tool imports. */
#ifndef FROSTWELL_ASSETS_FONTS_H
#define FROSTWELL_ASSETS_FONTS_H

#include "pictures/text.h"

enum { FONT_LARGE, FONT_MEDIUM, FONT_SMALL };

/* Writes <dir>/<name>.txt (the font script) and its two grid pictures
 * for one of the three fonts.  Returns 0 or -1. */
int write_game_font(const char *dir, const char *name, int which);

#endif
