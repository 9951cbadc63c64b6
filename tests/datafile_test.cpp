/* data/data.dat as the build makes it, and the loader that must turn away
 * datafiles the game could not use. */
#include <gtest/gtest.h>
#include <stdio.h>
#include <string>
#include <vector>
#include "frostwell.h"
#include "scratch_dir.h"
#include "screen_fixture.h"

static const std::string built_data = FROSTWELL_GAME_DIR "/data/data.dat";

static DATAFILE *load_built(const char *password)
{
    packfile_password(password);
    DATAFILE *d = load_datafile(built_data.c_str());
    packfile_password(NULL);
    return d;
}

static int count_objects(const DATAFILE *d)
{
    int n = 0;
    while (d[n].type != DAT_END)
        n++;
    return n;
}

TEST(BuiltDatafile, HoldsEveryObjectAtItsIndexWithItsKind)
{
    DATAFILE *d = load_built(FROSTWELL_DATA_PASSWORD);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(count_objects(d), OBJ_OBJECT_COUNT);
    for (int i = 0; i < OBJ_OBJECT_COUNT; i++) {
        int expected = i == OBJ_PALETTE ? DAT_PALETTE
                       : (i >= OBJ_FONT_LARGE && i <= OBJ_FONT_SMALL) ? DAT_FONT
                                                                      : DAT_BITMAP;
        EXPECT_EQ(d[i].type, expected) << "object " << i;
    }
    EXPECT_TRUE(game_data_usable(d));
    unload_datafile(d);
}

TEST(BuiltDatafile, DoesNotLoadWithoutThePassword)
{
    DATAFILE *d = load_built(NULL);
    EXPECT_EQ(d, nullptr);
    if (d)
        unload_datafile(d);
    d = load_built("wrong");
    EXPECT_EQ(d, nullptr);
    if (d)
        unload_datafile(d);
}

/* Sizes the drawing code relies on. */
TEST(BuiltDatafile, PicturesHaveTheSizesTheScreensAssume)
{
    DATAFILE *d = load_built(FROSTWELL_DATA_PASSWORD);
    ASSERT_NE(d, nullptr);
    struct { int index, w, h; } exact[] = {
        {OBJ_COMBO_BAR, 16, 100},
        {OBJ_TITLE_BACKGROUND, 640, 480},
        {OBJ_INSTRUCTIONS, 640, 480},
    };
    for (auto e : exact) {
        BITMAP *b = (BITMAP *)d[e.index].dat;
        EXPECT_EQ(b->w, e.w) << "object " << e.index;
        EXPECT_EQ(b->h, e.h) << "object " << e.index;
    }
    for (int s = 0; s < 10; s++)
        EXPECT_EQ(((BITMAP *)d[OBJ_FLOOR_TILES + 3 * s + 1].dat)->w, 16) << "middle tile " << s;
    /* The clock hand turns about its centre, which must be the face's. */
    BITMAP *face = (BITMAP *)d[OBJ_CLOCK_FACE].dat, *hand = (BITMAP *)d[OBJ_CLOCK_HAND].dat;
    EXPECT_EQ(4 + face->w / 2, 32 + hand->w / 2);
    EXPECT_EQ(10 + face->h / 2, 28 + hand->h / 2);
    unload_datafile(d);
}

/* A letter cut off at the logo's edge: no ink in its outer columns, and
 * centred where the title screen puts it (x 430) it stays on the screen. */
TEST(BuiltDatafile, LogoIsWholeAndFitsTheTitleScreen)
{
    DATAFILE *d = load_built(FROSTWELL_DATA_PASSWORD);
    ASSERT_NE(d, nullptr);
    BITMAP *logo = (BITMAP *)d[OBJ_LOGO].dat;
    for (int x : {0, logo->w - 1})
        for (int y = 0; y < logo->h; y++)
            ASSERT_EQ(getpixel(logo, x, y), 0) << "ink at column " << x << ", row " << y;
    EXPECT_LE(430 + logo->w / 2, 640);
    EXPECT_GE(430 - logo->w / 2, 0);
    unload_datafile(d);
}

/* The rarer the praise, the bigger its word: no caption is shorter than
 * the one below it, the top one is the tallest, and all fit the screen. */
TEST(BuiltDatafile, PraiseCaptionsGrowWithTheirLevel)
{
    DATAFILE *d = load_built(FROSTWELL_DATA_PASSWORD);
    ASSERT_NE(d, nullptr);
    for (int level = 0; level < 10; level++) {
        BITMAP *b = (BITMAP *)d[OBJ_PRAISE + level].dat;
        EXPECT_LE(b->w, 640) << "level " << level;
        if (level > 0) {
            EXPECT_GE(b->h, ((BITMAP *)d[OBJ_PRAISE + level - 1].dat)->h) << "level " << level;
        }
    }
    EXPECT_GT(((BITMAP *)d[OBJ_PRAISE + 9].dat)->h, ((BITMAP *)d[OBJ_PRAISE + 8].dat)->h);
    unload_datafile(d);
}

