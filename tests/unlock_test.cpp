/* Which start floor a finished game unlocks. */
#include <gtest/gtest.h>
#include "hiscore/unlock.h"

TEST(StartFloorUnlock, Thresholds)
{
    struct {
        int floor, max_start_floor, unlocked;
    } cases[] = {
        {0, 0, 0},     {99, 0, 0},    {100, 0, 1},  {199, 0, 1},   {100, 1, 0},
        {250, 1, 2},   /* straight to 2, one screen */
        {950, 3, 9},   {999, 9, 0},   {1000, 0, 0}, {5000, 0, 0},  /* 10 and up is no start floor */
        {-50, 0, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(unlocked_start_floor(c.floor, c.max_start_floor), c.unlocked)
            << "floor " << c.floor << " after " << c.max_start_floor;
}
