/* Reading one directory into the replay browser's list. */
#include "replay/browser.h"
#include "replay/naming.h"
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

// Frees each path and blanks the fields of the used entries so the next scan starts from an empty
// list; entries past count are left alone.
void clear_browser_list(BROWSER_LIST *list)
{
    for (int i = 0; i < list->count; i++) {
        free(list->entries[i].path);
        list->entries[i].path = NULL;
        list->entries[i].is_dir = 0;
        list->entries[i].is_parent = 0;
        list->entries[i].label = NULL;
    }
    list->count = 0;
}

// Allegro's for_each_file_ex calls this for each name in the directory. It skips ".", files
// without a .fwz extension in any case, and anything past the capacity or whose path cannot be
// copied, and it returns 0 throughout so the walk goes on.
static int add_entry(const char *path, int attrib, void *param)
{
    BROWSER_LIST *list = (BROWSER_LIST *)param;
    const char *name = get_filename(path);
    int is_dir = (attrib & FA_DIREC) != 0;
    if (strcasecmp(name, ".") == 0)
        return 0;
    if (!is_dir && strcasecmp(get_extension(path), "fwz") != 0)
        return 0;
    if (list->count >= BROWSER_MAX_ENTRIES)
        return 0;
    char *copy = strdup(path);
    if (!copy)
        return 0;
    BROWSER_ENTRY *e = &list->entries[list->count++];
    e->path = copy;
    e->is_dir = is_dir;
    e->is_parent = is_dir && strcmp(name, "..") == 0;
    return 0;
}

// Directories come before files, then entries sort by whole path ignoring case; the paths share
// the scanned directory as prefix, so this orders them by name.
static int compare_entries(const void *a, const void *b)
{
    const BROWSER_ENTRY *ea = (const BROWSER_ENTRY *)a;
    const BROWSER_ENTRY *eb = (const BROWSER_ENTRY *)b;
    if (ea->is_dir != eb->is_dir)
        return ea->is_dir ? -1 : 1;
    return strcasecmp(ea->path, eb->path);
}

const char *browser_entry_text(const BROWSER_ENTRY *e)
{
    if (e->label)
        return e->label;
    return e->is_parent ? ".. (parent directory)" : get_filename(e->path);
}

static int same_folder(const char *a, const char *b)
{
    char ra[PATH_MAX], rb[PATH_MAX];
    // Both paths are resolved to absolute paths without links; a path that cannot be resolved
    // counts as a different folder.
    return realpath(a, ra) && realpath(b, rb) && strcmp(ra, rb) == 0;
}

void insert_folder_row(BROWSER_LIST *list, int at, const char *path, const char *label)
{
    if (list->count >= BROWSER_MAX_ENTRIES)
        return;
    char *copy = strdup(path);
    if (!copy)
        return;
    // `at` must lie within 0..count; the entries from it on move down one slot to make room.
    memmove(&list->entries[at + 1], &list->entries[at], (size_t)(list->count - at) * sizeof list->entries[0]);
    list->count++;
    list->entries[at] = BROWSER_ENTRY{copy, 1, 0, label};
}

/* Right after "..", where the list's first rows are. */
static void add_shortcut(BROWSER_LIST *list, const char *target, const char *label)
{
    char resolved[PATH_MAX];
    // A target that does not resolve, such as a missing folder, adds no row; otherwise the row
    // holds the resolved path.
    if (realpath(target, resolved))
        insert_folder_row(list, list->count > 0 && list->entries[0].is_parent ? 1 : 0, resolved, label);
}

void keep_folders_only(BROWSER_LIST *list)
{
    int folders = 0;
    // Relies on the sorted order with directories first: the leading run of directories is kept
    // and the files after it are freed.
    while (folders < list->count && list->entries[folders].is_dir)
        folders++;
    for (int i = folders; i < list->count; i++) {
        free(list->entries[i].path);
        list->entries[i] = BROWSER_ENTRY{NULL, 0, 0, NULL};
    }
    list->count = folders;
}

static void add_shortcuts(BROWSER_LIST *list, const char *dir)
{
    // With no shipped folder set, there is no second folder to link to.
    if (!shipped_dir[0])
        return;
    char shipped_replays[1100];
    if (!shipped_path(shipped_replays, sizeof shipped_replays, REPLAY_SAVE_DIR))
        return;
    if (same_folder(dir, REPLAY_SAVE_DIR))
        add_shortcut(list, shipped_replays, "shipped replays");
    else if (same_folder(dir, shipped_replays))
        add_shortcut(list, REPLAY_SAVE_DIR, "my replays");
}

void scan_replay_dir(BROWSER_LIST *list, const char *dir)
{
    char pattern[1100];
    clear_browser_list(list);
    snprintf(pattern, sizeof pattern, "%s/*", dir);
    for_each_file_ex(pattern, 0, 0, add_entry, list);
    qsort(list->entries, (size_t)list->count, sizeof list->entries[0], compare_entries);
    // This runs after the sort, so the shortcut stays next to the parent row instead of sorting
    // among the names.
    add_shortcuts(list, dir);
}