/* Columns without a pixel at the left and right of a character as the
 * font draws it alone. */
static void blank_margins(FONT *f, char c, int *left, int *right)
{
    char text[2] = {c, 0};
    BITMAP *b = create_bitmap(text_length(f, text), text_height(f));
    clear_bitmap(b);
    textout_ex(b, f, text, 0, 0, -1, -1);
    int first = b->w, last = -1;
    for (int x = 0; x < b->w; x++)
        for (int y = 0; y < b->h; y++)
            if (getpixel(b, x, y) != 0) {
                first = MIN(first, x);
                last = x;
            }
    *left = first;
    *right = b->w - 1 - last;
    destroy_bitmap(b);
}

/* Every pair of letters of the medium font sits the same distance apart
 * (a wider gap after "S" once split "HIGHSCORES" in two): all characters
 * have the same blank margins. */
TEST(BuiltDatafile, MediumFontSpacesEveryPairOfCharactersAlike)
{
    DATAFILE *d = load_built(FROSTWELL_DATA_PASSWORD);
    ASSERT_NE(d, nullptr);
    FONT *f = (FONT *)d[OBJ_FONT_MEDIUM].dat;
    int left_h, right_h;
    blank_margins(f, 'H', &left_h, &right_h);
    for (const char *c = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!.:&()#"; *c; c++) {
        int left, right;
        blank_margins(f, *c, &left, &right);
        EXPECT_EQ(left, left_h) << "left of " << *c;
        EXPECT_EQ(right, right_h) << "right of " << *c;
    }
    unload_datafile(d);
}

/* Each hundred floors brings a tower style that must look new: no two
 * styles' middle tiles share the colour of more than a third of the
 * pixels either of them paints (snow on top is shared, a reused ramp
 * under a new pattern is not enough). */
TEST(BuiltDatafile, TowerStylesDoNotLookAlike)
{
    DATAFILE *d = load_built(FROSTWELL_DATA_PASSWORD);
    ASSERT_NE(d, nullptr);
    const RGB *pal = (const RGB *)d[OBJ_PALETTE].dat;
    for (int a = 0; a < 10; a++) {
        for (int b = a + 1; b < 10; b++) {
            BITMAP *p = (BITMAP *)d[OBJ_FLOOR_TILES + 3 * a + 1].dat;
            BITMAP *q = (BITMAP *)d[OBJ_FLOOR_TILES + 3 * b + 1].dat;
            int painted = 0, alike = 0;
            for (int y = 0; y < MIN(p->h, q->h); y++)
                for (int x = 0; x < MIN(p->w, q->w); x++) {
                    int i = getpixel(p, x, y), j = getpixel(q, x, y);
                    painted += i != 0 || j != 0;
                    if (i == 0 || j == 0)
                        continue;
                    int dr = pal[i].r - pal[j].r, dg = pal[i].g - pal[j].g, db = pal[i].b - pal[j].b;
                    alike += dr * dr + dg * dg + db * db < 8 * 8;
                }
            EXPECT_LT(alike * 3, painted) << "styles " << a << " and " << b;
        }
    }
    unload_datafile(d);
}

/* Built-in pictures keep out of the characters' colours (32..95) and the
 * frame separator (255), so a character's palette cannot spoil them; the
 * pictures that flow when the palette cycles are drawn in 224..239. */
TEST(BuiltDatafile, PicturesKeepToTheirPaletteRanges)
{
    DATAFILE *d = load_built(FROSTWELL_DATA_PASSWORD);
    ASSERT_NE(d, nullptr);
    for (int i = 0; i < OBJ_OBJECT_COUNT; i++) {
        if (d[i].type != DAT_BITMAP)
            continue;
        BITMAP *b = (BITMAP *)d[i].dat;
        int bad = 0, cycling = 0;
        for (int y = 0; y < b->h; y++)
            for (int x = 0; x < b->w; x++) {
                int p = _getpixel(b, x, y);
                bad += (p >= 32 && p <= 95) || p == 255;
                cycling += p >= 224 && p <= 239;
            }
        EXPECT_EQ(bad, 0) << "object " << i;
        bool flows = i == OBJ_COMBO_BAR || i == OBJ_HURRY_BANNER || i == OBJ_GAMEOVER_PANEL ||
                     i == OBJ_INSTRUCTIONS || (i >= OBJ_PRAISE && i < OBJ_PRAISE + 10);
        if (flows) {
            EXPECT_GT(cycling, 0) << "object " << i;
        }
        if (i == OBJ_COMBO_BAR) {
            EXPECT_EQ(cycling, b->w * b->h);
        }
    }
    unload_datafile(d);
}

