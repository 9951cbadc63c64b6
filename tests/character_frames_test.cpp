/* Cutting frames out of hand-made sheets. */
#include "character/character_files.h"
#include "tests/character_fixture.h"

static void destroy_frames(BITMAP **frames, int count)
{
    for (int k = 0; k < count; k++)
        destroy_bitmap(frames[k]);
}

TEST(CharacterFrames, FifteenFramesOfDifferentSizesAndHeights)
{
    std::vector<FRAME_BOX> boxes;
    int x = 2;
    for (int k = 0; k < CHARACTER_FRAMES; k++) {
        boxes.push_back({x, (k * 5) % 17, 3 + k % 4, 6 + k % 5});
        x += 3 + k % 4 + 1 + k % 2;
    }
    BITMAP *sheet = make_sheet(x + 3, 30, boxes);
    BITMAP *frames[CHARACTER_FRAMES];
    ASSERT_EQ(cut_frames(sheet, frames, CHARACTER_FRAMES), CHARACTER_FRAMES);
    for (int k = 0; k < CHARACTER_FRAMES; k++) {
        EXPECT_EQ(frames[k]->w, boxes[k].w) << k;
        EXPECT_EQ(frames[k]->h, boxes[k].h) << k;
        EXPECT_EQ(frame_colour(frames[k]), 32 + k) << k;
        EXPECT_EQ(getpixel(frames[k], frames[k]->w - 1, frames[k]->h - 1), 32 + k) << k;
    }
    destroy_frames(frames, CHARACTER_FRAMES);
    destroy_bitmap(sheet);
}

/* Column after column: a frame further left is found first even when it
 * stands lower; frames may touch the sheet's edges. */
TEST(CharacterFrames, ScanGoesColumnByColumnAndReachesTheEdges)
{
    BITMAP *sheet = make_sheet(12, 10, {{0, 6, 3, 4}, {4, 0, 2, 2}, {8, 3, 4, 7}});
    BITMAP *frames[3];
    ASSERT_EQ(cut_frames(sheet, frames, 3), 3);
    EXPECT_EQ(frame_colour(frames[0]), 32);
    EXPECT_EQ(frames[0]->h, 4);
    EXPECT_EQ(frame_colour(frames[1]), 33);
    EXPECT_EQ(frame_colour(frames[2]), 34);
    EXPECT_EQ(frames[2]->w, 4);
    EXPECT_EQ(frames[2]->h, 7);
    destroy_frames(frames, 3);
    destroy_bitmap(sheet);
}

/* A separator pixel in a frame's top row ends that frame's width there,
 * and the next scan starts right of it, inside the same rectangle. */
TEST(CharacterFrames, SeparatorInTopRowCutsTheFrameShort)
{
    BITMAP *sheet = make_sheet(12, 10, {{1, 2, 6, 5}});
    putpixel(sheet, 4, 2, FRAME_SEPARATOR);
    BITMAP *frames[2];
    ASSERT_EQ(cut_frames(sheet, frames, 2), 2);
    EXPECT_EQ(frames[0]->w, 3);
    EXPECT_EQ(frames[0]->h, 5);
    /* Column 4 is separator down to y 2, so the second frame starts at
     * (4, 3): 3 wide (to the rectangle's right end), 4 high. */
    EXPECT_EQ(frame_colour(frames[1]), 32);
    EXPECT_EQ(frames[1]->w, 3);
    EXPECT_EQ(frames[1]->h, 4);
    destroy_frames(frames, 2);
    destroy_bitmap(sheet);
}

TEST(CharacterFrames, TooFewFramesReportsHowManyWereCut)
{
    std::vector<FRAME_BOX> boxes;
    for (int k = 0; k < 14; k++)
        boxes.push_back({1 + 5 * k, 1, 4, 8});
    BITMAP *sheet = make_sheet(1 + 5 * 14, 10, boxes);
    BITMAP *frames[CHARACTER_FRAMES] = {};
    EXPECT_EQ(cut_frames(sheet, frames, CHARACTER_FRAMES), 14);
    EXPECT_EQ(frames[14], nullptr);
    destroy_frames(frames, 14);
    destroy_bitmap(sheet);

    BITMAP *blank = make_sheet(8, 8, {});
    int x = 0, y = 0;
    EXPECT_EQ(cut_next_frame(blank, &x, &y), nullptr);
    EXPECT_EQ(x, 8);
    destroy_bitmap(blank);
}
