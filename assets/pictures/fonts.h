/* The game's three fonts as the grid pictures and font scripts that the
 * datafile tool imports. */
#ifndef FROSTWELL_ASSETS_FONTS_H
#define FROSTWELL_ASSETS_FONTS_H

#include "pictures/text.h"

/* The text styles of the fonts, also used to letter pictures so that
 * they match the game's text. */
extern const TEXT_STYLE large_font_style;
extern const TEXT_STYLE medium_font_style;
extern const TEXT_STYLE small_font_style;

/* Writes <dir>/<name>.txt (the font script) and its two grid pictures.
 * Returns 0 or -1. */
int write_large_font(const char *dir, const char *name);
int write_medium_font(const char *dir, const char *name);
int write_small_font(const char *dir, const char *name);

#endif