/* Every glyph the game prints: ASCII, and the delete mark 0xA4. */
TEST(BuiltDatafile, FontsHoldAsciiAndTheDeleteMark)
{
    DATAFILE *d = load_built(FROSTWELL_DATA_PASSWORD);
    ASSERT_NE(d, nullptr);
    for (int i = OBJ_FONT_LARGE; i <= OBJ_FONT_SMALL; i++) {
        FONT *f = (FONT *)d[i].dat;
        ASSERT_EQ(get_font_ranges(f), 2) << "font " << i;
        EXPECT_EQ(get_font_range_begin(f, 0), 32) << "font " << i;
        EXPECT_EQ(get_font_range_end(f, 0), 126) << "font " << i;
        EXPECT_EQ(get_font_range_begin(f, 1), 0xA4) << "font " << i;
        EXPECT_EQ(get_font_range_end(f, 1), 0xA4) << "font " << i;
    }
    /* The large font is the menu font: five entries from y 280 end above
     * the scroller's strip at 448. */
    int h = text_height((FONT *)d[OBJ_FONT_LARGE].dat);
    EXPECT_LT(280 + 4 * (h - 12) + h, 448);
    EXPECT_GE(270 / text_height((FONT *)d[OBJ_FONT_SMALL].dat), 15);
    unload_datafile(d);
}

/* A DATAFILE table with the given kinds, ending in DAT_END. */
static std::vector<DATAFILE> table_of(int count, int swap_index, int swap_kind)
{
    static int dummy;
    std::vector<DATAFILE> t(count + 1);
    for (int i = 0; i < count; i++) {
        t[i].type = i == OBJ_PALETTE ? DAT_PALETTE
                    : (i >= OBJ_FONT_LARGE && i <= OBJ_FONT_SMALL) ? DAT_FONT
                                                                   : DAT_BITMAP;
        if (i == swap_index)
            t[i].type = swap_kind;
        t[i].dat = &dummy;
    }
    t[count].type = DAT_END;
    t[count].dat = NULL;
    return t;
}

TEST(GameDataUsable, NeedsAllObjectsOfTheRightKinds)
{
    struct { int count, swap_index, swap_kind; bool usable; } cases[] = {
        {86, -1, 0, true},
        {90, -1, 0, true},                      /* extra objects are harmless */
        {85, -1, 0, false},                     /* one short */
        {0, -1, 0, false},
        {86, OBJ_PALETTE, DAT_BITMAP, false},
        {86, OBJ_FONT_MEDIUM, DAT_BITMAP, false},
        {86, OBJ_REPLAY_MARKER, DAT_FONT, false},
        {86, OBJ_BRICK, DAT_SAMPLE, false},
    };
    for (auto c : cases) {
        std::vector<DATAFILE> t = table_of(c.count, c.swap_index, c.swap_kind);
        EXPECT_EQ(game_data_usable(t.data()) != 0, c.usable)
            << c.count << " objects, kind " << c.swap_kind << " at " << c.swap_index;
    }
}

class LoadGameData : public ScratchDir {
protected:
    void SetUp() override
    {
        ScratchDir::SetUp();
        ASSERT_EQ(mkdir("data", 0755), 0);
        game_data = NULL;
        loading_steps = data_objects_loaded = 0;
    }
    void TearDown() override
    {
        if (game_data)
            unload_datafile(game_data);
        game_data = NULL;
        ScratchDir::TearDown();
    }
    /* The first `bytes` bytes of the built datafile (all when negative). */
    void copy_built(long bytes)
    {
        std::vector<char> content;
        FILE *in = fopen(built_data.c_str(), "rb");
        ASSERT_NE(in, nullptr);
        int c;
        while ((c = fgetc(in)) != EOF && (bytes < 0 || (long)content.size() < bytes))
            content.push_back((char)c);
        fclose(in);
        write_data(content);
    }
    void write_data(const std::vector<char> &content)
    {
        FILE *out = fopen("data/data.dat", "wb");
        ASSERT_NE(out, nullptr);
        if (!content.empty()) /* an empty vector's data() may be null */
            fwrite(content.data(), 1, content.size(), out);
        fclose(out);
    }
};

