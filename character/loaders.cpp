/* The character loaders: the preview used by discovery, and the frames
 * and sounds loaded into a LOADED_CHARACTER at every game set-up.
 *
 * Ownership: while a record has its `datafile`, the datafile owns the
 * frames and sounds the record points at; without one, the record owns
 * every frame and sound it holds (sheet frames, sample files, or the
 * stand-in frames of the game set-up). */
#include <string.h>
#include "character/character_files.h"

void release_character(LOADED_CHARACTER *c)
{
    if (c->datafile) {
        unload_datafile(c->datafile);
        c->datafile = NULL;
    } else {
        for (int k = 0; k < CHARACTER_FRAMES; k++) {
            if (c->frames[k])
                destroy_bitmap(c->frames[k]);
        }
        SAMPLE *samples[] = {c->snd_jumplo, c->snd_jumpmed, c->snd_jumphi, c->snd_death,
                             c->snd_edge, c->snd_greeting, c->snd_pause, c->snd_bgmusic};
        for (SAMPLE *s : samples) {
            if (s)
                destroy_sample(s);
        }
    }
    memset(c->frames, 0, sizeof c->frames);
    c->snd_jumplo = c->snd_jumpmed = c->snd_jumphi = c->snd_death = NULL;
    c->snd_edge = c->snd_greeting = c->snd_pause = c->snd_bgmusic = NULL;
}

/* Releases whatever the record held from an earlier load, then prepares
 * it for the character in `folder`. */
int reset_character(LOADED_CHARACTER *c, const char *folder, int from_datafile)
{
    release_character(c);
    snprintf(c->name, sizeof c->name, "%s", folder);
    c->from_datafile = from_datafile;
    return 1;
}

/* Path of the file named by `key` in the folder's definition file. */
static int keyed_file_path(const char *folder, const char *key, char *path, int size)
{
    char value[DEFINITION_LINE_SIZE];
    return find_definition_value(folder, key, value, sizeof value) &&
           character_file_path(path, size, folder, value);
}

BITMAP *load_character_preview(const char *folder, int *from_datafile, PALETTE palette)
{
    char path[CHARACTER_PATH_SIZE];
    if (keyed_file_path(folder, "[frames]", path, sizeof path)) {
        *from_datafile = 0;
        BITMAP *sheet = load_character_sheet(path, palette);
        if (!sheet)
            return NULL;
        int x = 0, y = 0;
        BITMAP *frame = cut_next_frame(sheet, &x, &y);
        destroy_bitmap(sheet);
        return frame;
    }
    if (keyed_file_path(folder, "[datafile]", path, sizeof path)) {
        *from_datafile = 1;
        DATAFILE *d = load_character_datafile(path);
        if (!d)
            return NULL;
        copy_datafile_palette(d, palette);
        BITMAP *frame = copy_bitmap((BITMAP *)d[1].dat);
        unload_datafile(d);
        return frame;
    }
    return NULL;
}

static int load_sheet_frames(LOADED_CHARACTER *c)
{
    char path[CHARACTER_PATH_SIZE];
    if (!keyed_file_path(c->name, "[frames]", path, sizeof path))
        return 0;
    BITMAP *sheet = load_character_sheet(path, c->palette);
    if (!sheet)
        return 0;
    int cut = cut_frames(sheet, c->frames, CHARACTER_FRAMES);
    destroy_bitmap(sheet);
    if (cut < CHARACTER_FRAMES) {
        char line2[ALERT_LINE_SIZE];
        snprintf(line2, sizeof line2, "or unaligned frames (ERR: %d)", cut);
        alert_file("not enough frames in", path, line2);
        return 0;
    }
    return 1;
}

static int load_datafile_frames(LOADED_CHARACTER *c)
{
    char path[CHARACTER_PATH_SIZE];
    if (!keyed_file_path(c->name, "[datafile]", path, sizeof path))
        return 0;
    c->datafile = load_character_datafile(path);
    if (!c->datafile)
        return 0;
    copy_datafile_palette(c->datafile, c->palette);
    for (int k = 0; k < CHARACTER_FRAMES; k++)
        c->frames[k] = (BITMAP *)c->datafile[1 + k].dat;
    return 1;
}

int load_character_frames(LOADED_CHARACTER *c)
{
    return c->from_datafile ? load_datafile_frames(c) : load_sheet_frames(c);
}

/* Objects 16 + j of a character datafile hold its sounds.  A sound counts
 * only when the datafile has at least 18 + j objects, one more than its
 * index needs: existing character datafiles rely on that rule. */
static void point_at_datafile_sounds(LOADED_CHARACTER *c)
{
    SAMPLE **slots[] = {&c->snd_jumplo, &c->snd_jumpmed, &c->snd_jumphi, &c->snd_greeting,
                        &c->snd_pause, &c->snd_death, &c->snd_edge, &c->snd_bgmusic};
    int n = datafile_object_count(c->datafile);
    for (int j = 0; j < 8; j++) {
        const DATAFILE *object = &c->datafile[1 + CHARACTER_FRAMES + j];
        if (n >= 18 + j && object->type == DAT_SAMPLE)
            *slots[j] = (SAMPLE *)object->dat;
    }
}

/* A sheet character names its sounds in its definition file; a repeated
 * key replaces the earlier sound. */
static void load_sound_files(LOADED_CHARACTER *c, FILE *definition)
{
    static const char *const keys[] = {"[greeting]", "[edge]", "[pause]", "[death]",
                                       "[jumplo]", "[jumpmed]", "[jumphi]", "[bgmusic]"};
    SAMPLE **slots[] = {&c->snd_greeting, &c->snd_edge, &c->snd_pause, &c->snd_death,
                        &c->snd_jumplo, &c->snd_jumpmed, &c->snd_jumphi, &c->snd_bgmusic};
    char line[DEFINITION_LINE_SIZE];
    while (read_definition_line(definition, line, sizeof line)) {
        for (int k = 0; k < 8; k++) {
            const char *start = match_key(keys[k], line);
            if (!start)
                continue;
            char value[DEFINITION_LINE_SIZE], path[CHARACTER_PATH_SIZE];
            snprintf(value, sizeof value, "%s", start);
            cut_at_blank(value);
            if (*slots[k]) {
                destroy_sample(*slots[k]);
                *slots[k] = NULL;
            }
            if (character_file_path(path, sizeof path, c->name, value))
                *slots[k] = load_sample(path);
        }
    }
}

int load_character_sounds(LOADED_CHARACTER *c)
{
    FILE *definition = open_definition(c->name);
    if (!definition)
        return 0;
    int loaded = 1;
    if (!c->from_datafile)
        load_sound_files(c, definition);
    else if (c->datafile)
        point_at_datafile_sounds(c);
    else
        loaded = 0;
    fclose(definition);
    return loaded;
}
