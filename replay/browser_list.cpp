/* Reading one directory into the replay browser's list. */
#include "replay/browser.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

void clear_browser_list(BROWSER_LIST *list)
{
    for (int i = 0; i < list->count; i++) {
        free(list->entries[i].path);
        list->entries[i].path = NULL;
        list->entries[i].is_dir = 0;
        list->entries[i].is_parent = 0;
    }
    list->count = 0;
}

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

static int compare_entries(const void *a, const void *b)
{
    const BROWSER_ENTRY *ea = (const BROWSER_ENTRY *)a;
    const BROWSER_ENTRY *eb = (const BROWSER_ENTRY *)b;
    if (ea->is_dir != eb->is_dir)
        return ea->is_dir ? -1 : 1;
    return strcasecmp(ea->path, eb->path);
}

void scan_replay_dir(BROWSER_LIST *list, const char *dir)
{
    char pattern[1100];
    clear_browser_list(list);
    snprintf(pattern, sizeof pattern, "%s/*", dir);
    for_each_file_ex(pattern, 0, 0, add_entry, list);
    qsort(list->entries, (size_t)list->count, sizeof list->entries[0], compare_entries);
}
