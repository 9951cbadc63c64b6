/* The playfield frame: background strip, clock hand, praise message and
 * a frame drawn with pieces missing. */
#include <gtest/gtest.h>
#include <string.h>
#include "draw/playfield.h"

namespace {

/* A game_data with only the objects a test puts in it. */
class PlayfieldTest : public ::testing::Test {
protected:
    // One slot per object index plus a terminating DAT_END entry; any slot a test leaves empty
    // stays zeroed.
    DATAFILE objects[OBJ_OBJECT_COUNT + 1];
    PLAYER player;
    void SetUp() override
    {
        memset(objects, 0, sizeof objects);
        objects[OBJ_OBJECT_COUNT].type = DAT_END;
        game_data = objects;
        back_buffer = create_bitmap(640, 480);
        background_strip = create_bitmap(640, 64);
        // Both bitmaps are cleared to 77, so a test can tell which pixels a draw left untouched.
        clear_to_color(back_buffer, 77);
        clear_to_color(background_strip, 77);
        memset(&player, 0, sizeof player);
        player.x = 200.0;
        player.y = 431.0;
        player_slots[0] = &player;
        player_slot = 0;
        memset(&floor_table, 0, sizeof floor_table);
        memset(stars, 0, sizeof stars);
        memset(&active_character, 0, sizeof active_character);
        config.eye_candy = 0;
        config.start_floor = 0;
        hurry_banner_y = 480;
        combo_message_timer = 0;
        combo_message_bitmap = nullptr;
        recording = 1;
    }
    void TearDown() override
    {
        // Only the bitmaps added through add_bitmap are destroyed here; any frame a test creates
        // on its own is freed by that test.
        for (int i = 0; i < OBJ_OBJECT_COUNT; i++)
            if (objects[i].dat)
                destroy_bitmap((BITMAP *)objects[i].dat);
        game_data = nullptr;
        destroy_bitmap(back_buffer);
        destroy_bitmap(background_strip);
        back_buffer = background_strip = nullptr;
        player_slots[0] = nullptr;
    }
    BITMAP *add_bitmap(int index, int w, int h, int colour)
    {
        BITMAP *b = create_bitmap(w, h);
        clear_to_color(b, colour);
        objects[index].dat = b;
        objects[index].type = DAT_BITMAP;
        return b;
    }
    /* A brick in the ramp's colours with a dark mortar line. */
    void add_brick()
    {
        // Colour 26, with a row of colour 0 along the bottom and a column of 17 down the right
        // edge.
        BITMAP *b = add_bitmap(OBJ_BRICK, 64, 32, 26);
        hline(b, 0, 31, 63, 0);
        vline(b, 63, 0, 31, 17);
    }
    // Compares over a's size, so b must be at least as large.
    static bool same_pixels(BITMAP *a, BITMAP *b)
    {
        for (int y = 0; y < a->h; y++)
            for (int x = 0; x < a->w; x++)
                if (getpixel(a, x, y) != getpixel(b, x, y))
                    return false;
        return true;
    }
};

}  // namespace

TEST_F(PlayfieldTest, BackgroundStripDependsOnlyOnTheSeed)
{
    add_brick();
    seed_game_random(1234);
    make_background_strip();
    BITMAP *first = create_bitmap(640, 64);
    blit(background_strip, first, 0, 0, 0, 0, 640, 64);

    /* Whatever the last frame left in the scratch rows must not matter. */
    for (int y = 0; y < 128; y++)
        hline(back_buffer, 0, y, 639, y % 256);
    // With the scratch rows of the back buffer now holding a pattern, the same seed must still
    // give the same strip.
    seed_game_random(1234);
    make_background_strip();
    EXPECT_TRUE(same_pixels(first, background_strip));

    seed_game_random(1235);
    make_background_strip();
    EXPECT_FALSE(same_pixels(first, background_strip));

    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 640; x++) {
            int v = getpixel(first, x, y);
            ASSERT_TRUE(v >= 16 && v <= 31) << x << "," << y << " = " << v;
        }
    destroy_bitmap(first);
}

TEST_F(PlayfieldTest, BackgroundStripDrawsOneNumberPerScratchPixel)
{
    add_brick();
    seed_game_random(99);
    // 128 × 640 draws are one per pixel of the 128 scratch rows. After make_background_strip the
    // next number must be the one that follows them, so the strip takes exactly that many.
    for (int i = 0; i < 128 * 640; i++)
        game_random();
    int expected_next = game_random();
    seed_game_random(99);
    make_background_strip();
    EXPECT_EQ(game_random(), expected_next);
}

TEST_F(PlayfieldTest, BackgroundIsDarkerInTheMiddleThanAtTheSides)
{
    add_brick();
    seed_game_random(5);
    make_background_strip();
    long middle = 0, side = 0;
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 20; x++) {
            // Columns 310 to 329 straddle the centre and columns 70 to 89 lie to the left; each
            // sum covers 20 × 64 pixels.
            middle += getpixel(background_strip, 310 + x, y);
            side += getpixel(background_strip, 70 + x, y);
        }
    EXPECT_LT(middle, side);
}

