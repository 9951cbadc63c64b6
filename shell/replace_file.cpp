/* The last step of every save: a new file written beside the old one
 * takes its place only once it is complete and on the disk. */
#include <errno.h>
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

/* A rename asks only the folder, so a file the player made read-only
 * would be replaced all the same: it is kept, as a file that cannot be
 * written is. */
static int may_replace(const char *path)
{
    return access(path, W_OK) == 0 || errno == ENOENT;
}

int replace_file(const char *temporary, const char *path, int written)
{
    if (written && may_replace(path) && flush_to_disk(temporary) && rename(temporary, path) == 0)
        return 1;
    remove(temporary);
    return 0;
}
