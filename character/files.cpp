/* Loading a character's sheet or datafile.  Both are checked for what
 * the game relies on, so a broken file is refused here, with a box
 * telling why, instead of crashing the drawing later. */
#include <string.h>
#include "character/character_files.h"

/* An alert whose first line names the file: "<problem> <path>". */
void alert_file(const char *problem, const char *path, const char *line2)
{
    char line1[ALERT_LINE_SIZE];
    snprintf(line1, sizeof line1, "%s %s", problem, path);
    character_alert(line1, line2);
}

static void alert_skipped(const char *problem, const char *path)
{
    alert_file(problem, path, "character will be skipped");
}

/* Palette entry 0 is the transparent colour: always black. */
static void blacken_colour_zero(RGB *palette)
{
    memset(&palette[0], 0, sizeof palette[0]);
}

/* The sheet as stored: a true-colour image reduced to 256 colours would
 * lose the separator colour and the character's own palette. */
BITMAP *load_character_sheet(const char *path, RGB *palette)
{
    int conversion = get_color_conversion();
    set_color_conversion(COLORCONV_NONE);
    BITMAP *sheet = load_bitmap(path, palette);
    set_color_conversion(conversion);
    if (!sheet) {
        alert_skipped("failed loading:", path);
        return NULL;
    }
    if (bitmap_color_depth(sheet) != 8) {
        destroy_bitmap(sheet);
        alert_skipped("not an 8-bit image:", path);
        return NULL;
    }
    blacken_colour_zero(palette);
    return sheet;
}

int datafile_object_count(const DATAFILE *d)
{
    int n = 0;
    while (d[n].type != DAT_END)
        n++;
    return n;
}

/* Object 0 a palette, objects 1 to 15 the frames as 8-bit bitmaps. */
static int is_character_datafile(const DATAFILE *d)
{
    if (datafile_object_count(d) < 1 + CHARACTER_FRAMES || d[0].type != DAT_PALETTE)
        return 0;
    for (int k = 1; k <= CHARACTER_FRAMES; k++) {
        if (d[k].type != DAT_BITMAP || bitmap_color_depth((BITMAP *)d[k].dat) != 8)
            return 0;
    }
    return 1;
}

DATAFILE *load_character_datafile(const char *path)
{
    int conversion = get_color_conversion();
    set_color_conversion(COLORCONV_NONE);
    DATAFILE *d = datafile_intact(path) ? load_datafile(path) : NULL;
    set_color_conversion(conversion);
    if (!d) {
        alert_skipped("failed loading:", path);
        return NULL;
    }
    if (!is_character_datafile(d)) {
        unload_datafile(d);
        alert_skipped("not a character datafile:", path);
        return NULL;
    }
    return d;
}

/* The palette of a character datafile, colour 0 black. */
void copy_datafile_palette(const DATAFILE *d, RGB *palette)
{
    memcpy(palette, d[0].dat, sizeof(PALETTE));
    blacken_colour_zero(palette);
}

BITMAP *copy_bitmap(BITMAP *source)
{
    BITMAP *copy = create_bitmap_ex(bitmap_color_depth(source), source->w, source->h);
    if (copy) {
        clear_bitmap(copy);
        blit(source, copy, 0, 0, 0, 0, source->w, source->h);
    }
    return copy;
}
