/* Where the picture goes on the display, and the switches between modes. */
#ifndef FROSTWELL_DRAW_DISPLAY_H
#define FROSTWELL_DRAW_DISPLAY_H

#include "frostwell.h"

/* The largest whole scale at which 640x480 fits into width x height; at
 * least 1. */
int largest_scale(int width, int height);

/* A window at scale `wanted` (0 "Auto"): "Auto", and a scale too large,
 * give the largest one whose window fits into 90 % of the desktop's width
 * and height.  An unknown desktop (0x0) takes the scale asked for, "Auto"
 * 1. */
DISPLAY_LAYOUT window_layout(int wanted, int desktop_width, int desktop_height);

/* The whole desktop with the picture at the largest scale that fits,
 * centred; 640x480 when the desktop is smaller or not known. */
DISPLAY_LAYOUT fullscreen_layout(int desktop_width, int desktop_height);

/* Copies the 640x480 `picture` into `target` at the layout's place and
 * scale, every picture pixel a square of scale x scale. */
void scale_picture(BITMAP *picture, BITMAP *target, const DISPLAY_LAYOUT *layout);

/* Sets a mode of that size in a window (non-zero) or full screen; 0 on
 * success, like set_gfx_mode. */
typedef int (*SET_MODE)(int windowed, int width, int height);

/* The layout the settings (and this run's command line) ask for. */
DISPLAY_LAYOUT wanted_layout(int windowed);

/* Opens a window or full screen in the wanted layout; 0 or -1. */
int open_display(int windowed, SET_MODE set_mode);

/* Puts the display into the mode and size the settings ask for when it
 * is not in them.  A mode that cannot be had leaves the display in the
 * mode it was in and the settings back at that mode; returns -1 only when
 * no mode at all could be set. */
int apply_display_mode(SET_MODE set_mode);

/* The command line's mode and scale hold for this run until the player
 * changes "Fullscreen" or "Window Size" in the menu. */
void take_run_display_choices(const COMMAND_LINE *c);

/* The settings as the file must keep them: without this run's choices. */
void keep_run_choices_out(CONFIG *to_save);

#endif
