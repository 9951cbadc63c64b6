#include "hall/rate_limit.h"

int rate_limit_take(RATE_LIMIT *limit, const std::string &address, time_t now)
{
    if (limit->per_minute <= 0)
        return 0;
    std::lock_guard<std::mutex> hold(limit->lock);
    time_t minute = now - now % 60;
    /* Counts of past minutes are of no use: the map never outgrows the
     * addresses of one minute. */
    if (minute != limit->minute) {
        limit->minute = minute;
        limit->counts.clear();
    }
    int &count = limit->counts[address];
    if (count >= limit->per_minute)
        return (int)(minute + 60 - now);
    count++;
    return 0;
}
