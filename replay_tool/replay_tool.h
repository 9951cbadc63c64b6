/* The pieces of frostwell-replay its command files share: the options
 * after the command and the checks of their values. */
#ifndef REPLAY_TOOL_H
#define REPLAY_TOOL_H

#include <vector>

typedef struct OPTIONS {
    const char *seed, *input, *out, *rows, *ticks;
    const char *from, *to, *at, *fps, *eye_candy, *character, *scale;
    int rejump, json, mute, quiet;
    std::vector<const char *> files; /* the arguments that are no option */
} OPTIONS;

/* Prints the usage to standard error; 2, the exit code of bad usage. */
int usage(void);

/* A whole decimal number within [lowest, highest]: 0, or -1. */
int parse_number(const char *text, long lowest, long highest, long *value);

/* --ticks, or the default limit. */
int tick_limit(const OPTIONS *o, long *limit);

int command_verify(const OPTIONS *o);
int command_render(const OPTIONS *o);
int command_submit(const OPTIONS *o);

#endif
