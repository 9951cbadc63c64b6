/* Which start floor a finished game unlocks. */
#include <gtest/gtest.h>
#include <string.h>
#include <chrono>
#include <thread>
#include "frostwell.h"
#include "hiscore/unlock.h"
#include "screen_fixture.h"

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

/* The screen waits for Enter; the after-game menu that comes next must
 * find the character's palette again, not the data palette the screen
 * faded in. */
TEST(StartFloorUnlock, ScreenHandsBackTheCharactersPalette)
{
    StandInScreen stand_in;
    stand_in.set_up();
    DATAFILE objects[OBJ_OBJECT_COUNT + 1];
    memset(objects, 0, sizeof objects);
    objects[OBJ_OBJECT_COUNT].type = DAT_END;
    PALETTE data_palette;
    for (int i = 0; i < PAL_SIZE; i++)
        data_palette[i] = RGB{0, 0, 63, 0};
    objects[OBJ_PALETTE].dat = data_palette;
    objects[OBJ_PALETTE].type = DAT_PALETTE;
    game_data = objects;
    for (int i = 0; i < PAL_SIZE; i++)
        active_character.palette[i] = RGB{(unsigned char)(i / 4), 20, 0, 0};
    PLAYER player;
    memset(&player, 0, sizeof player);
    player.floor = 123;
    player_slots[0] = &player;
    player_slot = 0;
    config.max_start_floor = 0;

    std::thread player_presses_enter([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        key[KEY_ENTER] = 1;
    });
    start_floor_unlock();
    player_presses_enter.join();
    key[KEY_ENTER] = 0;

    EXPECT_EQ(config.max_start_floor, 1);
    PALETTE now;
    get_palette(now);
    for (int i : {0, 100, 200, 255}) {
        EXPECT_EQ(now[i].r, active_character.palette[i].r) << "colour " << i;
        EXPECT_EQ(now[i].g, 20) << "colour " << i;
        EXPECT_EQ(now[i].b, 0) << "colour " << i;
    }
    game_data = nullptr;
    player_slots[0] = nullptr;
    stand_in.tear_down();
}
