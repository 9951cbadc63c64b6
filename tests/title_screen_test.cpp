/* The title screen's parts that run without a display: the scrolling
 * high-score band, the version line and the options step. */
#include <gtest/gtest.h>
#include <string.h>
#include "draw/title.h"

/* Three tables that tell apart on screen, and a bitmap to draw into. */
class TitleTables : public ::testing::Test {
protected:
    // Three tables with distinct initials and numbers, so each one's rows differ on screen; old
    // keeps the program-wide pointers for TearDown to restore.
    HISCORE_TABLE tables[3];
    HISCORE_TABLE *old[3];

    void SetUp() override
    {
        old[0] = best_scores;
        old[1] = best_floors;
        old[2] = best_combos;
        reset_hiscore_table(&tables[0], "SCO", 50000, 10000);
        reset_hiscore_table(&tables[1], "FLO", 3000, 500);
        reset_hiscore_table(&tables[2], "COM", 900, 100);
        best_scores = &tables[0];
        best_floors = &tables[1];
        best_combos = &tables[2];
    }
    void TearDown() override
    {
        best_scores = old[0];
        best_floors = old[1];
        best_combos = old[2];
    }

    static BITMAP *band(int t)
    {
        // The bitmap is cleared to colour 7, so any pixel that is not 7 was drawn by
        // draw_title_tables. The caller destroys the bitmap.
        BITMAP *b = create_bitmap(640, 480);
        clear_to_color(b, 7);
        draw_title_tables(b, font, t);
        return b;
    }

    /* Whether row y of `a` equals row y - shift of `b` inside the band. */
    static bool same_band(BITMAP *a, BITMAP *b, int shift)
    {
        // Only rows 280 to 460 are compared, and starting at 280 + shift keeps y - shift inside
        // b's band: with shift 1, row 281 of a meets row 280 of b. Callers with a negative shift
        // swap the bitmaps instead.
        for (int y = 280 + shift; y <= 460; y++)
            for (int x = 0; x < 640; x++)
                if (getpixel(a, x, y) != getpixel(b, x, y - shift))
                    return false;
        return true;
    }
};

TEST_F(TitleTables, RepeatEvery960FramesAndJoinWithoutASeam)
{
    struct CASE {
        int t_a, t_b, shift;
    } cases[] = {
        {0, 960, 0},
        {1, 961, 0},
        {333, 1293, 0},
        {0, 0 + 960 * 7, 0},
        /* Half a pixel a frame: frame 958 is the band of frame 0 one
         * pixel further down, where the repeated last row is all that
         * shows at the top. */
        {958, 0, 1},
        {2, 0, -1},
    };
    for (const CASE &c : cases) {
        BITMAP *a = band(c.t_a), *b = band(c.t_b);
        // At half a pixel a frame, frame 2 lies one pixel above frame 0 and frame 958, two frames
        // short of the 960 period, one pixel below. A negative shift therefore compares the
        // bitmaps the other way round.
        if (c.shift >= 0)
            EXPECT_TRUE(same_band(a, b, c.shift)) << c.t_a << " against " << c.t_b;
        else
            EXPECT_TRUE(same_band(b, a, -c.shift)) << c.t_b << " against " << c.t_a;
        destroy_bitmap(a);
        destroy_bitmap(b);
    }
}

TEST_F(TitleTables, MoveUpAndStayInsideTheirWindow)
{
    // Two frames apart is one pixel of movement, so these bands must differ.
    BITMAP *a = band(100), *b = band(102);
    EXPECT_FALSE(same_band(a, b, 0)) << "the band stood still";
    for (BITMAP *bmp : {a, b}) {
        for (int y = 0; y < 480; y++) {
            for (int x = 0; x < 640; x++) {
                // Outside x from 400 and rows 280 to 460, every pixel must keep the clear colour
                // 7.
                if (x < 400 || y < 280 || y > 460) {
                    ASSERT_EQ(getpixel(bmp, x, y), 7) << "drawn outside the band at " << x << "," << y;
                }
            }
        }
    }
    // The clip rectangle must be back to the whole 640 by 480 bitmap, so any clipping used to
    // confine the band is undone.
    EXPECT_EQ(a->cl, 0);
    EXPECT_EQ(a->ct, 0);
    EXPECT_EQ(a->cr, 640);
    EXPECT_EQ(a->cb, 480);
    destroy_bitmap(a);
    destroy_bitmap(b);
}

