/* The preview, frame and sound loaders on sheet and datafile characters,
 * and what they do with broken ones. */
#include <string>
#include "character/character_files.h"
#include "tests/character_fixture.h"

// Every alert that the loaders write to last_log_line starts with this prefix, and the tests
// compare the whole line against it.
static const std::string ALERT = "CUSTOM CHARACTER: ";

// The fixture palette's colour 0 is (5, 1, 63), so a zero sum here shows that the loader made
// colour 0 black instead of copying it. Colours 1 to 255 must come through unchanged, and the
// ASSERTs return from this helper at the first channel that differs.
static void expect_fixture_palette(const RGB *palette)
{
    PALETTE expected;
    fixture_palette(expected);
    EXPECT_EQ(palette[0].r + palette[0].g + palette[0].b, 0) << "colour 0 is black";
    for (int i = 1; i < 256; i++) {
        ASSERT_EQ(palette[i].r, expected[i].r) << i;
        ASSERT_EQ(palette[i].g, expected[i].g) << i;
        ASSERT_EQ(palette[i].b, expected[i].b) << i;
    }
}

// Gives -1 for a null sample, so that no sample loaded can't be mistaken for a sample of length 0.
static int sample_length(SAMPLE *s)
{
    return s ? (int)s->len : -1;
}

// The definition lists sounds before and after the [frames] line, names [jumplo] twice and names a
// sample file that is never written, so one definition covers line order, later lines winning and
// missing files.
TEST_F(CharacterTree, SheetCharacterLoadsPreviewFramesAndSounds)
{
    make_character("bob", "[greeting] hello.wav\n[jumplo] low1.wav\n[frames] sheet.pcx\n"
                          "[jumplo] low2.wav\n[death] missing.wav\n");
    save_standard_sheet("characters/bob/sheet.pcx", CHARACTER_FRAMES);
    save_wav("characters/bob/hello.wav", 10);
    save_wav("characters/bob/low1.wav", 11);
    save_wav("characters/bob/low2.wav", 12);

    // Starts at -1 so the test can see that the loader really wrote 0 for a sheet character.
    int from_datafile = -1;
    PALETTE palette;
    BITMAP *preview = load_character_preview("bob", &from_datafile, palette);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(from_datafile, 0);
    // Frame 0 of the standard sheet is 4 wide and colour 32, so the preview is the sheet's first
    // frame.
    EXPECT_EQ(preview->w, 4);
    EXPECT_EQ(frame_colour(preview), 32);
    expect_fixture_palette(palette);
    destroy_bitmap(preview);

    LOADED_CHARACTER *c = &active_character;
    // The loaders are called in this order: reset_character names the folder and the form, then
    // frames, then sounds, all on the global active_character that the fixture's TearDown frees.
    ASSERT_EQ(reset_character(c, "bob", 0), 1);
    ASSERT_EQ(load_character_frames(c), 1);
    for (int k = 0; k < CHARACTER_FRAMES; k++) {
        ASSERT_NE(c->frames[k], nullptr) << k;
        EXPECT_EQ(c->frames[k]->w, 4 + k);
        EXPECT_EQ(frame_colour(c->frames[k]), 32 + k);
    }
    expect_fixture_palette(c->palette);
    ASSERT_EQ(load_character_sounds(c), 1);
    EXPECT_EQ(sample_length(c->snd_greeting), 10);
    EXPECT_EQ(sample_length(c->snd_jumplo), 12) << "the later [jumplo] line wins";
    EXPECT_EQ(c->snd_death, nullptr) << "a missing sample file stays silent";
    EXPECT_EQ(c->snd_bgmusic, nullptr);
    EXPECT_EQ(c->snd_jumphi, nullptr);
    EXPECT_EQ(c->datafile, nullptr);
}

