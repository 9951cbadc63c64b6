/* The presenter's views, palette cycling and the scroller, checked on a
 * memory bitmap standing in for the screen. */
#include <gtest/gtest.h>
#include "draw/effects.h"
#include "screen_fixture.h"

namespace {

// Each test starts from a 640x480 frame of colour 9 with a 10x10 corner of colour 50, player 0 in
// slot 0, mode 0 and fun mode 0; the corner and the centre pixel show where the frame landed on
// the screen.
class PresenterTest : public ::testing::Test {
protected:
    BITMAP *frame = nullptr;
    StandInScreen stand_in;
    PLAYER player = {};
    void SetUp() override
    {
        frame = create_bitmap(640, 480);
        clear_to_color(frame, 9);
        rectfill(frame, 0, 0, 9, 9, 50);
        stand_in.set_up();
        player_slots[0] = &player;
        player_slot = 0;
        screen_mode = 0;
        fun_mode = 0;
    }
    void TearDown() override
    {
        stand_in.tear_down();
        destroy_bitmap(frame);
        player_slots[0] = nullptr;
        screen_mode = 0;
    }
};

}  // namespace

TEST_F(PresenterTest, EachModePlacesTheCornerWhereItBelongs)
{
    // For each mode, this is where the frame's corner should appear: mode 1 puts it at x 630 = 640
    // - 10 and mode 2 at y 470 = 480 - 10, so both its first and its last pixel are checked.
    struct { int mode, x, y; } cases[] = {{0, 0, 0}, {1, 630, 0}, {2, 0, 470}};
    for (auto c : cases) {
        screen_mode = c.mode;
        present_frame(frame);
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(getpixel(screen, c.x, c.y), 50);
        EXPECT_EQ(getpixel(screen, c.x + 9, c.y + 9), 50);
        // The centre pixel is 9 in every mode, so no mode may fill the screen with the corner
        // colour.
        EXPECT_EQ(getpixel(screen, 320, 240), 9);
    }
}

TEST_F(PresenterTest, WaveModeDoesNotShiftBeforeAnyFloorIsReached)
{
    screen_mode = 3;
    updates_done = 17;
    present_frame(frame);
    EXPECT_EQ(getpixel(screen, 0, 0), 50);
    EXPECT_EQ(getpixel(screen, 10, 0), 9);
    // With 0 as the first argument, the offset is 0 on all 480 lines, whatever the update count.
    for (int line = 0; line < 480; line++)
        ASSERT_EQ(wave_offset(0, 17, line), 0);
}

TEST_F(PresenterTest, WaveAmplitudeIsHalfTheFloor)
{
    /* 64 angle units is a quarter turn: the sine is at its peak. */
    EXPECT_EQ(wave_offset(40, 0, 64), 20);
    // 192 units is three quarters of a turn, where the sine is -1, giving -20 for a first argument
    // of 40.
    EXPECT_EQ(wave_offset(40, 0, 192), -20);
    EXPECT_EQ(wave_offset(40, 0, 0), 0);
    EXPECT_EQ(wave_offset(40, 12, 4), 20);
    /* Long into a game the wave goes on in step: 5 x 51200 is 1000 turns. */
    EXPECT_EQ(wave_offset(40, 51200 + 12, 4), 20);
    EXPECT_EQ(wave_offset(40, 51200, 192), -20);
}

TEST_F(PresenterTest, ModeKeysAreIgnoredOutsideFunMode)
{
    // F6 held while fun_mode is 0 leaves the mode alone; with fun_mode -1 one present moves it
    // from 0 to 1.
    key[KEY_F6] = 1;
    present_frame(frame);
    EXPECT_EQ(screen_mode, 0);
    fun_mode = -1;
    present_frame(frame);
    EXPECT_EQ(screen_mode, 1);
    // Once the key is released, another present leaves the mode at 1, so only a held key changes
    // it.
    key[KEY_F6] = 0;
    present_frame(frame);
    EXPECT_EQ(screen_mode, 1);
}

