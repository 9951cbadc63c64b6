/* The replay browser's list of one directory: its subdirectories and
 * replay files, directories first, each group by name ignoring case. */
#ifndef FROSTWELL_BROWSER_H
#define FROSTWELL_BROWSER_H

#include "frostwell.h"

#define BROWSER_MAX_ENTRIES 1024
#define REPLAY_DIR_SIZE ((int)sizeof replay_dir)

typedef struct BROWSER_ENTRY {
    char *path; /* directory, slash, name: as the scan found it */
    uint8_t is_dir;
    uint8_t is_parent;
    const char *label; /* shown instead of the name (a shortcut), or none */
} BROWSER_ENTRY;

typedef struct BROWSER_LIST {
    BROWSER_ENTRY entries[BROWSER_MAX_ENTRIES];
    int count;
} BROWSER_LIST;

/* Rebuilds the list from `dir`; entries beyond the capacity are left
 * out.  A directory that cannot be read gives an empty list.  Installed
 * as a system game, the player's replays folder and the shipped one
 * (the demo) each list a shortcut to the other right after "..". */
void scan_replay_dir(BROWSER_LIST *list, const char *dir);
/* Drops the replay files: the folders come first. */
void keep_folders_only(BROWSER_LIST *list);
/* A folder row of its own at `at` (a copy of `path`, shown as `label`). */
void insert_folder_row(BROWSER_LIST *list, int at, const char *path, const char *label);
/* What a row shows for the entry: its label, the parent's text or the
 * file-name part of its path. */
const char *browser_entry_text(const BROWSER_ENTRY *e);
void clear_browser_list(BROWSER_LIST *list);

void draw_browser(BITMAP *target, const REPLAY *r, const BROWSER_LIST *list, int cursor,
                  int top, int visible, int x, int y);
/* The folder picker (F1 in the browser) in the browser's frame: the
 * folders of `dir`, the folder itself and how to steer. */
void draw_folder_picker(BITMAP *target, const BROWSER_LIST *list, int cursor, int top, int visible,
                        const char *dir, int x, int y);

#endif
