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
    /* Effects must not matter: the recording and its playback differ in
     * eye candy and in sounds, so they draw different effect numbers. */
    SAMPLE *sound = create_sample(8, 0, 11025, 16);
    ASSERT_NE(sound, nullptr);
    for (int g = 0; g < games; g++) {
        int seed = 1000 + 7919 * g;
        int rejump = g % 2 ? -1 : 0;
        config.eye_candy = g % 3;
        config.sound_volume = 100;
        snd_step = sound;
        active_character.snd_jumplo = active_character.snd_jumpmed = sound;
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
        config.eye_candy = (g + 1) % 3;
        snd_step = NULL;
        active_character.snd_jumplo = active_character.snd_jumpmed = NULL;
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
    destroy_sample(sound);
    /* Proof that the bot really climbs and combos. */
    EXPECT_GE(highest_floor, 60);
    EXPECT_GE(longest_combo, 10);
    EXPECT_GE(games_with_combos, games / 2);
}
