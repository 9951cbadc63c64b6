/* log.txt: recreated at every start, then opened, appended to and closed
 * on every line, so it is complete even when the game is killed. */
#include "frostwell.h"
#include <stdarg.h>
#include <stdio.h>

static const char LOG_NAME[] = "log.txt";

/* Tools that load the game's files are no game: they leave its log alone. */
static int log_kept_out;

void keep_out_of_log(int out)
{
    log_kept_out = out;
}

void create_log(void)
{
    FILE *f = fopen(LOG_NAME, "wt");
    if (!f)
        return;
    fprintf(f, "Frostwell v%s - log file\n----------------------------\n", FROSTWELL_VERSION);
    fclose(f);
}

void write_log(const char *format, ...)
{
    FILE *f = log_kept_out ? NULL : fopen(LOG_NAME, "at");
    if (!f)
        return;
    va_list args;
    va_start(args, format);
    vfprintf(f, format, args);
    va_end(args);
    va_start(args, format);
    vsnprintf(last_log_line, sizeof last_log_line, format, args);
    va_end(args);
    fputs("\n", f);
    fclose(f);
}
