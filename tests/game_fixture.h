/* A recorded game driven headlessly by scripted input, one pass at a time. */
#ifndef GAME_FIXTURE_H
#define GAME_FIXTURE_H

#include <gtest/gtest.h>
#include "game/game_steps.h"
#include "replay/headless_game.h"

class GameTest : public ::testing::Test {
protected:
    /* Static because recorded_input_source takes a plain function, so scripted cannot reach the
       test object; pass stores the bits here just before game_pass reads them. */
    static uint8_t next_bits;
    static void scripted(CONTROLS *c) { c->input = next_bits; }

    PLAYER player;
    PLAYER *previous_player;
    CONFIG previous_config;
    PLAY_STATE ps;

    void SetUp() override
    {
        /* Swaps in this test's player and a default config; TearDown restores both saved values,
           so no test leaks its player or settings into the next. */
        previous_player = player_slots[player_slot];
        previous_config = config;
        player_slots[player_slot] = &player;
        config = CONFIG();
        fun_mode = 0;
        free_replay(current_replay);
        current_replay = NULL;
        recorded_input_source = scripted;
        start(4321, 0);
    }

    void TearDown() override
    {
        recorded_input_source = poll_player_input;
        free_replay(current_replay);
        current_replay = NULL;
        player_slots[player_slot] = previous_player;
        config = previous_config;
        /* Clears the global key array, so a key a test left held down does not reach the next
           test. */
        for (int i = 0; i < KEY_MAX; i++)
            key[i] = 0;
    }

    /* A fresh recorded game with this layout seed and ReJump setting. */
    void start(int seed, int rejump)
    {
        free_replay(current_replay);
        current_replay = NULL;
        config.rejump = rejump;
        set_up_game_logic(0, &seed);
        init_play_state(&ps);
    }

    void pass(uint8_t bits)
    {
        next_bits = bits;
        game_pass(&ps);
    }

    void passes(int count, uint8_t bits)
    {
        for (int i = 0; i < count; i++)
            pass(bits);
    }

    int live_stars()
    {
        int live = 0;
        /* Counts the slots whose life is nonzero; a slot with life 0 is not counted as live. */
        for (int i = 0; i < STAR_SLOTS; i++)
            live += stars[i].life != 0;
        return live;
    }
};

#endif