/* Initials fill their four bytes in a damaged table: only those four are
 * shown, not the bytes that follow them. */
TEST(HiscoreLine, ShowsAtMostFourInitialsAndRightAlignsTheNumbers)
{
    HISCORE entry;
    // Every byte starts as 'W', so name has no terminator after "ABCD"; reading past four bytes
    // would draw W's and break the pixel match.
    memset(&entry, 'W', sizeof entry);
    memcpy(entry.name, "ABCD", 4);
    entry.floor = 7;
    entry.combo = 12;
    entry.score = 345;
    BITMAP *b = create_bitmap(400, 20);
    clear_to_color(b, 0);
    draw_hiscore_line(&entry, b, font, 10, 5);

    BITMAP *expected = create_bitmap(400, 20);
    clear_to_color(expected, 0);
    textout_ex(expected, font, "ABCD", 10, 5, -1, -1);
    // The expected image is built from plain text calls whose right edges are x 110, 160 and 240;
    // draw_hiscore_line must match it pixel for pixel.
    textout_right_ex(expected, font, "7", 110, 5, -1, -1);
    textout_right_ex(expected, font, "12", 160, 5, -1, -1);
    textout_right_ex(expected, font, "345", 240, 5, -1, -1);
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 400; x++)
            ASSERT_EQ(getpixel(b, x, y), getpixel(expected, x, y)) << x << "," << y;
    destroy_bitmap(b);
    destroy_bitmap(expected);
}

TEST(VersionLine, NamesTheSoundFileAndFunMode)
{
    struct CASE {
        const char *sound;
        int fun;
        const char *line;
    } cases[] = {
        {"sfx12_44.dat", 0, "v1.2.1b [sfx12_44.dat]"},
        {"sfx12_11.dat", 0, "v1.2.1b [sfx12_11.dat]"},
        {"no sound", 0, "v1.2.1b [no sound]"},
        {"sfx12_22.dat", -1, "v1.2.1b [sfx12_22.dat] FUN MODE"},
        {"no sound", 1, "v1.2.1b [no sound] FUN MODE"},
    };
    // sound_file_name and fun_mode are program-wide, so they are saved here and restored after the
    // cases. The cases show that any non-zero fun_mode, -1 included, adds "FUN MODE".
    char old_sound[sizeof sound_file_name];
    memcpy(old_sound, sound_file_name, sizeof old_sound);
    int old_fun = fun_mode;
    for (const CASE &c : cases) {
        snprintf(sound_file_name, sizeof sound_file_name, "%s", c.sound);
        fun_mode = c.fun;
        char line[64];
        format_version_line(line, sizeof line);
        EXPECT_STREQ(line, c.line);
    }
    memcpy(sound_file_name, old_sound, sizeof old_sound);
    fun_mode = old_fun;
}

TEST(MenuMusic, StartsFromSilenceStopsAtZeroOtherwiseOnlyFollowsTheVolume)
{
    struct CASE {
        int before, after, change;
    } cases[] = {
        {0, 25, MUSIC_START},  {0, 250, MUSIC_START}, {150, 0, MUSIC_STOP},
        {25, 0, MUSIC_STOP},   {150, 175, MUSIC_KEEP}, {175, 150, MUSIC_KEEP},
        {150, 150, MUSIC_KEEP}, {0, 0, MUSIC_KEEP},
    };
    for (const CASE &c : cases)
        EXPECT_EQ(menu_music_change(c.before, c.after), c.change) << c.before << " -> " << c.after;
}

/* The options' program-wide state saved and set to known values; three
 * characters of which the middle one could not be loaded. */
class TitleOptions : public ::testing::Test {
protected:
    // The program-wide values as they stood before each test, put back in TearDown.
    CONFIG old_config;
    MENU_STATE old_state;
    MENU_CHARACTER_VALUE old_range;
    CHARACTER *old_characters;
    int old_count, old_current;
    SAMPLE *old_music;
    CHARACTER list[3];
    BITMAP *previews[3];

