/* Presentation helpers shared inside the drawing code and with the game
 * loop, beyond the program-wide routines of frostwell.h. */
#ifndef FROSTWELL_DRAW_EFFECTS_H
#define FROSTWELL_DRAW_EFFECTS_H

#include <stddef.h>
#include "frostwell.h"

void darken_grid(BITMAP *target);
int wave_offset(int floor, int updates, int line);
/* Fills `name` with the next free screenshot name; -1 when none is left. */
int next_screenshot_name(char *name, size_t size);

#endif
