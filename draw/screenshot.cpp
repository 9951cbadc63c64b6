/* Screenshots of the composed frame, numbered files in the working
 * directory. */
#include <stdio.h>
#include "frostwell.h"
#include "draw/effects.h"

/* The counter only grows during a run; a new run searches again from 000
 * so that the numbers of deleted pictures are used first. 999 is never
 * written. */
int next_screenshot_name(char *name, size_t size)
{
    for (;;) {
        int n = screenshot_counter;
        screenshot_counter += 1;
        if (screenshot_counter > 999)
            return -1;
        snprintf(name, size, "frostwell%03d.pcx", n);
        if (!exists(name))
            return 0;
    }
}

void take_screenshot(BITMAP *source)
{
    char name[32];
    if (!source || next_screenshot_name(name, sizeof name) != 0)
        return;
    /* A full disk must not leave half a picture under a taken number. */
    char temporary[40];
    snprintf(temporary, sizeof temporary, "%s.tmp", name);
    PALETTE p;
    get_palette(p);
    BITMAP *whole = create_sub_bitmap(source, 0, 0, source->w, source->h);
    if (whole) {
        /* save_pcx gives its result before the last bytes are flushed;
         * a failed flush shows only in allegro_errno. */
        *allegro_errno = 0;
        int written = save_pcx(temporary, whole, p) == 0 && *allegro_errno == 0;
        replace_file(temporary, name, written);
        destroy_bitmap(whole);
    }
    while (key[KEY_F1])
        rest(1);
}
