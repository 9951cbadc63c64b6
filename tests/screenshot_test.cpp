/* Screenshot names: gaps first, 999 never, and the picture readable. */
#include <gtest/gtest.h>
#include <stdio.h>
#include "draw/effects.h"
#include "scratch_dir.h"

namespace {

// Runs each test in a scratch directory and zeroes screenshot_counter, so every name search starts
// at frostwell000.pcx.
class ScreenshotTest : public ScratchDir {
protected:
    void SetUp() override
    {
        ScratchDir::SetUp();
        screenshot_counter = 0;
    }
    // Only the file's existence matters, since that marks the name as taken.
    static void touch(const char *name)
    {
        FILE *f = fopen(name, "wb");
        ASSERT_TRUE(f);
        fclose(f);
    }
};

}  // namespace

TEST_F(ScreenshotTest, SkipsTakenNamesAndFillsGapsFirst)
{
    // With 000 to 004 and 007 taken, a search from 0 should give 005, then 006, and then jump over
    // 007 to 008.
    for (const char *n : {"frostwell000.pcx", "frostwell001.pcx", "frostwell002.pcx",
                          "frostwell003.pcx", "frostwell004.pcx", "frostwell007.pcx"})
        touch(n);
    char name[32];
    ASSERT_EQ(next_screenshot_name(name, sizeof name), 0);
    EXPECT_STREQ(name, "frostwell005.pcx");
    touch(name);
    ASSERT_EQ(next_screenshot_name(name, sizeof name), 0);
    EXPECT_STREQ(name, "frostwell006.pcx");
    touch(name);
    ASSERT_EQ(next_screenshot_name(name, sizeof name), 0);
    EXPECT_STREQ(name, "frostwell008.pcx");
}

TEST_F(ScreenshotTest, NeverWrites999AndGivesUpForTheRestOfTheRun)
{
    BITMAP *b = create_bitmap(64, 48);
    clear_to_color(b, 7);
    // From 998, the first shot writes frostwell998.pcx. The second would reach 999, which must
    // never be written, and later name requests keep returning -1.
    screenshot_counter = 998;
    take_screenshot(b);
    take_screenshot(b);
    EXPECT_TRUE(exists("frostwell998.pcx"));
    EXPECT_FALSE(exists("frostwell999.pcx"));
    char name[32];
    EXPECT_EQ(next_screenshot_name(name, sizeof name), -1);
    destroy_bitmap(b);
}

TEST_F(ScreenshotTest, SavesTheWholeBitmapWithTheCurrentPalette)
{
    BITMAP *b = create_bitmap(640, 480);
    clear_to_color(b, 3);
    putpixel(b, 639, 479, 200);
    RGB saved;
    get_color(200, &saved);
    RGB marked = {63, 10, 40, 0};
    // Entry 200 gets a marked colour so the saved palette can be told apart, and it is put back at
    // the end for later tests.
    set_color(200, &marked);
    take_screenshot(b);
    PALETTE pal;
    BITMAP *back = load_pcx("frostwell000.pcx", pal);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->w, 640);
    EXPECT_EQ(back->h, 480);
    EXPECT_EQ(getpixel(back, 0, 0), 3);
    EXPECT_EQ(getpixel(back, 639, 479), 200);
    EXPECT_EQ(pal[200].r, 63);
    EXPECT_EQ(pal[200].g, 10);
    EXPECT_EQ(pal[200].b, 40);
    set_color(200, &saved);
    destroy_bitmap(back);
    destroy_bitmap(b);
}
