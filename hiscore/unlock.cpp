/* The start-floor unlock after a game. */
#include "hiscore/unlock.h"
#include "frostwell.h"

int unlocked_start_floor(int floor, int max_start_floor)
{
    int k = floor / 100;
    if (k <= max_start_floor || k > HIGHEST_START_FLOOR)
        return 0;
    return k;
}
