/* Why a replay named on the command line does not play: the message box
 * only names the file, the terminal is told why. */
#include "frostwell.h"
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

const char *unplayable_replay_reason(const char *path)
{
    struct stat st;
    if (stat(path, &st) != 0)
        return errno == ENOENT ? "there is no such file" : strerror(errno);
    if (S_ISDIR(st.st_mode))
        return "it is a folder, not a replay file";
    FILE *f = fopen(path, "rb");
    if (!f)
        return errno == EACCES ? "it cannot be read (permission denied)" : strerror(errno);
    fclose(f);
    return "it is not a Frostwell replay, or a damaged one";
}
