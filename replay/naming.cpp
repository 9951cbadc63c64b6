/* File names typed in the save dialog and names stored in replays. */
#include "replay/naming.h"
#include <stdio.h>
#include <string.h>

/* Only a separator or a name that is a folder of its own can lead out of
 * the replays folder; dots elsewhere ("wow...", "v1..2") stay inside. */
static int leaves_folder(const char *typed)
{
    return strchr(typed, '/') != NULL || strchr(typed, '\\') != NULL ||
           strcmp(typed, ".") == 0 || strcmp(typed, "..") == 0;
}

int replay_save_path(const char *typed, char *path, int size)
{
    char file_name[512];
    replace_extension(file_name, typed, "fwz", sizeof file_name);
    int written = snprintf(path, size, REPLAY_SAVE_DIR "/%s", file_name);
    if (typed[0] == '\0' || leaves_folder(typed) || written < 0 || written >= size)
        return -1;
    return 0;
}

void set_replay_name(REPLAY *r, const char *name, int max_chars)
{
    memset(r->name, 0, sizeof r->name);
    strncpy(r->name, name, (size_t)max_chars);
}

int rename_replay(const char *path, REPLAY *r, const char *name)
{
    set_replay_name(r, name, RENAMED_NAME_CHARS);
    return save_replay(path, r, r->count);
}

void dated_replay_name(char *name, int size, time_t when)
{
    struct tm local;
    if (size <= 0)
        return;
    if (!localtime_r(&when, &local) || strftime(name, (size_t)size, "replay-%Y%m%d-%H%M%S", &local) == 0)
        snprintf(name, (size_t)size, "replay");
}
