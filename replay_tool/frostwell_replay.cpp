/* frostwell-replay: looks into replay files, verifies them by playing
 * them back headlessly, renders them as pictures, records games from
 * scripted input and prints towers, all through the game's own logic
 * and drawing. */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <vector>
#include "replay/headless_game.h"
#include "replay/replay_file.h"
#include "replay_tool/replay_tool.h"

static const char USAGE[] =
    "usage: frostwell-replay COMMAND ...\n"
    "  info FILE                     the replay's header\n"
    "  verify FILE... [--ticks N] [--json]\n"
    "                                play replays back and check their score, floor and combo;\n"
    "                                exit 0 all verified, 1 a mismatch or no death, 2 unreadable\n"
    "  record --seed N [--rejump] --input FILE --out OUT.fwz [--ticks N]\n"
    "                                play a game from scripted input and save its replay\n"
    "  render FILE --out OUT.mp4|OUT.webm|OUT.gif [--from S] [--to S|end] [--fps 25|50]\n"
    "         [--scale 1-4] [--mute] [--eye-candy lots|some|none] [--character NAME]\n"
    "         [--quiet] [--ticks N]\n"
    "                                the replay as the game shows it: a video with its sound\n"
    "                                (every pixel scale x scale, 2 by default) or a looping GIF;\n"
    "                                S in seconds of game time, by default its best combo\n"
    "  render FILE --out OUT.png --at S|end [--eye-candy ...] [--character NAME]\n"
    "                                the single frame at S seconds\n"
    "  tower --seed N --rows K       the floors a layout seed gives\n"
    "  submit --to URL FILE...       send replays to a hall of fame: their ranks and pages;\n"
    "                                exit 0 all taken, 1 a refusal, 2 unreadable or unreachable\n";

// Exit code 2 is the same one the commands use for unreadable input.
int usage(void)
{
    fputs(USAGE, stderr);
    return 2;
}

/* --name VALUE pairs, bare flags and the files, in any order. */
static int parse_options(int argc, char **argv, OPTIONS *o)
{
    // Pointers to members let one loop fill any option field by name.
    static const struct { const char *name; const char *OPTIONS::*slot; } valued[] = {
        {"--seed", &OPTIONS::seed}, {"--input", &OPTIONS::input}, {"--out", &OPTIONS::out},
        {"--rows", &OPTIONS::rows}, {"--ticks", &OPTIONS::ticks}, {"--from", &OPTIONS::from},
        {"--to", &OPTIONS::to}, {"--at", &OPTIONS::at}, {"--fps", &OPTIONS::fps},
        {"--eye-candy", &OPTIONS::eye_candy}, {"--character", &OPTIONS::character},
        {"--scale", &OPTIONS::scale},
    };
    static const struct { const char *name; int OPTIONS::*flag; } flags[] = {
        {"--rejump", &OPTIONS::rejump}, {"--json", &OPTIONS::json}, {"--mute", &OPTIONS::mute},
        {"--quiet", &OPTIONS::quiet},
    };
    *o = OPTIONS();
    for (int i = 0; i < argc; i++) {
        int known = 0;
        for (const auto &f : flags) {
            if (strcmp(argv[i], f.name) == 0) {
                // Any nonzero value means set, so a repeated flag does no harm.
                o->*f.flag = -1;
                known = 1;
            }
        }
        for (const auto &v : valued) {
            if (strcmp(argv[i], v.name) != 0)
                continue;
            // A valued option given twice, or given last with no value after it, makes the whole
            // command line invalid.
            if (i + 1 >= argc || o->*v.slot)
                return -1;
            // The next word is taken as the value even if it begins with "--".
            o->*v.slot = argv[++i];
            known = 1;
        }
        if (known)
            continue;
        // An unknown option is an error instead of being taken as a file.
        if (strncmp(argv[i], "--", 2) == 0)
            return -1;
        o->files.push_back(argv[i]);
    }
    return 0;
}