TEST_F(LoadGameData, LoadsTheBuiltFileAndCountsItsObjectsOnTheBar)
{
    copy_built(-1);
    ASSERT_EQ(load_game_data(), 0);
    ASSERT_NE(game_data, nullptr);
    EXPECT_EQ(data_objects_loaded, OBJ_OBJECT_COUNT);
    EXPECT_EQ(loading_steps, (OBJ_OBJECT_COUNT + 15) / 16);
    /* The settings file and replays are read without the password. */
    PACKFILE *f = pack_fopen("plain.txt", F_WRITE);
    ASSERT_NE(f, nullptr);
    pack_fputs("plain\n", f);
    pack_fclose(f);
    FILE *raw = fopen("plain.txt", "rb");
    char text[16] = {0};
    ASSERT_NE(fgets(text, sizeof text, raw), nullptr);
    fclose(raw);
    EXPECT_STREQ(text, "plain\n");
}

TEST_F(LoadGameData, FailsCleanlyOnMissingOrDamagedFiles)
{
    EXPECT_EQ(load_game_data(), -1) << "missing";
    EXPECT_EQ(game_data, nullptr);

    write_data(std::vector<char>(5000, 'x'));
    EXPECT_EQ(load_game_data(), -1) << "garbage";
    EXPECT_EQ(game_data, nullptr);

    write_data(std::vector<char>());
    EXPECT_EQ(load_game_data(), -1) << "empty";
    EXPECT_EQ(game_data, nullptr);

    FILE *in = fopen(built_data.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    fseek(in, 0, SEEK_END);
    long size = ftell(in);
    fclose(in);
    for (long bytes : {8L, size / 3, size - 100}) {
        copy_built(bytes);
        EXPECT_EQ(load_game_data(), -1) << "cut to " << bytes << " bytes";
        EXPECT_EQ(game_data, nullptr);
    }
}

TEST_F(LoadGameData, ColourTablesComeFromThePaletteWithColourZeroBlack)
{
    copy_built(-1);
    ASSERT_EQ(load_game_data(), 0);
    RGB *palette = (RGB *)game_data[OBJ_PALETTE].dat;
    palette[0].r = 20;
    loading_steps = 0;
    create_color_tables();
    /* One step for its log line, then one per 16 positions the table
     * builders report: the RGB table reports all 256, the light table
     * as many as the library's method needs. */
    EXPECT_GE(loading_steps, 1 + 16);
    EXPECT_EQ(palette[0].r, 0);
    EXPECT_EQ(rgb_map, &rgb_table);
    EXPECT_EQ(makecol8(255, 255, 255), 15);
    /* Light level 0 is black, 255 leaves a colour as it is. */
    RGB dark = palette[light_table.data[0][15]];
    EXPECT_EQ(dark.r + dark.g + dark.b, 0);
    EXPECT_EQ(light_table.data[255][105], 105);
}

/* The loading screen drawn on a memory bitmap standing in for the
 * screen: the bar grows by two pixels on each side per step and the line
 * under it is the latest log line. */
class LoadingScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        stand_in.set_up(99);
        loading_steps = 0;
    }
    void TearDown() override
    {
        stand_in.tear_down();
    }
    int bar_width(void)
    {
        int w = 0;
        for (int x = 0; x < 640; x++)
            w += getpixel(screen, x, 244) == 8;
        return w;
    }
    int colour_in_band(int colour, int y1, int y2)
    {
        int n = 0;
        for (int y = y1; y <= y2; y++)
            for (int x = 0; x < 640; x++)
                n += getpixel(screen, x, y) == colour;
        return n;
    }
    StandInScreen stand_in;
};

TEST_F(LoadingScreen, BannerThenABarOfFourNPlusOnePixelsAndTheLatestLogLine)
{
    show_loading_banner();
    EXPECT_GT(colour_in_band(16, 200, 207), 0) << "title line";
    EXPECT_GT(colour_in_band(8, 220, 227), 0) << "please wait";
    EXPECT_EQ(colour_in_band(99, 0, 479), 0) << "screen cleared";
    snprintf(last_log_line, sizeof last_log_line, "%s", "Loading data");
    for (int n = 0; n < 5; n++) {
        EXPECT_EQ(loading_step(), n + 1);
        EXPECT_EQ(bar_width(), 4 * n + 1) << "after step " << n + 1;
        EXPECT_EQ(getpixel(screen, 320, 244), 8);
    }
    int long_line = colour_in_band(8, 260, 270);
    EXPECT_GT(long_line, 0);
    /* A shorter line replaces the longer one completely. */
    snprintf(last_log_line, sizeof last_log_line, "%s", "ok");
    loading_step();
    int short_line = colour_in_band(8, 260, 270);
    EXPECT_GT(short_line, 0);
    EXPECT_LT(short_line, long_line);
    EXPECT_EQ(bar_width(), 4 * 5 + 1);
}
