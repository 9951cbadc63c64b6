/* The last step of every save: a new file written beside the old one
 * takes its place only once it is complete and on the disk. */
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>
#include "frostwell.h"

/* Without the flush, a power cut soon after the rename can leave an
 * empty file where the old one was. */
static int flush_to_disk(const char *path)
{
    int fd = open(path, O_RDONLY);
    if (fd < 0)
        return 0;
    int ok = fsync(fd) == 0;
    close(fd);
    return ok;
}

int replace_file(const char *temporary, const char *path, int written)
{
    if (written && flush_to_disk(temporary) && rename(temporary, path) == 0)
        return 1;
    remove(temporary);
    return 0;
}