/* A whole decimal number within [lowest, highest]. */
int parse_number(const char *text, long lowest, long highest, long *value)
{
    // An absent option arrives as NULL and fails here, so required options need no separate check.
    if (!text || !*text)
        return -1;
    char *end;
    errno = 0;
    long v = strtol(text, &end, 10);
    // `*end` rejects trailing text such as "12x". errno catches a value too large for long. strtol
    // still skips leading spaces.
    if (errno || *end || v < lowest || v > highest)
        return -1;
    *value = v;
    return 0;
}

int tick_limit(const OPTIONS *o, long *limit)
{
    *limit = DEFAULT_TICK_LIMIT;
    // An absent --ticks gives DEFAULT_TICK_LIMIT and success; a given one must lie in
    // 1..0x7FFFFFFF.
    return o->ticks ? parse_number(o->ticks, 1, 0x7FFFFFFFL, limit) : 0;
}

static int command_info(const OPTIONS *o)
{
    if (o->files.size() != 1)
        return usage();
    const char *path = o->files[0];
    const char *why;
    REPLAY *r = load_replay_why(path, &why);
    if (!r) {
        fprintf(stderr, "frostwell-replay: %s %s\n", path, why);
        return 2;
    }
    // The name and date are copied raw from the file and need not be terminated within 32 bytes,
    // so printing stops at 32.
    printf("name=%.32s\ndate=%.32s\nscore=%d\nfloor=%d\ncombo=%d\nrejump=%d\nseed=%d\ncount=%d\n",
           r->name, r->date, r->score, r->floor, r->combo, r->rejump, r->seed, r->count);
    free_replay(r);
    return 0;
}

/* Scripted input: one byte per pass, then nothing. */
static std::vector<uint8_t> script;
static size_t script_position;

static void scripted_input(CONTROLS *controls)
{
    // Past the end of the script every pass gets input 0.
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
    while ((c = fgetc(f)) != EOF)
        script.push_back((uint8_t)c);
    fclose(f);
    return 0;
}

static int command_record(const OPTIONS *o)
{
    long seed, limit;
    // The seed must fit a signed 32-bit value; there is no default, so --seed is required.
    if (!o->input || !o->out || !o->files.empty() || parse_number(o->seed, -0x80000000L, 0x7FFFFFFFL, &seed) != 0 ||
        tick_limit(o, &limit) != 0)
        return usage();
    if (read_script(o->input) != 0)
        return 2;
    GAME_RESULT result;
    // The scripted source takes the place of the player's controls, so the script goes through the
    // same recording path as a real game.
    record_headless((int)seed, o->rejump, scripted_input, limit, &result);
    // A game that never ends has no statistics to store, so nothing is written and the exit code
    // is 1.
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
    // The seed may be given signed or unsigned; after the cast to unsigned, -1 and 4294967295 give
    // the same seed.
    if (!o->files.empty() || parse_number(o->seed, -0x80000000L, 0xFFFFFFFFL, &seed) != 0 ||
        parse_number(o->rows, 0, 100000000L, &rows) != 0)
        return usage();
    seed_layout_random((unsigned)seed);
    clear_floors(&floor_table);
    // After each add_floor_row, the row printed is the one at this top slot.
    const FLOOR *top = &floor_table.rows[FLOOR_ROWS - 1];
    // At least 30 rows are always added, and only the first `rows` are printed. For example,
    // --rows 5 adds 30 rows and prints 5.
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
    static const struct { const char *name; int (*run)(const OPTIONS *); } commands[] = {
        {"info", command_info}, {"verify", command_verify}, {"render", command_render},
        {"record", command_record}, {"tower", command_tower}, {"submit", command_submit},
    };
    OPTIONS o;
    /* Asked for, the usage is the answer, not an error. */
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--help") == 0 || strcmp(argv[i], "-h") == 0) {
            fputs(USAGE, stdout);
            return 0;
        }
    }
    // argv[1] names the command and the options begin at argv[2]; with no command the usage is
    // printed.
    if (argc < 2 || parse_options(argc - 2, argv + 2, &o) != 0)
        return usage();
    for (const auto &c : commands)
        if (strcmp(argv[1], c.name) == 0)
            return c.run(&o);
    // An unknown command name gives the usage and exit code 2.
    return usage();
}
