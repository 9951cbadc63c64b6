/* Names given to replays by the player: the file name typed in the save
 * dialog and the player's name stored inside a replay. */
#ifndef FROSTWELL_NAMING_H
#define FROSTWELL_NAMING_H

#include <time.h>
#include "frostwell.h"

#define REPLAY_SAVE_DIR "replays"
#define SAVED_NAME_CHARS 30  /* the save dialog's name field */
#define RENAMED_NAME_CHARS 31 /* the browser's rename, all the field allows */

/* Builds "replays/<typed>.fwz" (an extension the player typed is
 * replaced).  Returns 0, or -1 when the name is empty, could leave the
 * replays folder (a path separator, or exactly "." or "..") or does not
 * fit `size`;
 * `path` then still holds what the name would have given, for the
 * failure message. */
int replay_save_path(const char *typed, char *path, int size);

/* "replay-YYYYMMDD-HHMMSS" in local time. */
void dated_replay_name(char *name, int size, time_t when);

/* Stores at most `max_chars` characters of `name` in the replay, the
 * rest of the 32-byte field zero (the check value covers all of it). */
void set_replay_name(REPLAY *r, const char *name, int max_chars);

/* Changes the player's name stored in the replay loaded from `path` and
 * writes it back there, keeping its runs and statistics; 0 or -1. */
int rename_replay(const char *path, REPLAY *r, const char *name);

#endif
