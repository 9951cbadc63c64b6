/* The pieces of the title screen, shared by its files and their tests. */
#ifndef FROSTWELL_DRAW_TITLE_H
#define FROSTWELL_DRAW_TITLE_H

#include <stddef.h>
#include "frostwell.h"

/* The 640x480 background of the title, instructions and credits. */
void draw_title_background(BITMAP *target);

/* The title's unmoving parts are composed once; shutdown frees them. */
void free_title_backdrop(void);

/* The high-score band of frame t: four headings with their tables,
 * moving up half a pixel a frame and repeating every 960 frames. */
void draw_title_tables(BITMAP *target, FONT *font, int t);

/* "v1.2.1b [sfx12_44.dat]", with " FUN MODE" at the end in fun mode. */
void format_version_line(char *line, size_t size);

/* What the menu music does when its volume goes from `before` to
 * `after`. */
enum { MUSIC_KEEP = 0, MUSIC_START = 1, MUSIC_STOP = 2 };
int menu_music_change(int before, int after);

/* The option menus' holders copied into the settings and put into
 * effect: volumes and music, character, start floor, eye candy, window
 * size (which apply_display_mode puts into effect). */
void apply_title_options(void);

#endif
