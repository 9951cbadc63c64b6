/* `verify`: plays replays back and compares the score, floor and best
 * combo their headers claim with what the game gives.  Any number of
 * files in one process, since starting a process costs more than
 * checking a long game; as text lines or, for sites that check
 * uploads, as JSON. */
#include <stdio.h>
#include <string.h>
#include "replay/headless_game.h"
#include "replay/replay_file.h"
#include "tools/replay_tool.h"

enum { VERIFIED, MISMATCH, NO_DEATH, UNREADABLE };
static const char *const RESULT_NAMES[] = {"verified", "mismatch", "no-death", "unreadable"};
/* Exit codes by result: a file that cannot be read outweighs a mismatch. */
static const int RESULT_CODES[] = {0, 1, 1, 2};

typedef struct VERIFICATION {
    int result;
    const char *why; /* UNREADABLE: what is wrong with the file */
    int stored_score, stored_floor, stored_combo;
    GAME_RESULT game;
} VERIFICATION;

static void verify_file(const char *path, long limit, VERIFICATION *v)
{
    *v = VERIFICATION();
    REPLAY *r = load_replay_why(path, &v->why);
    if (!r) {
        v->result = UNREADABLE;
        return;
    }
    v->stored_score = r->score;
    v->stored_floor = r->floor;
    v->stored_combo = r->combo;
    play_back_headless(r, limit, &v->game);
    current_replay = NULL;
    free_replay(r);
    if (!v->game.died)
        v->result = NO_DEATH;
    else if (v->stored_score == v->game.score && v->stored_floor == v->game.floor &&
             v->stored_combo == v->game.combo)
        v->result = VERIFIED;
    else
        v->result = MISMATCH;
}

/* The line a single file has always had; an unreadable file says why on
 * standard error. */
static void print_line(const char *path, const VERIFICATION *v)
{
    const GAME_RESULT *g = &v->game;
    switch (v->result) {
    case UNREADABLE:
        fprintf(stderr, "frostwell-replay: %s %s\n", path, v->why);
        break;
    case NO_DEATH:
        printf("no-death ticks=%ld\n", g->ticks);
        break;
    case VERIFIED:
        printf("verified score=%d floor=%d combo=%d ticks=%ld\n", g->score, g->floor, g->combo,
               g->ticks);
        break;
    default:
        printf("mismatch stored=%d/%d/%d simulated=%d/%d/%d ticks=%ld\n", v->stored_score,
               v->stored_floor, v->stored_combo, g->score, g->floor, g->combo, g->ticks);
    }
}

/* A file name as a JSON string.  Names are bytes: valid UTF-8 passes
 * through, control characters are escaped, and a byte that is not part
 * of valid UTF-8 is written as the character of the same number, so
 * the output always parses. */
/* Length of the UTF-8 sequence of several bytes starting at `s`, or 0
 * (a plain ASCII byte or no valid sequence: overlong forms, surrogates
 * and values beyond U+10FFFF are not valid). */
static int utf8_sequence(const unsigned char *s)
{
    static const struct { unsigned char first_low, first_high, second_low, second_high; int length; }
    forms[] = {{0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3}, {0xE1, 0xEC, 0x80, 0xBF, 3},
               {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3}, {0xF0, 0xF0, 0x90, 0xBF, 4},
               {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4}};
    for (const auto &f : forms) {
        if (s[0] < f.first_low || s[0] > f.first_high)
            continue;
        if (s[1] < f.second_low || s[1] > f.second_high)
            return 0;
        for (int i = 2; i < f.length; i++)
            if ((s[i] & 0xC0) != 0x80)
                return 0;
        return f.length;
    }
    return 0;
}

static void print_json_string(const char *text)
{
    const unsigned char *s = (const unsigned char *)text;
    putchar('"');
    while (*s) {
        unsigned char c = *s;
        int length = c >= 0x80 ? utf8_sequence(s) : 0;
        int valid = length > 0;
        if (c == '"' || c == '\\') {
            printf("\\%c", c);
        } else if (c < 0x20 || (c >= 0x80 && !valid)) {
            printf("\\u%04x", c);
        } else if (valid) {
            fwrite(s, 1, (size_t)length, stdout);
            s += length;
            continue;
        } else {
            putchar(c);
        }
        s++;
    }
    putchar('"');
}

static void print_json(const char *path, const VERIFICATION *v)
{
    const GAME_RESULT *g = &v->game;
    printf("{\"file\": ");
    print_json_string(path);
    printf(", \"result\": \"%s\"", RESULT_NAMES[v->result]);
    if (v->result == UNREADABLE) {
        printf(", \"reason\": ");
        print_json_string(v->why);
    } else {
        printf(", \"score\": %d, \"floor\": %d, \"combo\": %d, \"ticks\": %ld", g->score, g->floor,
               g->combo, g->ticks);
    }
    if (v->result == MISMATCH)
        printf(", \"stored\": {\"score\": %d, \"floor\": %d, \"combo\": %d}", v->stored_score,
               v->stored_floor, v->stored_combo);
    putchar('}');
}

int command_verify(const OPTIONS *o)
{
    long limit;
    if (o->files.empty() || tick_limit(o, &limit) != 0)
        return usage();
    /* Nothing verify reports depends on the stars; they were most of the
     * work in games with big combos. */
    stars_wanted = 0;
    int batch = o->files.size() > 1;
    int code = 0;
    if (o->json)
        puts("[");
    for (size_t i = 0; i < o->files.size(); i++) {
        const char *path = o->files[i];
        VERIFICATION v;
        verify_file(path, limit, &v);
        if (RESULT_CODES[v.result] > code)
            code = RESULT_CODES[v.result];
        if (o->json) {
            print_json(path, &v);
            puts(i + 1 < o->files.size() ? "," : "");
        } else if (batch && v.result == UNREADABLE) {
            printf("%s: unreadable (%s)\n", path, v.why);
        } else {
            if (batch)
                printf("%s: ", path);
            print_line(path, &v);
        }
        fflush(stdout);
    }
    if (o->json)
        puts("]");
    return code;
}
