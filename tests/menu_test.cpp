/* The menus driven headlessly: the background painter, which
 * handle_menu calls at the start of every frame, plays a script of held
 * keys, one entry per frame.  Tab is held throughout so that no frame
 * waits for the timer. */
#include <gtest/gtest.h>
#include <string.h>
#include <string>
#include <vector>
#include "frostwell.h"
#include "menu/menu_internal.h"
#include "tests/menu_fixture.h"

namespace {

std::vector<std::vector<int>> script;
size_t frame;
bool overran;

void play_script()
{
    release_all_keys();
    key[KEY_TAB] = 1;
    if (frame < script.size()) {
        for (int k : script[frame])
            key[k] = 1;
    } else {
        /* The menu should have returned: leave every menu level. */
        overran = true;
        if (frame % 2)
            key[KEY_ESC] = 1;
    }
    frame++;
    clear_bitmap(back_buffer);
}

/* Builds a script.  The menu never reacts in its first frame, so a
 * script starts with one frame of nothing held unless the keys are
 * meant to be down as the menu opens. */
struct Script {
    std::vector<std::vector<int>> frames;
    explicit Script(bool idle_first = true)
    {
        if (idle_first)
            frames.push_back({});
    }
    /* One frame with `keys` down. */
    Script &then(std::vector<int> keys)
    {
        frames.push_back(keys);
        return *this;
    }
    /* `keys` held for `held` frames, then let go long enough for the
     * next press to act at once. */
    Script &press(std::vector<int> keys, int held = 1)
    {
        for (int i = 0; i < held; i++)
            frames.push_back(keys);
        frames.push_back({});
        frames.push_back({});
        return *this;
    }
    Script &times(int n, int k)
    {
        for (int i = 0; i < n; i++)
            press({k});
        return *this;
    }
};

class MenuTest : public MenuFixture {
protected:
    int run(MENU_ITEM *menu, const Script &s, int selected = 0)
    {
        script = s.frames;
        frame = 0;
        overran = false;
        main_menu_state.selected = selected;
        int code = handle_menu(menu, &main_menu_state, &player_controls, back_buffer, play_script, 40, 280);
        EXPECT_FALSE(overran) << "the menu went on after its script, frame " << frame << " of " << script.size();
        return code;
    }

};

const int DOWN = KEY_DOWN, UP = KEY_UP, LEFT = KEY_LEFT, RIGHT = KEY_RIGHT;
const int SPACE = KEY_SPACE, ENTER = KEY_ENTER, ESC = KEY_ESC;

TEST_F(MenuTest, HighlightMovesWrapsAndFires)
{
    static const struct {
        const char *what;
        Script script;
        int code;
    } cases[] = {
        {"space on the first entry", Script().press({SPACE}), 101},
        {"Enter also fires", Script().press({ENTER}), 101},
        {"down then space", Script().press({DOWN}).press({SPACE}), 122},
        {"up on the first entry wraps to the last", Script().press({UP}).press({SPACE}), 107},
        {"down on the last entry wraps to the first",
         Script().times(4, DOWN).press({DOWN}).press({SPACE}), 101},
        {"down twice then up", Script().times(2, DOWN).press({UP}).press({SPACE}), 122},
        {"ESC goes to Exit, the second ESC takes it", Script().press({ESC}).press({ESC}), 107},
        {"jump polled with ESC takes the last entry", Script().then({SPACE}).press({ESC, SPACE}), 107},
        {"left and right do nothing on commands",
         Script().press({LEFT}).press({RIGHT}).press({DOWN}).press({SPACE}), 122},
    };
    for (const auto &c : cases) {
        reset_menu(main_menu, &main_menu_state, 0);
        EXPECT_EQ(c.code, run(main_menu, c.script)) << c.what;
    }
}

TEST_F(MenuTest, TheFirstFrameNeverReactsAndHeldKeysRepeatEvery40Frames)
{
    static const struct {
        const char *what;
        bool held_on_entry;
        uint8_t left_from_before; /* the bits the screen before left */
        int down_frames;
        int start;
        int code;
    } cases[] = {
        /* Pressed after everything was let go, down acts at once and
         * again after 40 and 80 frames: from "Options" to "Exit", "Start
         * Game" and "Load Replay". */
        {"held 30 frames moves once", false, 0, 30, 3, 107},
        {"held 40 frames still moves once", false, 0, 40, 3, 107},
        {"held 41 frames moves twice", false, 0, 41, 3, 101},
        {"held 81 frames moves three times", false, 0, 81, 3, 122},
        /* Held when the menu opens (the press that left a replay, say),
         * it never acts, however long, whatever bits the screen before
         * left: only a new press does. */
        {"held on entry for 39 frames does nothing", true, INPUT_DOWN, 39, 4, 107},
        {"held on entry for 81 frames does nothing", true, INPUT_DOWN, 81, 4, 107},
        {"held on entry, though let go at the last reading before", true, 0, 20, 4, 107},
    };
    for (const auto &c : cases) {
        Script s(!c.held_on_entry);
        s.press({DOWN}, c.down_frames).press({SPACE});
        main_menu_state.controls.input = c.left_from_before;
        player_controls.input = c.left_from_before;
        release_all_keys();
        key[KEY_DOWN] = c.held_on_entry;
        EXPECT_EQ(c.code, run(main_menu, s, c.start)) << c.what;
    }
}

TEST_F(MenuTest, AKeyHeldOnEntryActsOncePressedAgain)
{
    Script s(false);
    s.press({DOWN}, 60).press({DOWN}).press({SPACE});
    release_all_keys();
    key[KEY_DOWN] = 1;
    EXPECT_EQ(101, run(main_menu, s, 4)) << "from Exit, the second press of down goes to Start Game";
}

TEST_F(MenuTest, SubmenusOpenOnTheirFirstEntryAndEscTwiceGoesBack)
{
    reset_menu(main_menu, &main_menu_state, 0);
    eye_candy_choice.index = 2;
    Script s;
    s.times(3, DOWN).press({SPACE});            /* open "Options" */
    s.times(2, DOWN).press({ESC}).press({ESC}); /* and leave it from "Back" */
    s.press({SPACE});                           /* "Options" is still highlighted */
    s.press({DOWN}).press({SPACE});             /* it opened on its first entry */
    s.press({RIGHT});                           /* "Eye Candy" towards "Lots" */
    s.press({ESC}).press({ESC}).press({ESC}).press({ESC});
    s.press({UP}).press({SPACE});               /* back on "Options" in the main menu */
    EXPECT_EQ(104, run(main_menu, s));
    EXPECT_EQ(1, eye_candy_choice.index);
    EXPECT_EQ(2, main_menu_state.selected);
}

/* What the player chose is on disk as soon as an options menu is left,
 * not only at a shutdown that a lost display never reaches. */
TEST_F(MenuTest, LeavingASubmenuWritesTheSettings)
{
    reset_menu(main_menu, &main_menu_state, 0);
    config.rejump = -1; /* as the painter takes it from the menu */
    Script s;
    s.times(3, DOWN).press({SPACE}); /* open "Options" */
    s.press({UP}).press({SPACE});    /* its "Back" */
    s.press({UP}).press({SPACE});    /* "Instructions" ends the run */
    EXPECT_EQ(104, run(main_menu, s));

    config.rejump = 0;
    load_settings();
    EXPECT_EQ(-1, config.rejump) << "frostwell.cfg was not written when \"Options\" was left";
}

TEST_F(MenuTest, SlidersClampAndStillCountAsChanges)
{
    MENU_ITEM *sound = submenu(2);
    static const struct {
        const char *what;
        int start, rights, lefts, expected;
    } cases[] = {
        {"right raises by a step", 150, 1, 0, 175},
        {"right stops at 250", 200, 4, 0, 250},
        {"left lowers by a step", 150, 0, 2, 100},
        {"left stops at 0", 25, 0, 3, 0},
    };
    for (const auto &c : cases) {
        sound_volume_slider.value = c.start;
        Script s;
        s.times(c.rights, RIGHT).times(c.lefts, LEFT).press({ESC}).press({ESC});
        EXPECT_EQ(108, run(sound, s)) << c.what;
        EXPECT_EQ(c.expected, sound_volume_slider.value) << c.what;
        EXPECT_EQ(150, music_volume_slider.value) << c.what;
    }
}

TEST_F(MenuTest, ValuesChangeOnTheHighlightedEntryOnly)
{
    MENU_ITEM *game = submenu(0), *gfx = submenu(1), *controls = submenu(3);
    struct Case {
        const char *what;
        MENU_ITEM *menu;
        Script script;
        int32_t *value;
        int32_t start, expected;
    };
    Case cases[] = {
        {"eye candy at None plus left stays None", gfx, Script().press({LEFT}), &eye_candy_choice.index, 2, 2},
        {"eye candy right goes towards Lots", gfx, Script().press({RIGHT}), &eye_candy_choice.index, 2, 1},
        {"eye candy right twice reaches Lots", gfx, Script().times(3, RIGHT), &eye_candy_choice.index, 2, 0},
        {"eye candy left from Lots", gfx, Script().press({LEFT}), &eye_candy_choice.index, 0, 1},
        {"fullscreen from 1 turns off", gfx, Script().press({DOWN}).press({SPACE}), &config.fullscreen, 1, 0},
        {"fullscreen toggled twice stores -1", gfx, Script().press({DOWN}).times(2, SPACE), &config.fullscreen, 1, -1},
        {"rejump turns on", controls, Script().times(3, DOWN).press({ENTER}), &config.rejump, 0, -1},
        {"character right stops at the last", game, Script().times(4, RIGHT), &character_range.range.value, 0, 2},
        {"character left stops at 0", game, Script().times(2, LEFT), &character_range.range.value, 1, 0},
        {"start floor right stops at the unlocked floor", game, Script().press({DOWN}).times(5, RIGHT),
         &start_floor_range.value, 1, 3},
        {"start floor left", game, Script().press({DOWN}).press({LEFT}), &start_floor_range.value, 1, 0},
    };
    for (Case &c : cases) {
        *c.value = c.start;
        c.script.press({ESC}).press({ESC});
        EXPECT_EQ(108, run(c.menu, c.script)) << c.what;
        EXPECT_EQ(c.expected, *c.value) << c.what;
    }
}

}
