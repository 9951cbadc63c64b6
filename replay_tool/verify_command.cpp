/* `verify`: plays replays back and compares the score, floor and best
 * combo their headers claim with what the game gives.  Any number of
 * files in one process, since starting a process costs more than
 * checking a long game; as text lines or, for sites that check
 * uploads, as JSON. */
#include <stdio.h>
#include <string.h>
#include "replay/headless_game.h"
#include "replay/utf8_text.h"
#include "replay/verification.h"
#include "replay_tool/replay_tool.h"

/* Exit codes by result: a file that cannot be read outweighs a mismatch. */
static const int RESULT_CODES[] = {0, 1, 1, 2};

/* The line a single file has always had; an unreadable file says why on
 * standard error. */
static void print_line(const char *path, const VERIFICATION *v)
{
    const GAME_RESULT *g = &v->game;
    switch (v->result) {
    case UNREADABLE:
        fprintf(stderr, "frostwell-replay: %s %s\n", path, v->why);
        break;
    case VERIFIED:
        printf("verified score=%d floor=%d combo=%d ticks=%ld\n", g->score, g->floor, g->combo,
               g->ticks);
        break;
    default: {
        char line[160];
        describe_refusal(v, line, sizeof line);
        puts(line);
    }
    }
}

/* A file name as a JSON string.  Names are bytes: valid UTF-8 passes
 * through, control characters are escaped, and a byte that is not part
 * of valid UTF-8 is written as the character of the same number, so
 * the output always parses. */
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
    printf(", \"result\": \"%s\"", VERIFICATION_RESULT_NAMES[v->result]);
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
    int batch = o->files.size() > 1;
    int code = 0;
    if (o->json)
        puts("[");
    for (size_t i = 0; i < o->files.size(); i++) {
        const char *path = o->files[i];
        VERIFICATION v;
        verify_replay_file(path, limit, &v);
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
