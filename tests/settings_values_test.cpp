/* Values that a settings file with a good check value may still hold (an
 * edited file, another build, a tool): each one the game could not have
 * stored goes back to its default alone, and what start-up and a game
 * start then do with the settings stays inside the tables they index. */
#include <limits.h>
#include <stddef.h>
#include <string.h>
#include <string>
#include "frostwell.h"
#include "settings_fixture.h"
#include "settings_use.h"

namespace {

/* Every value differs from its default, so that a reset shows. */
const CONFIG CHOSEN = {100, 50, -1, 3, 0, 1, 5, 3, "frida", 0};

int32_t *field_of(CONFIG *c, size_t offset)
{
    return (int32_t *)((char *)c + offset);
}

class SettingsValues : public SettingsDir {
protected:
    void SetUp() override
    {
        SettingsDir::SetUp();
        prepare_settings_use();
    }
    void TearDown() override
    {
        put_away_settings_use();
        SettingsDir::TearDown();
    }
    /* Writes `c` through the game's own save, which seals it with a good
     * check value. */
    static void save(const CONFIG &c)
    {
        config = c;
        save_settings();
        reset_config(&config);
    }
};

}  // namespace

TEST_F(SettingsValues, AValueOutOfRangeFallsBackToItsDefaultAlone)
{
    struct {
        const char *field;
        size_t offset;
        int32_t value;
    } cases[] = {
        {"sound_volume", offsetof(CONFIG, sound_volume), -25},
        {"sound_volume", offsetof(CONFIG, sound_volume), 275},
        {"sound_volume", offsetof(CONFIG, sound_volume), 140},  /* between two steps */
        {"music_volume", offsetof(CONFIG, music_volume), INT_MIN},
        {"music_volume", offsetof(CONFIG, music_volume), 251},
        {"music_volume", offsetof(CONFIG, music_volume), 5},
        {"window_scale", offsetof(CONFIG, window_scale), -1},
        {"window_scale", offsetof(CONFIG, window_scale), WINDOW_SCALE_MAX + 1},
        {"eye_candy", offsetof(CONFIG, eye_candy), -1},
        {"eye_candy", offsetof(CONFIG, eye_candy), 3},
        {"max_start_floor", offsetof(CONFIG, max_start_floor), -10},
        {"max_start_floor", offsetof(CONFIG, max_start_floor), 10},
        {"start_floor", offsetof(CONFIG, start_floor), -4},
        {"start_floor", offsetof(CONFIG, start_floor), -253}, /* found by fuzzing */
        {"start_floor", offsetof(CONFIG, start_floor), 715827883},
        {"start_floor", offsetof(CONFIG, start_floor), CHOSEN.max_start_floor + 1},
    };
    CONFIG defaults;
    reset_config(&defaults);
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.value));
        CONFIG stored = CHOSEN;
        *field_of(&stored, c.offset) = c.value;
        save(stored);
        start_up_and_start_a_game();
        CONFIG expected = CHOSEN;
        *field_of(&expected, c.offset) = *field_of(&defaults, c.offset);
        /* The chosen start floor lies above the limit's default. */
        if (expected.start_floor > expected.max_start_floor)
            expected.start_floor = defaults.start_floor;
        EXPECT_EQ(config.sound_volume, expected.sound_volume);
        EXPECT_EQ(config.music_volume, expected.music_volume);
        EXPECT_EQ(config.rejump, expected.rejump);
        EXPECT_EQ(config.window_scale, expected.window_scale);
        EXPECT_EQ(config.fullscreen, expected.fullscreen);
        EXPECT_EQ(config.eye_candy, expected.eye_candy);
        EXPECT_EQ(config.max_start_floor, expected.max_start_floor);
        EXPECT_EQ(config.start_floor, expected.start_floor);
        EXPECT_STREQ(config.character, "frida");
    }
}

/* A start floor that fitted the old limit goes with it: the limit's
 * default is 0. */
TEST_F(SettingsValues, AStartFloorAboveTheResetLimitGoesToo)
{
    CONFIG stored = CHOSEN;
    stored.max_start_floor = -10;
    save(stored);
    start_up_and_start_a_game();
    EXPECT_EQ(config.max_start_floor, 0);
    EXPECT_EQ(config.start_floor, 0);
    EXPECT_EQ(start_floor_range.max, 0);
}

TEST_F(SettingsValues, EveryValueOfABooleanIsOne)
{
    const int32_t values[] = {INT_MIN, -1, 0, 1, 7, INT_MAX};
    for (int32_t v : values) {
        CONFIG stored = CHOSEN;
        stored.rejump = v;
        stored.fullscreen = v;
        save(stored);
        start_up_and_start_a_game();
        EXPECT_EQ(config.rejump, v);
        EXPECT_EQ(config.fullscreen, v);
        EXPECT_EQ(config.start_floor, CHOSEN.start_floor);
    }
}

/* The limits themselves and every step between them are kept. */
TEST_F(SettingsValues, EveryValueTheMenusCanSetIsKept)
{
    for (int32_t volume = 0; volume <= 250; volume += 25) {
        for (int32_t floor = 0; floor <= 9; floor++) {
            CONFIG stored = CHOSEN;
            stored.sound_volume = stored.music_volume = volume;
            stored.max_start_floor = stored.start_floor = floor;
            stored.eye_candy = floor % 3;
            stored.window_scale = floor % (WINDOW_SCALE_MAX + 1);
            save(stored);
            start_up_and_start_a_game();
            EXPECT_EQ(config.sound_volume, volume);
            EXPECT_EQ(config.music_volume, volume);
            EXPECT_EQ(config.start_floor, floor);
            EXPECT_EQ(config.max_start_floor, floor);
            EXPECT_EQ(config.eye_candy, floor % 3);
            EXPECT_EQ(config.window_scale, floor % (WINDOW_SCALE_MAX + 1));
        }
    }
}

/* Whatever a start floor and a tower's height add up to, the floors are
 * drawn in one of the styles there are. */
TEST(FloorStyle, HeldToTheStylesThereAre)
{
    struct {
        int start_floor, theme, style;
    } cases[] = {
        {0, 0, 0}, {3, 4, 7}, {9, 9, FLOOR_STYLES - 1}, {-4, 0, 0}, {-4, 9, 5},
        {INT_MAX, 9, FLOOR_STYLES - 1}, {INT_MIN, 0, 0}, {715827883, 0, FLOOR_STYLES - 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(floor_style(c.start_floor, c.theme), c.style) << c.start_floor << " " << c.theme;
}
