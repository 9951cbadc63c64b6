/* Which start floor a finished game unlocks. */
#include <gtest/gtest.h>
#include <string.h>
#include <unistd.h>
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

/* The unlock screen between a game and the after-game menu, with a
 * character's palette that the data palette must not outlive. */
struct UnlockScreenStage {
    StandInScreen stand_in;
    DATAFILE objects[OBJ_OBJECT_COUNT + 1];
    PALETTE data_palette;
    PLAYER player;

    void set_up()
    {
        stand_in.set_up();
        memset(objects, 0, sizeof objects);
        objects[OBJ_OBJECT_COUNT].type = DAT_END;
        for (int i = 0; i < PAL_SIZE; i++)
            data_palette[i] = RGB{0, 0, 63, 0};
        objects[OBJ_PALETTE].dat = data_palette;
        objects[OBJ_PALETTE].type = DAT_PALETTE;
        game_data = objects;
        for (int i = 0; i < PAL_SIZE; i++)
            active_character.palette[i] = RGB{(unsigned char)(i / 4), 20, 0, 0};
        memset(&player, 0, sizeof player);
        player.floor = 123;
        player_slots[0] = &player;
        player_slot = 0;
        config.max_start_floor = 0;
    }

    void tear_down()
    {
        game_data = nullptr;
        player_slots[0] = nullptr;
        stand_in.tear_down();
    }
};

/* The screen waits for Enter; the after-game menu that comes next must
 * find the character's palette again, not the data palette the screen
 * faded in. */
TEST(StartFloorUnlock, ScreenHandsBackTheCharactersPalette)
{
    UnlockScreenStage stage;
    stage.set_up();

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
    stage.tear_down();
}

/* A logout while the screen waits must reach the ordinary shutdown, which
 * saves the floor just unlocked; a screen that waited for a key would be
 * killed by the desktop and lose it. */
TEST(StartFloorUnlock, QuitRequestLeavesTheScreen)
{
    /* The request cannot be taken back, so it is raised in a fresh copy of
     * the test program; a screen that never returns ends it by SIGALRM. */
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            alarm(20);
            UnlockScreenStage stage;
            stage.set_up();
            request_quit();
            start_floor_unlock();
            _exit(config.max_start_floor == 1 ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");
}
