/* frostwell-replay: looks into replay files, verifies them by playing
 * them back headlessly, records games from scripted input and prints
 * towers, all through the game's own logic. */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <vector>
#include "replay/headless_game.h"
#include "replay/replay_file.h"

// Dispatches a command word to one of four handlers. info prints a replay's stored header; verify
// plays a replay headlessly and compares the stored score, floor and combo with the simulated
// ones; record plays a byte-per-pass input file into a new replay; tower prints the floor rows
// that a layout seed generates. main parses everything after the command (and after FILE for info
// and verify) into one OPTIONS record, which handlers that need options then validate. Exit code 2
// means bad usage or an unreadable file, and 1 means no death, a mismatch or a failed save.
static const char USAGE[] =
    "usage: frostwell-replay info FILE | verify FILE [--ticks N] | "
    "record --seed N [--rejump] --input FILE --out OUT.fwz [--ticks N] | "
    "tower --seed N --rows K\n";

static int usage(void)
{
    fputs(USAGE, stderr);
    return 2;
}

/* The options after the command: --name VALUE pairs and bare flags. */
typedef struct OPTIONS {
    const char *seed, *input, *out, *rows, *ticks;
    int rejump;
} OPTIONS;

// Each named option consumes the next argument. An unknown word, a name at the end of the list, or
// a name given twice (such as "--seed 1 --seed 2") makes the whole parse fail.
static int parse_options(int argc, char **argv, OPTIONS *o)
{
    *o = OPTIONS();
    for (int i = 0; i < argc; i++) {
        if (strcmp(argv[i], "--rejump") == 0) {
            // --rejump stores -1 rather than 1, and that value is handed on to record_headless as
            // given.
            o->rejump = -1;
            continue;
        }
        const char **slot = NULL;
        if (strcmp(argv[i], "--seed") == 0) slot = &o->seed;
        else if (strcmp(argv[i], "--input") == 0) slot = &o->input;
        else if (strcmp(argv[i], "--out") == 0) slot = &o->out;
        else if (strcmp(argv[i], "--rows") == 0) slot = &o->rows;
        else if (strcmp(argv[i], "--ticks") == 0) slot = &o->ticks;
        // A non-null *slot means this option was already set, so a duplicate is rejected.
        if (!slot || i + 1 >= argc || *slot)
            return -1;
        *slot = argv[++i];
    }
    return 0;
}

/* A whole decimal number within [lowest, highest]. */
static int parse_number(const char *text, long lowest, long highest, long *value)
{
    // An empty string is refused here because strtol would parse it as 0 without complaint.
    if (!text || !*text)
        return -1;
    char *end;
    errno = 0;
    long v = strtol(text, &end, 10);
    // errno catches values beyond long, *end rejects trailing text such as "12x", and the bounds
    // apply last; *value is only written on success.
    if (errno || *end || v < lowest || v > highest)
        return -1;
    *value = v;
    return 0;
}

static int tick_limit(const OPTIONS *o, long *limit)
{
    *limit = DEFAULT_TICK_LIMIT;
    // Without --ticks the default stays; a bad --ticks returns -1, which callers turn into usage.
    return o->ticks ? parse_number(o->ticks, 1, 0x7FFFFFFFL, limit) : 0;
}

static REPLAY *load_or_say_why(const char *path)
{
    const char *why;
    REPLAY *r = load_replay_why(path, &why);
    if (!r)
        fprintf(stderr, "frostwell-replay: %s %s\n", path, why);
    return r;
}

static int command_info(const char *path)
{
    REPLAY *r = load_or_say_why(path);
    if (!r)
        return 2;
    printf("name=%.32s\ndate=%.32s\nscore=%d\nfloor=%d\ncombo=%d\nrejump=%d\nseed=%d\ncount=%d\n",
           r->name, r->date, r->score, r->floor, r->combo, r->rejump, r->seed, r->count);
    free_replay(r);
    return 0;
}

