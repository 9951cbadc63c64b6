/* Pieces of the replay file that tests and tools look at directly. */
#ifndef REPLAY_FILE_H
#define REPLAY_FILE_H

#include <time.h>
#include "frostwell.h"

#define REPLAY_MAGIC "FWZ001"
#define REPLAY_MAGIC_SIZE 6
#define REPLAY_HEADER_SIZE 98
#define REPLAY_RUN_SIZE 5

/* The date written into a saved replay, e.g. "14 Dec 2026" or " 5 Jan 2027". */
void format_replay_date(char *out, size_t size, const struct tm *when);

/* load_replay that also says why a file was refused. */
REPLAY *load_replay_why(const char *path, const char **why);

/* The same from `size` bytes in memory. */
REPLAY *replay_from_bytes(const void *bytes, size_t size, const char **why);

#endif