TEST_F(CharacterTree, SheetWinsOverDatafileWhateverTheOrder)
{
    // The [datafile] line comes first, yet the sheet is used; the datafile's frame 0 would be 3
    // wide, the sheet's 4.
    make_character("both", "[datafile] both.dat\n[frames] sheet.pcx\n");
    save_standard_sheet("characters/both/sheet.pcx", CHARACTER_FRAMES);
    make_character_datafile("both", "both.dat", CHARACTER_FRAMES, 0);
    int from_datafile = -1;
    PALETTE palette;
    BITMAP *preview = load_character_preview("both", &from_datafile, palette);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(from_datafile, 0);
    EXPECT_EQ(preview->w, 4) << "the sheet's first frame, not the datafile's";
    destroy_bitmap(preview);
}

/* Sound 16 + j needs at least 18 + j objects: with 24 objects every sound
 * but the music loads, with 25 the music too. */
TEST_F(CharacterTree, DatafileCharacterSoundsFollowTheObjectCount)
{
    // Objects are the palette at 0, frames at 1 to 15 and sample j at 16 + j. That gives 24
    // objects with 8 samples, where sample 7, the music, sits at 23 but needs 25, so it is
    // dropped; with 9 samples there are 25 objects and it loads.
    struct {
        const char *folder;
        int sounds;
        int has_music;
    } cases[] = {{"dat24", 8, 0}, {"dat25", 9, 1}};
    for (const auto &t : cases) {
        // The [jumplo] line names a file that doesn't exist, yet jumplo below is the datafile's
        // sample 0, 100 long.
        make_character(t.folder, std::string("[datafile] ") + t.folder + ".dat\n[jumplo] x.wav\n");
        make_character_datafile(t.folder, std::string(t.folder) + ".dat", CHARACTER_FRAMES, t.sounds);

        int from_datafile = -1;
        PALETTE palette;
        BITMAP *preview = load_character_preview(t.folder, &from_datafile, palette);
        ASSERT_NE(preview, nullptr) << t.folder;
        EXPECT_EQ(from_datafile, 1);
        EXPECT_EQ(preview->w, 3);
        EXPECT_EQ(frame_colour(preview), 32);
        expect_fixture_palette(palette);
        destroy_bitmap(preview);

        LOADED_CHARACTER *c = &active_character;
        reset_character(c, t.folder, 1);
        ASSERT_EQ(load_character_frames(c), 1) << t.folder;
        ASSERT_NE(c->datafile, nullptr);
        for (int k = 0; k < CHARACTER_FRAMES; k++)
            EXPECT_EQ(c->frames[k], (BITMAP *)c->datafile[1 + k].dat) << k;
        ASSERT_EQ(load_character_sounds(c), 1);
        /* Sound j of the fixture is 100 + j samples long. */
        EXPECT_EQ(sample_length(c->snd_jumplo), 100);
        EXPECT_EQ(sample_length(c->snd_jumpmed), 101);
        EXPECT_EQ(sample_length(c->snd_jumphi), 102);
        EXPECT_EQ(sample_length(c->snd_greeting), 103);
        EXPECT_EQ(sample_length(c->snd_pause), 104);
        EXPECT_EQ(sample_length(c->snd_death), 105);
        EXPECT_EQ(sample_length(c->snd_edge), 106);
        EXPECT_EQ(sample_length(c->snd_bgmusic), t.has_music ? 107 : -1) << t.folder;
    }
}

TEST_F(CharacterTree, FourteenFramesAlertAndKeepWhatWasCut)
{
    // Only 14 frames on the sheet: loading fails with the count in the alert, but the 14 frames
    // that were cut stay in place and slot 14 stays null.
    make_character("short", "[frames] sheet.pcx\n");
    save_standard_sheet("characters/short/sheet.pcx", 14);
    LOADED_CHARACTER *c = &active_character;
    reset_character(c, "short", 0);
    EXPECT_EQ(load_character_frames(c), 0);
    EXPECT_EQ(std::string(last_log_line), ALERT + "not enough frames in characters/short/sheet.pcx "
                                                  "or unaligned frames (ERR: 14)");
    for (int k = 0; k < 14; k++)
        EXPECT_NE(c->frames[k], nullptr) << k;
    EXPECT_EQ(c->frames[14], nullptr);
}

/* Files that cannot serve as a character: the preview is refused with the
 * alert naming the file, and nothing crashes. */