static int command_verify(const char *path, const OPTIONS *o)
{
    long limit;
    if (tick_limit(o, &limit) != 0)
        return usage();
    REPLAY *r = load_or_say_why(path);
    if (!r)
        return 2;
    // The stored results are copied because r is freed before they are compared.
    int score = r->score, floor = r->floor, combo = r->combo;
    GAME_RESULT result;
    play_back_headless(r, limit, &result);
    current_replay = NULL;
    free_replay(r);
    // A game that never dies within the tick limit has no final result to compare, so only its
    // tick count is reported.
    if (!result.died) {
        printf("no-death ticks=%ld\n", result.ticks);
        return 1;
    }
    if (score == result.score && floor == result.floor && combo == result.combo) {
        printf("verified score=%d floor=%d combo=%d ticks=%ld\n", score, floor, combo, result.ticks);
        return 0;
    }
    printf("mismatch stored=%d/%d/%d simulated=%d/%d/%d ticks=%ld\n", score, floor, combo,
           result.score, result.floor, result.combo, result.ticks);
    return 1;
}

/* Scripted input: one byte per pass, then nothing. */
static std::vector<uint8_t> script;
static size_t script_position;

static void scripted_input(CONTROLS *controls)
{
    // Once the script runs out, every later pass gets input 0, meaning no keys are pressed.
    controls->input = script_position < script.size() ? script[script_position] : 0;
    script_position++;
}

static int read_script(const char *path)
{
    FILE *f = fopen(path, "rb");
    if (!f) {
        fprintf(stderr, "frostwell-replay: cannot open input %s\n", path);
        return -1;
    }
    int c;
    // The whole file becomes the script byte by byte, so an empty file plays with no input at all.
    while ((c = fgetc(f)) != EOF)
        script.push_back((uint8_t)c);
    fclose(f);
    return 0;
}

static int command_record(const OPTIONS *o)
{
    long seed, limit;
    // A missing --seed reaches parse_number as NULL and fails, which makes the seed required; it
    // must also fit a signed 32-bit int.
    if (!o->input || !o->out || parse_number(o->seed, -0x80000000L, 0x7FFFFFFFL, &seed) != 0 ||
        tick_limit(o, &limit) != 0)
        return usage();
    if (read_script(o->input) != 0)
        return 2;
    GAME_RESULT result;
    record_headless((int)seed, o->rejump, scripted_input, limit, &result);
    if (!result.died) {
        printf("no-death ticks=%ld\n", result.ticks);
        return 1;
    }
    if (save_last_game(o->out) != 0) {
        fprintf(stderr, "frostwell-replay: cannot save %s\n", o->out);
        return 1;
    }
    printf("recorded score=%d floor=%d combo=%d ticks=%ld runs=%d\n", result.score, result.floor,
           result.combo, result.ticks, result.runs);
    return 0;
}

static int command_tower(const OPTIONS *o)
{
    long seed, rows;
    // This range accepts both signs up to 0xFFFFFFFF, and the value is then cast to unsigned, so
    // -1 and 4294967295 seed the same layout.
    if (parse_number(o->seed, -0x80000000L, 0xFFFFFFFFL, &seed) != 0 ||
        parse_number(o->rows, 0, 100000000L, &rows) != 0)
        return usage();
    seed_layout_random((unsigned)seed);
    clear_floors(&floor_table);
    const FLOOR *top = &floor_table.rows[FLOOR_ROWS - 1];
    // At least 30 rows are always added, but only the first `rows` are printed, each read from the
    // top row after its addition. For example, --rows 5 adds 30 rows and prints 5 lines.
    for (long i = 0; i < rows || i < 30; i++) {
        add_floor_row(&floor_table);
        if (i < rows)
            printf("%d %d %d %d %d %d\n", top->number, top->empty, top->left, top->right,
                   top->theme, top->label);
    }
    return 0;
}

int main(int argc, char **argv)
{
    if (argc < 2)
        return usage();
    const char *command = argv[1];
    int takes_file = strcmp(command, "info") == 0 || strcmp(command, "verify") == 0;
    if (takes_file && argc < 3)
        return usage();
    OPTIONS o;
    // info and verify take FILE at argv[2], so their options begin one argument later.
    int first_option = takes_file ? 3 : 2;
    if (parse_options(argc - first_option, argv + first_option, &o) != 0)
        return usage();
    if (strcmp(command, "info") == 0)
        return argc == 3 ? command_info(argv[2]) : usage();
    if (strcmp(command, "verify") == 0)
        return command_verify(argv[2], &o);
    if (strcmp(command, "record") == 0)
        return command_record(&o);
    if (strcmp(command, "tower") == 0)
        return command_tower(&o);
    return usage();
}
