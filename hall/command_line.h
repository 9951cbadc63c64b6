/* frostwell-hall's command line. */
#ifndef HALL_COMMAND_LINE_H
#define HALL_COMMAND_LINE_H

#include <string>
#include <vector>

typedef struct HALL_OPTIONS {
    std::string command;
    std::string listen_host;
    int listen_port;
    std::string data_dir, database;
    int render_workers, uploads_per_minute;
    std::vector<std::string> arguments; /* what is no option */
} HALL_OPTIONS;

/* 0, or -1 after printing what is wrong. */
int parse_hall_options(int argc, char **argv, HALL_OPTIONS *o);
/* The usage on stderr for a mistake (2), on stdout when asked for (0). */
int hall_usage(void);
int hall_help(void);

/* Beside the game in a game folder (hall/ in it); installed,
 * $XDG_DATA_HOME/frostwell-hall. */
std::string default_data_dir(const std::string &program_dir);

#endif
