/* The praise message on screen over its 80 updates: it grows for 20,
 * holds for 51, shrinks for 9 and is gone. */
#include <gtest/gtest.h>
#include <string.h>
#include <vector>
#include "draw/playfield.h"

namespace {

/* Height in rows of what the "Some" form draws now. */
int drawn_height(BITMAP *target)
{
    clear_to_color(target, 0);
    draw_combo_message(target);
    int top = -1, bottom = -1;
    // Scans row by row, and the break moves on to the next row at the first lit pixel, so top ends
    // as the first lit row and bottom as the last; lit rows 220 to 259 give 259 - 220 + 1 = 40.
    for (int y = 0; y < target->h; y++)
        for (int x = 0; x < target->w; x++)
            if (getpixel(target, x, y) != 0) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    // An empty frame counts as height 0, which is how the final update is told apart from a tiny
    // message.
    return top < 0 ? 0 : bottom - top + 1;
}

}  // namespace

TEST(PraiseTiming, GrowsHoldsShrinksAndDisappears)
{
    BITMAP *target = create_bitmap(640, 480);
    BITMAP *praise = create_bitmap(200, 40);
    clear_to_color(praise, 230);
    config.eye_candy = 1;
    combo_message_bitmap = praise;
    // The timer starts at 80, the same number as the updates run below, and it is expected to be
    // exactly 0 after the last one.
    combo_message_timer = 80;
    combo_message_scale = 0;

    std::vector<int> heights;
    for (int update = 0; update < 80; update++) {
        advance_combo_message();
        heights.push_back(drawn_height(target));
    }
    for (int i = 1; i < 20; i++)
        EXPECT_GT(heights[i], heights[i - 1]) << "growing at update " << i;
    // 40 is the praise bitmap's own height, so by update 19 it is drawn at full size.
    EXPECT_EQ(heights[19], 40);
    for (int i = 20; i < 71; i++)
        EXPECT_EQ(heights[i], 40) << "holding at update " << i;
    for (int i = 71; i < 79; i++)
        EXPECT_LT(heights[i], heights[i - 1]) << "shrinking at update " << i;
    EXPECT_EQ(combo_message_timer, 0);
    EXPECT_EQ(combo_message_scale, 6554);
    EXPECT_EQ(heights[79], 0);

    // The shared pointer is cleared before the bitmap is freed, so later code never sees freed
    // memory through it.
    combo_message_bitmap = nullptr;
    destroy_bitmap(praise);
    destroy_bitmap(target);
}
