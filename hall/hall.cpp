/*
 * Holds the board and period names in the order of their enums, finds a name's index, and turns an
 * upload's time into the key of the month or week it counts in.
 */
#include <stdio.h>
#include "hall/hall.h"

const char *const BOARD_NAMES[BOARD_COUNT] = {"score", "floor", "combo"};
const char *const BOARD_TITLES[BOARD_COUNT] = {"Best score", "Highest floor", "Best combo"};
const char *const PERIOD_NAMES[PERIOD_COUNT] = {"all", "month", "week"};
const char *const PERIOD_TITLES[PERIOD_COUNT] = {"all time", "this month", "this week"};

int find_name(const char *const *names, int count, const std::string &name)
{
    for (int i = 0; i < count; i++)
        if (name == names[i])
            return i;
    return -1;
}

std::string period_key(int period, time_t when)
{
    char key[32];
    if (period == PERIOD_MONTH) {
        struct tm utc;
        gmtime_r(&when, &utc);
        snprintf(key, sizeof key, "m%04d-%02d", utc.tm_year + 1900, utc.tm_mon + 1);
        return key;
    }
    if (period == PERIOD_WEEK) {
        /* 1 January 1970 was a Thursday: day 4 of its week from Monday
         * 29 December 1969, day -3. */
        long long day = (long long)(when >= 0 ? when / 86400 : (when - 86399) / 86400);
        // The double modulo keeps the offset in 0..6 for negative days too: day 0 (a Thursday)
        // gives monday -3, and day -4 gives (-1 % 7 + 7) % 7 = 6, so monday -10.
        long long monday = day - ((day + 3) % 7 + 7) % 7;
        snprintf(key, sizeof key, "w%lld", monday);
        return key;
    }
    return "all";
}
