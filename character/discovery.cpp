/* Finding the characters at start-up: every folder characters/<folder>
 * holding <folder>.txt whose first frame loads becomes one entry of
 * `characters`, in the order the file system lists the folders: the
 * player's own, then the shipped ones the player has none of. */
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include "character/character_files.h"

#define CHARACTER_DIR_ATTRIBUTES (FA_RDONLY | FA_HIDDEN | FA_LABEL | FA_DIREC | FA_ARCH)

/* Entries `characters` has room for. */
static int characters_allocated;

/* Marks the scan of the shipped characters (the callbacks' parameter;
 * none for the player's own). */
static int shipped_scan;

/* A shipped folder the player has one of the same name of is the
 * player's, already listed from the player's own folder. */
static int is_character_dir(const char *path, int attrib, const void *scan)
{
    if (!(attrib & FA_DIREC))
        return 0;
    const char *name = get_filename(path);
    if (name[0] == '.')
        return 0;
    char definition[CHARACTER_PATH_SIZE];
    int length = snprintf(definition, sizeof definition, "%s/%s.txt", path, name);
    if (length < 0 || length >= (int)sizeof definition || !exists(definition))
        return 0;
    return scan != &shipped_scan || character_root(name)[0] != '\0';
}

int count_character_dir(const char *path, int attrib, void *scan)
{
    if (is_character_dir(path, attrib, scan))
        character_count++;
    return 0;
}

/* A name longer than CONFIG `character` holds could be chosen but never
 * saved as the choice, so such a folder is left out. */
static BITMAP *load_listed_preview(const char *name, CHARACTER *entry)
{
    if (strlen(name) >= sizeof config.character) {
        write_log(" %s: %s", name, "folder name too long");
        return NULL;
    }
    BITMAP *preview = load_character_preview(name, &entry->from_datafile, entry->palette);
    write_log(" %s: %s", name, preview ? "ok" : "error");
    return preview;
}

int add_character_dir(const char *path, int attrib, void *scan)
{
    /* A folder that appeared after the first pass has no room left. */
    if (!is_character_dir(path, attrib, scan) || characters_loaded >= characters_allocated)
        return 0;
    const char *name = get_filename(path);
    CHARACTER *entry = &characters[characters_loaded];
    entry->preview = load_listed_preview(name, entry);
    if (entry->preview) {
        snprintf(entry->name, sizeof entry->name, "%s", name);
        characters_loaded++;
    } else {
        *allegro_errno = 0;
    }
    return 0;
}

/* The player's characters first, then the shipped ones (one and the
 * same folder in a game folder). */
static void scan_characters(int (*callback)(const char *, int, void *))
{
    for_each_file_ex("characters/*", 0, ~CHARACTER_DIR_ATTRIBUTES, callback, NULL);
    if (!shipped_dir[0])
        return;
    char pattern[CHARACTER_PATH_SIZE];
    if (snprintf(pattern, sizeof pattern, "%scharacters/*", shipped_dir) < (int)sizeof pattern)
        for_each_file_ex(pattern, 0, ~CHARACTER_DIR_ATTRIBUTES, callback, &shipped_scan);
}

int find_characters(void)
{
    character_count = 0;
    characters_loaded = 0;
    scan_characters(count_character_dir);
    if (character_count == 0)
        return 0;
    characters = (CHARACTER *)calloc(character_count, sizeof(CHARACTER));
    if (!characters)
        return 0;
    characters_allocated = character_count;

    scan_characters(add_character_dir);
    /* Every folder that failed gave its entry to the next one. */
    character_count = characters_loaded;
    if (character_count == 0)
        return 0;

    character_range.range.max = character_count - 1;
    for (int i = 0; i < character_count; i++)
        characters[i].usable = characters[i].preview ? 1 : 0;
    for (int i = 0; i < character_count; i++) {
        if (strncasecmp(characters[i].name, config.character, sizeof config.character) == 0) {
            current_character = i;
            character_range.range.value = i;
        }
    }
    return 1;
}

void free_characters(void)
{
    release_character(&active_character);
    if (characters) {
        for (int i = 0; i < character_count; i++) {
            if (characters[i].preview)
                destroy_bitmap(characters[i].preview);
        }
        free(characters);
        characters = NULL;
    }
    character_count = 0;
    characters_loaded = 0;
    characters_allocated = 0;
}