TEST(ClockHand, TurnsOncePer1500UpdatesKeepingTheSign)
{
    // A full turn is itofix(256) and takes 1500 updates, so 750 updates give half a turn, 128. The
    // angle wraps back to 0 at each multiple of 1500 and is mirrored for negative counts.
    EXPECT_EQ(clock_hand_angle(0), 0);
    EXPECT_EQ(clock_hand_angle(1500), 0);
    EXPECT_EQ(clock_hand_angle(3000), 0);
    EXPECT_GT(clock_hand_angle(1499), itofix(255));
    EXPECT_LT(clock_hand_angle(1499), itofix(256));
    EXPECT_NEAR(fixtof(clock_hand_angle(750)), 128.0, 0.01);
    EXPECT_EQ(clock_hand_angle(1501), clock_hand_angle(1));
    EXPECT_LT(clock_hand_angle(-1), 0);
    EXPECT_EQ(clock_hand_angle(-1), -clock_hand_angle(1));
}

TEST_F(PlayfieldTest, FrameWithNothingLoadedDrawsWithoutCrashing)
{
    // With no objects, every star slot lit, a game over, a combo and the banner on screen, the
    // frame must still be counted and must ask for palette cycling.
    game_data = nullptr;
    for (int i = 0; i < STAR_SLOTS; i++)
        stars[i] = STAR{255, itofix(i % 640), itofix(i % 480), 0, 0, i % 8};
    floor_table.rows[0] = FLOOR{0, 0, 40, 1, 0, 0};
    floor_table.rows[5] = FLOOR{0, 3, 9, 26, 5, 2};
    player.game_over = 200;
    player.combo_timer = 50;
    hurry_banner_y = 300;
    recording = 0;
    int frames = frames_drawn;
    draw_playfield(back_buffer);
    EXPECT_EQ(frames_drawn, frames + 1);
    EXPECT_NE(palette_cycle_wanted, 0);
}

TEST_F(PlayfieldTest, PraiseMessageFormsFollowTheEyeCandySetting)
{
    BITMAP *praise = add_bitmap(OBJ_PRAISE, 200, 40, 230);
    combo_message_bitmap = praise;
    combo_message_timer = 40;
    combo_message_scale = 65536;

    // With eye candy 2 the praise is not drawn at all, yet the frame still asks for cycling.
    config.eye_candy = 2;
    palette_cycle_wanted = 0;
    clear_to_color(back_buffer, 0);
    draw_combo_message(back_buffer);
    int lit = 0;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            lit += getpixel(back_buffer, x, y) != 0;
    EXPECT_EQ(lit, 0);
    EXPECT_NE(palette_cycle_wanted, 0);

    /* "Some": full size, centred on x = 320, its bottom at y = 360. */
    config.eye_candy = 1;
    clear_to_color(back_buffer, 0);
    draw_combo_message(back_buffer);
    int left = 640, right = -1, top = 480, bottom = -1;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            if (getpixel(back_buffer, x, y) == 230) {
                left = MIN(left, x);
                right = MAX(right, x);
                top = MIN(top, y);
                bottom = MAX(bottom, y);
            }
    // The 200 × 40 bitmap therefore spans columns 220 to 419 and rows 320 to 359.
    EXPECT_EQ(left, 220);
    EXPECT_EQ(right, 419);
    EXPECT_EQ(top, 320);
    EXPECT_EQ(bottom, 359);

    /* Gone when the timer has run out. */
    combo_message_timer = 0;
    clear_to_color(back_buffer, 0);
    draw_combo_message(back_buffer);
    EXPECT_EQ(getpixel(back_buffer, 320, 340), 0);
}

TEST_F(PlayfieldTest, CyclingIsAskedForOnlyByTheElementsInCyclingColours)
{
    // The banner is in colour 224; at y 480 it is below the screen and nothing asks for cycling.
    add_bitmap(OBJ_HURRY_BANNER, 400, 80, 224);
    draw_playfield(back_buffer);
    EXPECT_EQ(palette_cycle_wanted, 0);

    hurry_banner_y = 301;
    draw_playfield(back_buffer);
    // At y 301 the banner covers (320, 310) and asks for cycling.
    EXPECT_NE(palette_cycle_wanted, 0);
    EXPECT_EQ(getpixel(back_buffer, 320, 310), 224);

    config.eye_candy = 2;
    draw_playfield(back_buffer);
    // With eye candy 2 the banner, though drawn, no longer asks for cycling.
    EXPECT_EQ(palette_cycle_wanted, 0);

    hurry_banner_y = 480;
    player.combo_timer = 30;
    draw_playfield(back_buffer);
    // A running combo still asks for it under eye candy 2.
    EXPECT_NE(palette_cycle_wanted, 0);
}