TEST_F(CharacterTree, BrokenFilesAreRefusedWithAnAlert)
{
    // Each folder fails in its own way: no sheet file, no datafile, a 24-bit sheet, a datafile
    // with 11 objects, one with a sample at object 7 where frame 6 should be, and one whose object
    // 0 is a bitmap rather than a palette.
    make_character("nosheet", "[frames] none.pcx\n");
    make_character("nodat", "[datafile] none.dat\n");

    make_character("deep", "[frames] deep.pcx\n");
    BITMAP *deep = create_bitmap_ex(24, 20, 10);
    clear_to_color(deep, makecol_depth(24, 255, 0, 255));
    save_pcx("characters/deep/deep.pcx", deep, NULL);
    destroy_bitmap(deep);

    make_character("few", "[datafile] few.dat\n");
    make_character_datafile("few", "few.dat", 10, 0);

    make_character("kinds", "[datafile] kinds.dat\n");
    std::vector<std::string> items = {"PAL characters/kinds/f0.pcx"};
    // The one-frame sheet serves as both the palette source and every bitmap.
    save_standard_sheet("characters/kinds/f0.pcx", 1);
    save_wav("characters/kinds/s.wav", 5);
    for (int k = 0; k < CHARACTER_FRAMES; k++)
        items.push_back(k == 6 ? "SAMP characters/kinds/s.wav" : "BMP characters/kinds/f0.pcx");
    make_datafile("characters/kinds/kinds.dat", items);

    make_character("nopal", "[datafile] nopal.dat\n");
    std::vector<std::string> no_palette;
    for (int k = 0; k < 16; k++)
        no_palette.push_back("BMP characters/kinds/f0.pcx");
    make_datafile("characters/nopal/nopal.dat", no_palette);

    struct {
        const char *folder, *alert;
    } cases[] = {
        {"nosheet", "failed loading: characters/nosheet/none.pcx"},
        {"nodat", "failed loading: characters/nodat/none.dat"},
        {"deep", "not an 8-bit image: characters/deep/deep.pcx"},
        {"few", "not a character datafile: characters/few/few.dat"},
        {"kinds", "not a character datafile: characters/kinds/kinds.dat"},
        {"nopal", "not a character datafile: characters/nopal/nopal.dat"},
    };
    for (const auto &t : cases) {
        // Cleared for each case, so every alert is checked on its own.
        last_log_line[0] = '\0';
        int from_datafile = -1;
        PALETTE palette;
        EXPECT_EQ(load_character_preview(t.folder, &from_datafile, palette), nullptr) << t.folder;
        EXPECT_EQ(std::string(last_log_line), ALERT + t.alert + " character will be skipped");

        LOADED_CHARACTER *c = &active_character;
        // Uses the form that the preview reported, so frame loading takes the same failing path
        // and must leave no datafile and no frame behind.
        reset_character(c, t.folder, from_datafile);
        EXPECT_EQ(load_character_frames(c), 0) << t.folder;
        EXPECT_EQ(c->datafile, nullptr);
        EXPECT_EQ(c->frames[0], nullptr);
    }
}

TEST_F(CharacterTree, DefinitionWithoutFramesGivesNothingSilently)
{
    // No [frames] or [datafile] line here, and "absent" has no folder at all: both give nothing
    // and write no alert.
    make_character("empty", "; nothing but a comment\n[greeting] hi.wav\n");
    int from_datafile = -1;
    PALETTE palette;
    EXPECT_EQ(load_character_preview("empty", &from_datafile, palette), nullptr);
    EXPECT_EQ(load_character_preview("absent", &from_datafile, palette), nullptr);
    EXPECT_STREQ(last_log_line, "");

    LOADED_CHARACTER *c = &active_character;
    reset_character(c, "empty", 0);
    EXPECT_EQ(load_character_frames(c), 0);
    reset_character(c, "empty", 1);
    EXPECT_EQ(load_character_frames(c), 0);
    EXPECT_EQ(load_character_sounds(c), 0) << "datafile form without its datafile";
    reset_character(c, "absent", 0);
    EXPECT_EQ(load_character_sounds(c), 0);
    EXPECT_STREQ(last_log_line, "");
}
