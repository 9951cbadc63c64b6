/*
 * Checks how the message box sizes itself and how it reads a yes/no answer, each from a table of
 * cases. The width cases pass two optional lines to message_box_width and also check the box's
 * left edge worked out from the result. The answer cases replay frames of player bits, menu bits
 * and ESC into message_box_answer on a fresh state, then compare its final choice and done flags.
 */
#include <gtest/gtest.h>
#include <string.h>
#include <string>
#include <vector>
#include "frostwell.h"
#include "menu/menu_internal.h"

TEST(MessageBox, WidthFollowsTheLongerLineButIsAtLeast200)
{
    /* The built-in font is 8 pixels a character. */
    std::string long_line(50, 'x');
    // At 8 pixels a character the 50-character line measures 400 and wins; "short" and "lines"
    // measure 40, so the 200 minimum applies, as it does when both lines are NULL.
    static const struct {
        const char *line1, *line2;
        int width;
    } cases[] = {
        {"short", "lines", 200},
        {NULL, NULL, 200},
        {long_line.c_str(), "short", 400},
        {NULL, long_line.c_str(), 400},
    };
    for (const auto &c : cases) {
        int width = message_box_width(c.line1, c.line2, font);
        // The left edge 320 - (width + 32) / 2 reduces to 304 - width / 2: 204 for a width of 200,
        // 104 for 400.
        EXPECT_EQ(c.width, width);
        /* The box is width + 32 wide, centred on column 320. */
        EXPECT_EQ(c.width == 200 ? 204 : 104, 304 - width / 2);
    }
}

/* One frame of the message box: the polled bits and ESC. */
struct BoxFrame {
    int player_bits, menu_bits, esc;
};

TEST(MessageBox, AnswersFollowLeftRightJumpSelectAndEsc)
{
    // Choice 0 is no and -1 is yes: left moves to yes and right back to no. Jump from either
    // record, select from the menu record, or ESC (which answers no) sets done.
    static const struct {
        const char *what;
        std::vector<BoxFrame> frames;
        int choice, done;
    } cases[] = {
        {"jump at once answers no", {{INPUT_JUMP, 0, 0}}, 0, 1},
        {"left then jump answers yes", {{INPUT_LEFT, 0, 0}, {0, INPUT_JUMP, 0}}, -1, 1},
        {"left then ESC answers no", {{0, INPUT_LEFT, 0}, {0, 0, 1}}, 0, 1},
        {"left then right then select", {{INPUT_LEFT, 0, 0}, {0, INPUT_RIGHT, 0}, {0, INPUT_SELECT, 0}}, 0, 1},
        {"left then Enter of the menu keys", {{INPUT_LEFT, 0, 0}, {0, INPUT_SELECT, 0}}, -1, 1},
        {"select of the player record does not answer", {{INPUT_LEFT, 0, 0}, {INPUT_SELECT, 0, 0}}, -1, 0},
        {"arrows alone leave it open", {{0, INPUT_LEFT, 0}, {0, INPUT_UP | INPUT_DOWN, 0}}, -1, 0},
    };
    for (const auto &c : cases) {
        // Each case starts on no and unanswered.
        MESSAGE_BOX_STATE box = {0, 0};
        CONTROLS player, menu;
        init_controls(&player);
        init_controls(&menu);
        for (const BoxFrame &f : c.frames) {
            player.input = f.player_bits;
            menu.input = f.menu_bits;
            message_box_answer(&box, &player, &menu, f.esc);
        }
        EXPECT_EQ(c.choice, box.choice) << c.what;
        EXPECT_EQ(c.done, box.done) << c.what;
    }
}
