/* Requests per address per clock minute. */
#ifndef HALL_RATE_LIMIT_H
#define HALL_RATE_LIMIT_H

#include <time.h>
#include <map>
#include <mutex>
#include <string>

typedef struct RATE_LIMIT {
    int per_minute; /* 0: no limit */
    std::mutex lock;
    time_t minute;  /* the minute the counts are for */
    std::map<std::string, int> counts;
} RATE_LIMIT;

/* Counts one request from `address` at `now`: 0 when allowed, else the
 * seconds until the next minute lets it in. */
int rate_limit_take(RATE_LIMIT *limit, const std::string &address, time_t now);

#endif