TEST_F(PlayfieldTest, ComboBarGrowsUpwardFromTheBottomOfTheMeter)
{
    // Row y of the bar has colour 100 + y. With a timer of 30 only the bar's bottom 30 rows
    // appear, colours 170 to 199, drawn at y 189 to 218, and the pixel above them stays clear.
    BITMAP *bar = add_bitmap(OBJ_COMBO_BAR, 16, 100, 0);
    for (int y = 0; y < 100; y++)
        hline(bar, 0, y, 15, 100 + y);
    player.combo_timer = 30;
    clear_to_color(back_buffer, 0);
    draw_combo_meter(back_buffer);
    EXPECT_EQ(getpixel(back_buffer, 31, 218), 199);
    EXPECT_EQ(getpixel(back_buffer, 46, 189), 170);
    EXPECT_EQ(getpixel(back_buffer, 31, 188), 0);
}

TEST_F(PlayfieldTest, FloorsSitAtTheirRowsAndScrollWithTheTower)
{
    // End caps 21 pixels wide sit around a middle tile 16 wide, each in its own colour.
    add_bitmap(OBJ_FLOOR_TILES, 21, 20, 101);
    add_bitmap(OBJ_FLOOR_TILES + 1, 16, 20, 102);
    add_bitmap(OBJ_FLOOR_TILES + 2, 21, 20, 103);
    floor_table.rows[2] = FLOOR{0, 10, 14, 11, 0, 0};
    floor_table.rows[3] = FLOOR{-1, 0, 0, 16, 0, 0};
    floor_table.scrolled = 35; /* fine offset 3 */
    draw_playfield(back_buffer);
    // A scrolled value of 35 leaves a fine offset of 35 mod 16 = 3, which is added to the 458 - 32
    // the test expects for row 2.
    int top = 3 + 458 - 32;
    // The left cap starts at x 155, the middle tiles at 176 and the right cap at 224; just above
    // the tiles the background's 77 remains.
    EXPECT_EQ(getpixel(back_buffer, 155, top), 101);
    EXPECT_EQ(getpixel(back_buffer, 176, top), 102);
    EXPECT_EQ(getpixel(back_buffer, 224, top), 103);
    EXPECT_EQ(getpixel(back_buffer, 176, top - 1), 77);
    EXPECT_EQ(getpixel(back_buffer, 176, top - 16), 77);
}

/* A spinning jump at the top of the screen turns a frame that is partly
 * above and left of the buffer: it is drawn clipped and turned. */
TEST_F(PlayfieldTest, SpinningFramePartlyOffTheTopLeftIsTurnedAndClipped)
{
    // Frame 12 is a plain 28 × 51 block of colour 150, so any pixel in that colour shows where the
    // turned frame landed.
    active_character.frames[12] = create_bitmap(28, 51);
    clear_to_color(active_character.frames[12], 150);
    player.x = 5.0; /* the frame's corner is at (-9, -31) */
    player.y = 20.0;
    player.dx = 1.0;
    player.dy = -5.0;
    player.jump_state = 1;
    player.spinning = -1;
    // At angle 0 the block covers x -9 to 18, so (25, 2) stays background. A quarter turn either
    // way swings the block over (25, 2) and off (5, 15), and a half turn still covers (18, 19).
    const struct { fixed angle; int x, y, colour; } cases[] = {
        {itofix(0), 0, 0, 150},   {itofix(0), 18, 19, 150}, {itofix(0), 25, 2, 77},
        {itofix(64), 25, 2, 150}, {itofix(64), 5, 15, 77},  {itofix(128), 18, 19, 150},
        {-itofix(64), 25, 2, 150},
    };
    for (const auto &c : cases) {
        player.spin_angle = c.angle;
        clear_to_color(back_buffer, 77); /* the background leaves the wall columns alone */
        draw_playfield(back_buffer);
        EXPECT_EQ(getpixel(back_buffer, c.x, c.y), c.colour)
            << "angle " << fixtoi(c.angle) << " at " << c.x << "," << c.y;
    }
    destroy_bitmap(active_character.frames[12]);
    active_character.frames[12] = nullptr;
}

/* Grown with "Lots", a wide praise message starts left of the screen. */
TEST_F(PlayfieldTest, PraiseWiderThanTheScreenIsDrawnAcrossIt)
{
    combo_message_bitmap = add_bitmap(OBJ_PRAISE, 600, 40, 230);
    combo_message_timer = 40;
    // At scale 2 the 600-pixel bitmap is 1200 wide, so, centred, it starts left of x 0 and must
    // still reach both edges.
    combo_message_scale = itofix(2);
    config.eye_candy = 0;
    clear_to_color(back_buffer, 0);
    draw_combo_message(back_buffer);
    EXPECT_EQ(getpixel(back_buffer, 0, 200), 230);
    EXPECT_EQ(getpixel(back_buffer, 639, 200), 230);
}
