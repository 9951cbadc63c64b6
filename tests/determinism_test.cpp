#include <stdio.h>
#include <unistd.h>
#include <string>
#include <vector>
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

/* What the logic of one pass leaves behind, stars and the shake offset
 * (effects) aside. */
static uint64_t logic_digest(const PLAY_STATE *ps)
{
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void *data, size_t size) {
        const unsigned char *b = (const unsigned char *)data;
        for (size_t i = 0; i < size; i++)
            h = (h ^ b[i]) * 1099511628211ull;
    };
    /* The turn of a spinning jump is only drawn, and a game starts with
     * the one the game before left; every jump sets it to 0. */
    PLAYER p = *the_player();
    p.spin_angle = p.spinning ? p.spin_angle : 0;
    mix(&p, sizeof p);
    /* The sides and style of a row without a floor are what an earlier
     * game left there. */
    for (const FLOOR &row : floor_table.rows) {
        int kept[] = {row.empty, row.number, row.label, row.empty ? 0 : row.theme,
                      row.empty ? 0 : row.left, row.empty ? 0 : row.right};
        mix(kept, sizeof kept);
    }
    mix(&floor_table.scrolled, sizeof floor_table.scrolled);
    /* So is the size of a praise message that is no longer shown. */
    int values[] = {game_clock, hurry_banner_y, combo_message_timer,
                    combo_message_timer ? combo_message_scale : 0,
                    replay_run, ps->running, ps->scroll_speed, ps->hurry_index,
                    ps->next_cheer_floor, ps->gameover_played, ps->fall_ticks, ps->pass_count};
    mix(values, sizeof values);
    return h;
}

/* The logic state after every pass of the replay at `path`, with or
 * without stars; the most stars alive at once in *most_stars. */
static std::vector<uint64_t> course_of(const std::string &path, int with_stars, int *most_stars)
{
    std::vector<uint64_t> course;
    stars_wanted = with_stars ? -1 : 0;
    free_replay(current_replay);
    current_replay = load_replay(path.c_str());
    if (!current_replay)
        return course;
    set_up_game_logic(0, NULL);
    PLAY_STATE ps;
    init_play_state(&ps);
    updates_done = 0; /* the running step of the picture counts with it */
    while (the_player()->game_over == 0 && ps.pass_count < 200000) {
        game_pass(&ps);
        course.push_back(logic_digest(&ps));
        int live = 0;
        for (int i = 0; i < STAR_SLOTS; i++)
            live += stars[i].life != 0;
        *most_stars = live > *most_stars ? live : *most_stars;
    }
    stars_wanted = -1;
    return course;
}

/* Verification leaves the stars out.  Games full of combos, floor
 * milestones and random-pitched sounds, played back with and without
 * stars, must pass through the same logic state in every pass: bot
 * games, the golden replays and the star-heavy bench replay. */
TEST_F(Determinism, GamesWithoutStarsTakeTheSameCourse)
{
    std::string path = "/tmp/frostwell_starless_" + std::to_string(getpid()) + ".fwz";
    SAMPLE *sound = create_sample(8, 0, 11025, 16);
    ASSERT_NE(sound, nullptr);
    config.eye_candy = 0;
    config.sound_volume = 100;
    active_character.snd_edge = active_character.snd_jumphi = sound;
    std::vector<std::string> replays;
    for (int g = 0; g < 12; g++) {
        start_bot(&bot, (uint32_t)(100 + g), 6000 + 700 * (g % 5));
        GAME_RESULT live;
        record_headless(2000 + 131 * g, g % 2 ? -1 : 0, bot_input, 200000, &live);
        ASSERT_TRUE(live.died) << "game " << g;
        std::string saved = path + std::to_string(g);
        ASSERT_EQ(save_last_game(saved.c_str()), 0);
        replays.push_back(saved);
    }
    for (const char *name : {"jump_held_from_start", "long_combo_rejump_off", "long_combo_rejump_on",
                             "speed_ups_rejump_off", "speed_ups_rejump_on"})
        replays.push_back(FROSTWELL_SOURCE_DIR "/tests/golden/" + std::string(name) + ".fwz");
    replays.push_back(FROSTWELL_SOURCE_DIR "/bench/replays/combo-heavy.fwz");
    int most_stars = 0, none = 0;
    for (const std::string &replay : replays) {
        std::vector<uint64_t> starless = course_of(replay, 0, &none);
        EXPECT_GT(starless.size(), 300u) << replay;
        std::vector<uint64_t> starred = course_of(replay, 1, &most_stars);
        EXPECT_TRUE(starless == starred) << replay;
    }
    EXPECT_EQ(none, 0);
    /* The games really were full of stars. */
    EXPECT_GE(most_stars, 200);
    for (int g = 0; g < 12; g++)
        remove((path + std::to_string(g)).c_str());
    active_character.snd_edge = active_character.snd_jumphi = NULL;
    destroy_sample(sound);
}
