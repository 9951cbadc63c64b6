/* Linux/X11 stand-ins for the game's display, sound and window drivers. */
#include "platform/platform.h"
#include <allegro.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

int text_background = 0;

static void explain_missing_display(const char *program, const char *why)
{
    fprintf(stderr,
            "%s: Frostwell needs an X display to open its window.\n"
            "To play on a virtual display, run:  xvfb-run -a -s '-screen 0 1024x768x24' %s\n",
            why, program);
}

void set_library_conventions(void)
{
    /* Bytes 128..255 are single characters (the initials' delete mark is
     * byte 0xA4), not parts of UTF-8 sequences, also in the names inside
     * datafiles and in every file name. */
    set_uformat(U_ASCII);
}

int start_platform(const char *program)
{
    const char *display = getenv("DISPLAY");
    if (!display || !*display) {
        explain_missing_display(program, "No display found");
        return 0;
    }
    set_library_conventions();
    if (allegro_init() != 0) {
        char why[512];
        snprintf(why, sizeof why, "Cannot open the display \"%s\"%s%s", display,
                 allegro_error[0] ? ": " : "", allegro_error);
        explain_missing_display(program, why);
        return 0;
    }
    return 1;
}

int set_display_mode(int windowed, int width, int height)
{
    return set_gfx_mode(windowed ? GFX_AUTODETECT_WINDOWED : GFX_AUTODETECT_FULLSCREEN, width, height,
                        0, 0);
}

void read_desktop_size(int *width, int *height)
{
    if (get_desktop_resolution(width, height) != 0 || *width <= 0 || *height <= 0) {
        *width = 0;
        *height = 0;
    }
}

void set_text_mode(void)
{
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
}

typedef void (*ALSA_ERROR_HANDLER)(const char *file, int line, const char *function, int err,
                                   const char *format, ...);

static void ignore_alsa_error(const char *, int, const char *, int, const char *, ...)
{
}

/* Without a sound card, ALSA prints its failed probes ("ALSA lib ...
 * cannot find card") straight onto the player's terminal; the game's log
 * already says that there is no sound.  The library loads ALSA itself, so
 * it is reached at run time: kept open here, it is the same copy the
 * library's sound module gets. */
static void quiet_alsa(void)
{
    void *alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa)
        return;
    int (*set_handler)(ALSA_ERROR_HANDLER) =
        (int (*)(ALSA_ERROR_HANDLER))dlsym(alsa, "snd_lib_error_set_handler");
    if (set_handler)
        set_handler(ignore_alsa_error);
}

int install_platform_sound(void)
{
    quiet_alsa();
    return install_sound(DIGI_AUTODETECT, MIDI_NONE, NULL);
}

void route_close_button(void (*on_close)(void))
{
    /* Without a callback the X11 driver ignores the window manager's
     * close request, and a desktop then kills the window it cannot
     * close, losing the settings. */
    set_close_button_callback(on_close);
}

void set_running_mode(void)
{
    set_display_switch_mode(SWITCH_BACKGROUND);
    text_background = -1;
}
