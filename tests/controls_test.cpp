/*
 * Checks how the input layer turns the global key array into input bits. init_controls gives the
 * defaults, poll_controls rebuilds the input mask from held keys, and the input_* queries answer
 * -1 or 0 from that mask. The HeldKeys fixture clears the key array before each hold and after
 * each test, so held keys never leak between cases.
 */
#include <gtest/gtest.h>
#include <initializer_list>
#include <string.h>
#include "frostwell.h"

/* Holds the given scancodes in the library's key array for one test. */
class HeldKeys : public ::testing::Test {
protected:
    void TearDown() override { release_all(); }
    static void release_all() { memset((void *)key, 0, KEY_MAX); }
    static void hold(std::initializer_list<int> codes)
    {
        // Clearing first makes each hold set exactly the given codes instead of adding to the
        // previous case's keys.
        release_all();
        for (int c : codes)
            key[c] = 1;
    }
};

TEST(Controls, Defaults)
{
    CONTROLS c;
    // Filling every byte with 0x55 first means each zero expected below, the padding included,
    // must have been written by init_controls.
    memset(&c, 0x55, sizeof c);
    init_controls(&c);
    EXPECT_EQ(c.use_joystick, 0);
    EXPECT_EQ(c.key_left, 82);
    EXPECT_EQ(c.key_right, 83);
    EXPECT_EQ(c.key_up, 84);
    EXPECT_EQ(c.key_down, 85);
    EXPECT_EQ(c.key_jump, 75);
    EXPECT_EQ(c.key_select, 67);
    EXPECT_EQ(c.input, 0);
    EXPECT_EQ(c.pad_jump, 0);
    EXPECT_EQ(c.padding[0] | c.padding[1], 0);
    EXPECT_EQ(sizeof(CONTROLS), 32u);
}

TEST_F(HeldKeys, KeyboardSetsTheBoundBits)
{
    struct {
        std::initializer_list<int> keys;
        int bits;
    } cases[] = {
        {{}, 0},
        {{KEY_LEFT}, INPUT_LEFT},
        {{KEY_RIGHT, KEY_SPACE}, INPUT_RIGHT | INPUT_JUMP},
        {{KEY_UP, KEY_DOWN}, INPUT_UP | INPUT_DOWN},
        {{KEY_LEFT, KEY_RIGHT}, INPUT_LEFT | INPUT_RIGHT},
        {{KEY_ENTER}, INPUT_SELECT},
        {{KEY_A, KEY_ESC, KEY_TAB}, 0},
    };
    CONTROLS c;
    init_controls(&c);
    // One CONTROLS is reused across cases, so stale bits would fail later cases: the Enter case
    // follows Left+Right and expects only INPUT_SELECT.
    for (const auto &t : cases) {
        hold(t.keys);
        poll_controls(&c, 0);
        EXPECT_EQ(c.input, t.bits) << "keys held: " << t.keys.size();
    }
}

TEST_F(HeldKeys, QueriesAnswerMinusOneOrZero)
{
    CONTROLS c;
    init_controls(&c);
    hold({KEY_ENTER});
    poll_controls(&c, 0);
    EXPECT_EQ(input_any(&c), -1);
    EXPECT_EQ(input_select(&c), -1);
    EXPECT_EQ(input_jump(&c), 0);
    // Setting the mask directly, without a poll, tests the queries on the bits alone.
    c.input = INPUT_LEFT | INPUT_RIGHT | INPUT_UP | INPUT_DOWN | INPUT_JUMP;
    int (*queries[])(const CONTROLS *) = {input_left, input_right, input_up, input_down, input_jump};
    for (auto q : queries)
        EXPECT_EQ(q(&c), -1);
    EXPECT_EQ(input_select(&c), 0);
    c.input = 0;
    for (auto q : queries)
        EXPECT_EQ(q(&c), 0);
    EXPECT_EQ(input_any(&c), 0);
}

TEST_F(HeldKeys, RedefinedKeysReplaceTheArrows)
{
    CONTROLS c;
    init_controls(&c);
    set_control_keys(&c, KEY_W, KEY_S, KEY_A, KEY_D, KEY_LCONTROL);
    hold({KEY_LEFT, KEY_SPACE});
    poll_controls(&c, 0);
    EXPECT_EQ(c.input, 0);
    hold({KEY_A, KEY_LCONTROL, KEY_W});
    poll_controls(&c, 0);
    EXPECT_EQ(c.input, INPUT_LEFT | INPUT_JUMP | INPUT_UP);
}

TEST_F(HeldKeys, JoystickOnlyIgnoresTheKeyboard)
{
    CONTROLS c;
    init_controls(&c);
    hold({KEY_LEFT, KEY_SPACE, KEY_ENTER});
    // The 0xFF prefill shows that the poll with argument 1 clears the mask rather than leaving
    // earlier bits.
    c.input = 0xFF;
    poll_controls(&c, 1);
    EXPECT_EQ(c.input, 0);
}

TEST_F(HeldKeys, ScancodesOutsideTheKeyArrayAreNeverHeld)
{
    CONTROLS c;
    init_controls(&c);
    // KEY_MAX is one past the array's end, and the others are negative or huge, so these bindings
    // give no bit while the untouched up binding still gives INPUT_UP.
    c.key_left = KEY_MAX;
    c.key_right = -1;
    c.key_jump = 0x7FFFFFFF;
    c.key_select = (int32_t)0x80000000;
    hold({KEY_LEFT, KEY_RIGHT, KEY_SPACE, KEY_ENTER, KEY_UP});
    poll_controls(&c, 0);
    EXPECT_EQ(c.input, INPUT_UP);
}