TEST(PaletteCycle, TurnsTheRangeOneStepOnlyWithLotsOfEyeCandy)
{
    PALETTE p;
    // Red is i % 64, so the 16 entries 224..239 all have different red values and any rotation
    // shows.
    for (int i = 0; i < 256; i++)
        p[i] = RGB{(unsigned char)(i % 64), (unsigned char)(i / 4), 5, 0};
    set_palette_range(p, 0, 255, FALSE);
    // With eye candy 1 or 2, a cycle call must leave every red value as it was set.
    for (int candy : {1, 2}) {
        config.eye_candy = candy;
        cycle_palette_range(224, 239);
        PALETTE now;
        get_palette(now);
        for (int i = 0; i < 256; i++)
            ASSERT_EQ(now[i].r, p[i].r) << "eye candy " << candy << " colour " << i;
    }
    config.eye_candy = 0;
    cycle_palette_range(224, 239);
    PALETTE now;
    get_palette(now);
    // One step at eye candy 0 rotates the range by one: 239 wraps to 224 and each other entry
    // moves up by one, while 223 and 240 just outside stay put.
    EXPECT_EQ(now[224].r, p[239].r);
    for (int i = 225; i <= 239; i++)
        EXPECT_EQ(now[i].r, p[i - 1].r) << i;
    EXPECT_EQ(now[223].r, p[223].r);
    EXPECT_EQ(now[240].r, p[240].r);
}

TEST(PaletteCycle, RestoreBringsBackThePlayPalette)
{
    for (int i = 0; i < 256; i++)
        play_palette[i] = RGB{(unsigned char)(63 - i % 64), 7, (unsigned char)(i % 64), 0};
    set_palette_range(play_palette, 0, 255, FALSE);
    config.eye_candy = 0;
    // Five rotations leave the range well away from the play palette before it is restored.
    for (int n = 0; n < 5; n++)
        cycle_palette_range(224, 239);
    restore_cycled_colours();
    PALETTE now;
    get_palette(now);
    for (int i = 0; i < 256; i++) {
        ASSERT_EQ(now[i].r, play_palette[i].r) << i;
        ASSERT_EQ(now[i].b, play_palette[i].b) << i;
    }
}

TEST(Scroller, EntersFromTheRightAndLeavesOnTheLeft)
{
    BITMAP *b = create_bitmap(200, 40);
    clear_to_color(b, 0);
    SCROLLER s;
    // Position starts at 100; after a move of -2 it is 98, so text drawn at x 20 + 98 = 118 shows
    // only in columns 118 and 119, within rows 5 to 14.
    init_scroller(&s, font, "Hello", 100, 10);
    EXPECT_EQ(s.position, 100);
    EXPECT_EQ(s.text_width, text_length(font, "Hello"));
    // At the start position, nothing is drawn yet and -1 is returned; 0 is returned once the text
    // is fully off the left, or when the position is past 100.
    EXPECT_EQ(draw_scroller(&s, b, 20, 5), -1);
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 200; x++)
            ASSERT_EQ(getpixel(b, x, y), 0) << x << "," << y;
    move_scroller(&s, -2);
    EXPECT_EQ(draw_scroller(&s, b, 20, 5), -1);
    int lit = 0;
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 200; x++)
            if (getpixel(b, x, y) != 0) {
                lit++;
                EXPECT_TRUE(x >= 118 && x <= 119 && y >= 5 && y <= 14) << x << "," << y;
            }
    EXPECT_GT(lit, 0);
    // The bitmap's clip is left at its full width afterwards; in Allegro, cr is one past the last
    // column.
    EXPECT_EQ(b->cl, 0);
    EXPECT_EQ(b->cr, 200);
    // One pixel past the point where the whole text width has left on the left.
    s.position = -s.text_width - 1;
    EXPECT_EQ(draw_scroller(&s, b, 20, 5), 0);
    restart_scroller(&s);
    EXPECT_EQ(s.position, 100);
    s.position = 101;
    EXPECT_EQ(draw_scroller(&s, b, 20, 5), 0);
    destroy_bitmap(b);
}

TEST(Darken, GridBlacksOutEveryEvenRowAndColumn)
{
    BITMAP *b = create_bitmap(640, 480);
    clear_to_color(b, 33);
    darken_grid(b);
    // A pixel keeps its colour only when both x and y are odd: (0,1), (1,0) and (638,479) each
    // have an even coordinate and turn 0, while (1,1) and (639,479) stay 33.
    EXPECT_EQ(getpixel(b, 0, 1), 0);
    EXPECT_EQ(getpixel(b, 1, 0), 0);
    EXPECT_EQ(getpixel(b, 638, 479), 0);
    EXPECT_EQ(getpixel(b, 1, 1), 33);
    EXPECT_EQ(getpixel(b, 639, 479), 33);
    destroy_bitmap(b);
}
