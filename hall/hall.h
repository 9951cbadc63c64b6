/* The hall of fame: the records its parts share. */
#ifndef HALL_H
#define HALL_H

#include <time.h>
#include <string>
#include "hall/rate_limit.h"
#include "hall/store/store.h"

/* Boards in the order the site shows them. */
enum { BOARD_SCORE, BOARD_FLOOR, BOARD_COMBO, BOARD_COUNT };
enum { PERIOD_ALL, PERIOD_MONTH, PERIOD_WEEK, PERIOD_COUNT };
extern const char *const BOARD_NAMES[BOARD_COUNT];
extern const char *const BOARD_TITLES[BOARD_COUNT];
extern const char *const PERIOD_NAMES[PERIOD_COUNT];
extern const char *const PERIOD_TITLES[PERIOD_COUNT];

#define BOARD_PAGE_SIZE 50
/* Pages beyond are refused; far beyond any real board yet the offset
 * stays a small 64-bit number. */
#define BOARD_LAST_PAGE 1000000000000000LL

typedef struct RENDER_WORKERS RENDER_WORKERS;

typedef struct HALL {
    STORE *store;
    long tick_limit;
    RATE_LIMIT uploads;         /* per address per minute */
    RENDER_WORKERS *renderers; /* told of new entries; NULL: none here */
} HALL;

/* An entry's highlight: waiting, made, refused by the render, or any
 * larger number: being made since that time (seconds since 1970). */
enum { HIGHLIGHT_WAITING = 0, HIGHLIGHT_READY = 1, HIGHLIGHT_FAILED = 2 };

/* An entry as stored: named by the SHA-256 of its file. */
typedef struct ENTRY {
    long long seq; /* upload order: ties go to the smaller */
    std::string id, name, replay_date;
    int score, floor, combo;
    long long ticks, size, received;
    long long highlight;
} ENTRY;

/* Index of `name` in `names`, or -1. */
int find_name(const char *const *names, int count, const std::string &name);

/* The period key an upload received at `when` counts in, e.g. "all",
 * "m2026-12", "w20432" (the week's Monday in days since 1970, UTC). */
std::string period_key(int period, time_t when);

#endif
