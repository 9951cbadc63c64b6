/* The thin layer between the game and this platform's drivers.  The game
 * was laid out for a desktop with a windowed driver, an automatic
 * full-screen driver and one digital sound driver; on Linux/X11 those are
 * Allegro's windowed and full-screen autodetection, automatic digital
 * sound detection and no MIDI (the game plays no MIDI). */
#ifndef FROSTWELL_PLATFORM_H
#define FROSTWELL_PLATFORM_H

/* Background colour of all text output: opaque colour 0 (the library's
 * own default) until start-up ends, then -1 (transparent). */
extern int text_background;

/* The library settings the game chooses before the library starts and
 * before it reads any file; whatever reads the game's files the way the
 * game does (tests, tools, fuzz targets) calls it first. */
void set_library_conventions(void);

/* Brings the library up for the game; prints a plain explanation to
 * standard error and returns 0 when there is no display to open. */
int start_platform(const char *program);

/* A mode of width x height in a window (non-zero) or full screen, without
 * a video-mode switch; 0 on success, like set_gfx_mode. */
int set_display_mode(int windowed, int width, int height);
/* The desktop's size in pixels; 0x0 when it cannot be known. */
void read_desktop_size(int *width, int *height);
/* Leaves graphics so that a message box can be seen. */
void set_text_mode(void);

/* Digital sound through automatic detection, no MIDI.  Without a sound
 * card this still succeeds with silent drivers. */
int install_platform_sound(void);

/* The window's close button calls `on_close` (from the library's own
 * thread: it may only raise a flag). */
void route_close_button(void (*on_close)(void));

/* When the X server goes away, `on_loss` runs (on whichever thread
 * noticed; it must not draw) and the program then ends with code 1. */
void route_display_loss(void (*on_loss)(void));

/* The game keeps running when its window loses focus, and from now on
 * text is drawn without a background box. */
void set_running_mode(void);

#endif
