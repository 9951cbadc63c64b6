/*
 * Turns frostwell-hall's arguments into HALL_OPTIONS and picks a default data folder.
 * parse_hall_options sets the defaults first and takes argv[1] as the command. It then reads each
 * "--name value" pair and keeps every other word in arguments, in order. hall_usage and hall_help
 * print the same text, to stderr with status 2 or to stdout with status 0.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include "frostwell.h"
#include "hall/command_line.h"

static const char USAGE[] =
    "usage: frostwell-hall COMMAND ...\n"
    "  serve [--listen ADDR:PORT] [--data DIR] [--database URL] [--render-workers N]\n"
    "        [--uploads-per-minute N]\n"
    "                        serve the hall (default http://127.0.0.1:8080/; port 0 picks one);\n"
    "                        --database postgresql://... keeps everything in PostgreSQL\n"
    "  import DIR [--data DIR] [--database URL]\n"
    "                        verify and add every .fwz in DIR\n"
    "  remove ID [--data DIR] [--database URL]\n"
    "                        take an entry down with its files\n"
    "  highlight REPLAY OUT  render a replay's best combo to OUT (.mp4) as the hall does\n";

int hall_usage(void)
{
    fputs(USAGE, stderr);
    return 2;
}

int hall_help(void)
{
    fputs(USAGE, stdout);
    return 0;
}

// Accepts only a whole decimal number from lowest to highest. Empty text or anything after the
// digits fails, so "80x" is refused, and so does a value out of range, including one strtol
// clamps. On failure, value is left as it was.
static int parse_count(const char *text, int lowest, int highest, int *value)
{
    char *end;
    long v = strtol(text, &end, 10);
    if (!*text || *end || v < lowest || v > highest)
        return -1;
    *value = (int)v;
    return 0;
}

/* HOST:PORT, the host possibly in brackets (an IPv6 address). */
static int parse_listen(const std::string &text, HALL_OPTIONS *o)
{
    // The last colon splits host from port, so an IPv6 address keeps its own colons in the host:
    // "[::1]:8080" gives host ::1 and port 8080. A text that starts with the colon has no host and
    // fails.
    size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0)
        return -1;
    std::string host = text.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    // The host is stored even when the port then fails to parse.
    o->listen_host = host;
    return parse_count(text.c_str() + colon + 1, 0, 65535, &o->listen_port);
}

int parse_hall_options(int argc, char **argv, HALL_OPTIONS *o)
{
    *o = HALL_OPTIONS();
    o->listen_host = "127.0.0.1";
    o->listen_port = 8080;
    o->render_workers = 1;
    o->uploads_per_minute = 30;
    if (argc < 2)
        return -1;
    o->command = argv[1];
    for (int i = 2; i < argc; i++) {
        std::string option = argv[i];
        // A word not starting with "--" is an argument, such as the ID of remove. Every option
        // takes the next word as its value, even when that word itself starts with "--".
        if (option.rfind("--", 0) != 0) {
            o->arguments.push_back(option);
            continue;
        }
        if (i + 1 >= argc) {
            fprintf(stderr, "frostwell-hall: %s needs a value\n", argv[i]);
            return -1;
        }
        const char *value = argv[++i];
        int bad = 0;
        if (option == "--listen")
            bad = parse_listen(value, o);
        else if (option == "--data")
            o->data_dir = value;
        else if (option == "--database")
            o->database = value;
        else if (option == "--render-workers")
            bad = parse_count(value, 0, 64, &o->render_workers);
        else if (option == "--uploads-per-minute")
            bad = parse_count(value, 0, 1000000, &o->uploads_per_minute);
        else
            bad = -1;
        if (bad) {
            fprintf(stderr, "frostwell-hall: bad option %s %s\n", option.c_str(), value);
            return -1;
        }
    }
    // Only a PostgreSQL address is accepted, under either scheme prefix. Leaving out --database
    // passes this check.
    if (!o->database.empty() && o->database.rfind("postgresql://", 0) != 0 &&
        o->database.rfind("postgres://", 0) != 0) {
        fprintf(stderr, "frostwell-hall: --database takes a postgresql:// address\n");
        return -1;
    }
    return 0;
}

// A data/data.dat beside the program marks a game folder, and its hall/ is used. Otherwise the
// data goes to player_folder's path with "-hall" appended, and falls back to the program's hall/
// when player_folder fails.
std::string default_data_dir(const std::string &program_dir)
{
    struct stat st;
    if (stat((program_dir + "/data/data.dat").c_str(), &st) == 0)
        return program_dir + "/hall";
    char player[1024];
    if (!player_folder(player, sizeof player))
        return program_dir + "/hall";
    return std::string(player) + "-hall";
}
