#include <stdio.h>
#include <unistd.h>
#include <string>
#include "tests/game_fixture.h"
#include "tools/climbing_bot.h"

static CLIMBING_BOT bot;

static void bot_input(CONTROLS *controls)
{
    controls->input = bot_decide(&bot, the_player());
}

typedef GameTest Determinism;

/* Many bot games, recorded, saved, loaded and played back: each must
 * reproduce its statistics with the death exactly two passes later. */
TEST_F(Determinism, BotGamesPlayBackExactly)
{
    std::string path = "/tmp/frostwell_determinism_" + std::to_string(getpid()) + ".fwz";
    int highest_floor = 0, games_with_combos = 0, longest_combo = 0;
    const int games = 40;
    for (int g = 0; g < games; g++) {
        int seed = 1000 + 7919 * g;
        int rejump = g % 2 ? -1 : 0;
        config.eye_candy = g % 3; /* effects must not matter */
        config.sound_volume = g % 4 ? 0 : 100;
        start_bot(&bot, (uint32_t)(g + 1), 6000 + 500 * (g % 7));
        GAME_RESULT live;
        record_headless(seed, rejump, bot_input, 200000, &live);
        ASSERT_TRUE(live.died) << "game " << g;
        ASSERT_EQ(save_last_game(path.c_str()), 0);

        REPLAY *r = load_replay(path.c_str());
        ASSERT_NE(r, nullptr) << "game " << g;
        EXPECT_EQ(r->score, live.score);
        EXPECT_EQ(r->floor, live.floor);
        EXPECT_EQ(r->combo, live.combo);
        EXPECT_EQ(r->seed, seed);
        EXPECT_EQ(r->rejump, rejump);
        free_replay(current_replay);
        current_replay = NULL;
        seed_game_random(g); /* a different effect sequence in playback */
        GAME_RESULT replayed;
        play_back_headless(r, 200000, &replayed);
        current_replay = NULL;
        free_replay(r);
        ASSERT_TRUE(replayed.died) << "game " << g;
        EXPECT_EQ(replayed.ticks, live.ticks + 2) << "game " << g;
        EXPECT_EQ(replayed.score, live.score) << "game " << g;
        EXPECT_EQ(replayed.floor, live.floor) << "game " << g;
        EXPECT_EQ(replayed.combo, live.combo) << "game " << g;
        if (live.floor > highest_floor)
            highest_floor = live.floor;
        if (live.combo > longest_combo)
            longest_combo = live.combo;
        games_with_combos += live.combo > 0;
    }
    remove(path.c_str());
    /* Proof that the bot really climbs and combos. */
    EXPECT_GE(highest_floor, 60);
    EXPECT_GE(longest_combo, 10);
    EXPECT_GE(games_with_combos, games / 2);
}
