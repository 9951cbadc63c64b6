/* A file read into memory at once, for files that are small enough to
 * be handled whole (replays, highlights). */
#ifndef WHOLE_FILE_H
#define WHOLE_FILE_H

#include <string>

/* 0 with the file's bytes in `bytes`, or -1 with errno saying why. */
int read_whole_file(const char *path, std::string *bytes);

#endif
