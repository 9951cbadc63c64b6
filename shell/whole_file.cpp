/*
 * Reads a whole file into a string in 64 KiB chunks: 0 on success, or -1 with errno from fopen, or
 * EIO after a read error.
 */
#include "shell/whole_file.h"
#include <errno.h>
#include <stdio.h>

int read_whole_file(const char *path, std::string *bytes)
{
    FILE *f = fopen(path, "rb");
    if (!f)
        return -1;
    bytes->clear();
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes->append(buffer, n);
    int failed = ferror(f);
    fclose(f);
    if (failed) {
        errno = EIO;
        return -1;
    }
    return 0;
}