    void SetUp() override
    {
        old_config = config;
        old_state = main_menu_state;
        old_range = character_range;
        old_characters = characters;
        old_count = character_count;
        old_current = current_character;
        old_music = snd_bg_meny;
        snd_bg_meny = NULL; /* no sound: the music steps are skipped */

        memset(list, 0, sizeof list);
        const char *names[3] = {"bramko", "broken", "frida"};
        for (int i = 0; i < 3; i++) {
            previews[i] = create_bitmap(8, 8);
            // Entry 1 has no preview and is marked unusable. Each character's palette differs in
            // r, g and b, so a copied palette shows whose it is; filler is set but never compared.
            list[i].preview = i == 1 ? NULL : previews[i];
            list[i].usable = i != 1;
            snprintf(list[i].name, sizeof list[i].name, "%s", names[i]);
            for (int k = 0; k < PAL_SIZE; k++) {
                list[i].palette[k].r = (unsigned char)((k + 10 * i) & 63);
                list[i].palette[k].g = (unsigned char)(i * 20);
                list[i].palette[k].b = (unsigned char)(63 - i);
                list[i].palette[k].filler = 99;
            }
        }
        characters = list;
        character_count = 3;
        current_character = 0;
        memset(&character_range, 0, sizeof character_range);
        character_range.range = {0, 2};
        snprintf(config.character, sizeof config.character, "bramko");
    }
    void TearDown() override
    {
        for (BITMAP *b : previews)
            destroy_bitmap(b);
        config = old_config;
        main_menu_state = old_state;
        character_range = old_range;
        characters = old_characters;
        character_count = old_count;
        current_character = old_current;
        snd_bg_meny = old_music;
    }

    // Compares only r, g and b of all PAL_SIZE entries; filler is ignored.
    bool holder_has_palette_of(int i)
    {
        for (int k = 0; k < PAL_SIZE; k++) {
            const RGB &a = character_range.palette[k], &b = list[i].palette[k];
            if (a.r != b.r || a.g != b.g || a.b != b.b)
                return false;
        }
        return true;
    }
};

TEST_F(TitleOptions, CopyTheHoldersIntoTheSettings)
{
    sound_volume_slider.value = 75;
    music_volume_slider.value = 200;
    eye_candy_choice.index = 2;
    config.max_start_floor = 6;
    // The start floor range's value 4 becomes config.start_floor, and its maximum is taken from
    // config.max_start_floor, 6.
    start_floor_range = {4, 2};
    apply_title_options();
    EXPECT_EQ(config.sound_volume, 75);
    EXPECT_EQ(config.music_volume, 200);
    EXPECT_EQ(config.eye_candy, 2);
    EXPECT_EQ(start_floor_range.max, 6) << "the unlocked floors reach the menu";
    EXPECT_EQ(config.start_floor, 4);
    EXPECT_EQ(main_menu_state.floor_image, 22) << "left cap of start floor 4's style";
}

TEST_F(TitleOptions, ChoosingAUsableCharacterTakesItsPreviewPaletteAndName)
{
    // Choosing entry 2 copies frida's preview pointer, palette and name. Going back to 0 rewrites
    // the holder with bramko's palette.
    character_range.range.value = 2;
    apply_title_options();
    EXPECT_EQ(current_character, 2);
    EXPECT_STREQ(config.character, "frida");
    EXPECT_EQ(character_range.preview, previews[2]);
    EXPECT_TRUE(holder_has_palette_of(2));

    character_range.range.value = 0;
    apply_title_options();
    EXPECT_EQ(current_character, 0);
    EXPECT_STREQ(config.character, "bramko");
    EXPECT_TRUE(holder_has_palette_of(0));
}

TEST_F(TitleOptions, AnEntryThatCannotBeUsedChangesNothing)
{
    character_range.range.value = 2;
    apply_title_options();
    // 1 is the unusable entry, 3 is past the count of three and -1 is below zero; each is ignored
    // and the earlier choice of entry 2 stays in full.
    for (int value : {1, 3, -1}) {
        character_range.range.value = value;
        apply_title_options();
        EXPECT_EQ(current_character, 2) << value;
        EXPECT_STREQ(config.character, "frida") << value;
        EXPECT_EQ(character_range.preview, previews[2]) << value;
        EXPECT_TRUE(holder_has_palette_of(2)) << value;
    }
}

TEST_F(TitleOptions, ALongFolderNameIsCutToTheSetting)
{
    // The name fills its whole array with 'n'. The copy must stop one short of config.character's
    // size, and config.check, given a known value, must come out unchanged.
    memset(list[2].name, 'n', sizeof list[2].name - 1);
    list[2].name[sizeof list[2].name - 1] = '\0';
    config.check = 0x5A5A5A5A;
    int32_t check = config.check;
    character_range.range.value = 2;
    apply_title_options();
    EXPECT_EQ(strlen(config.character), sizeof config.character - 1);
    EXPECT_EQ(config.check, check) << "the name ran into the next field";
}
