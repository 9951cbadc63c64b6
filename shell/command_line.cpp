/* The command line: display options for this run and a replay to play. */
#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include "frostwell.h"

static const char USAGE[] =
    "Usage: %s [--windowed | --fullscreen] [--scale N] [REPLAY]\n"
    "\n"
    "  --windowed     play in a window this time\n"
    "  --fullscreen   play full screen this time (the picture as large as it\n"
    "                 fits, in whole steps, on black)\n"
    "  --scale N      show the window N times as large this time, N from 1 to 8\n"
    "                 (larger than the desktop allows: the largest that fits)\n"
    "  --help         print this and stop\n"
    "  REPLAY         a replay file (.fwz) to watch right after start-up\n"
    "\n"
    "Without options the game starts as the options menu left it. These\n"
    "options are not kept: \"Fullscreen\" and \"Window Size\" under Options,\n"
    "GFX OPTIONS are.\n";

/* A whole number from 1 up, nothing after it; 0 for anything else.  A
 * scale larger than any desktop allows is as good as the largest one: the
 * window falls back to the largest that fits either way. */
static int read_scale(const char *text)
{
    char *end = NULL;
    errno = 0;
    long n = strtol(text, &end, 10);
    if (end == text || *end != '\0' || n < 1)
        return 0;
    if (errno == ERANGE || n > COMMAND_LINE_SCALE_MAX)
        return COMMAND_LINE_SCALE_MAX;
    return (int)n;
}

/* The game makes its own folder the working directory before it loads
 * the replay, so a name relative to where the player started it is made
 * absolute now.  Should the starting directory be unknowable (removed
 * under the shell), the name is kept as given. */
static const char *from_starting_directory(const char *name)
{
    static char path[PATH_MAX + 1024];
    char here[PATH_MAX];
    if (name[0] == '/' || !getcwd(here, sizeof here))
        return name;
    int length = snprintf(path, sizeof path, "%s/%s", here, name);
    return length > 0 && length < (int)sizeof path ? path : name;
}

static int mistake(FILE *err, const char *program, const char *what, const char *arg)
{
    fprintf(err, "%s: %s: %s\n\n", program, what, arg);
    fprintf(err, USAGE, program);
    return 1;
}

int read_command_line(int argc, char **argv, FILE *out, FILE *err)
{
    COMMAND_LINE c = {DISPLAY_AS_SET, 0, NULL};
    const char *program = argc > 0 && argv[0] ? get_filename(argv[0]) : "frostwell";
    int options_end = 0;
    for (int i = 1; i < argc; i++) {
        const char *a = argv[i];
        if (options_end || a[0] != '-' || a[1] == '\0') {
            if (c.replay)
                return mistake(err, program, "one replay at a time", a);
            c.replay = a;
        } else if (strcmp(a, "--") == 0) {
            options_end = 1;
        } else if (strcmp(a, "--help") == 0 || strcmp(a, "-h") == 0) {
            fprintf(out, USAGE, program);
            return 0;
        } else if (strcmp(a, "--windowed") == 0 || strcmp(a, "--fullscreen") == 0) {
            int display = a[2] == 'w' ? DISPLAY_WINDOWED : DISPLAY_FULLSCREEN;
            if (c.display != DISPLAY_AS_SET && c.display != display)
                return mistake(err, program, "--windowed and --fullscreen exclude each other", a);
            c.display = display;
        } else if (strcmp(a, "--scale") == 0) {
            if (i + 1 >= argc)
                return mistake(err, program, "--scale needs a whole number from 1 to 8", "nothing given");
            c.scale = read_scale(argv[++i]);
            if (c.scale == 0)
                return mistake(err, program, "--scale needs a whole number from 1 to 8", argv[i]);
        } else {
            return mistake(err, program, "unknown option", a);
        }
    }
    if (c.replay)
        c.replay = from_starting_directory(c.replay);
    command_line = c;
    return -1;
}
