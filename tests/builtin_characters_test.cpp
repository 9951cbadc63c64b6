/* The two built-in characters as the build makes them, loaded through the
 * game's own loaders: "bramko" from a sheet with loose sounds, "frida"
 * from a character datafile. */
#include <stdlib.h>
#include <string>
#include "character/character_files.h"
#include "frostwell.h"
#include "sample_level.h"
#include "scratch_dir.h"

class BuiltinCharacters : public ScratchDir {
protected:
    void SetUp() override
    {
        ScratchDir::SetUp();
        std::string link = std::string("ln -s '") + FROSTWELL_GAME_DIR + "/characters' characters";
        ASSERT_EQ(system(link.c_str()), 0);
        character = {};
    }
    void TearDown() override
    {
        release_character(&character);
        ScratchDir::TearDown();
    }
    void load(const char *folder, int from_datafile)
    {
        reset_character(&character, folder, from_datafile);
        ASSERT_EQ(load_character_frames(&character), 1);
        ASSERT_EQ(load_character_sounds(&character), 1);
    }
    LOADED_CHARACTER character;
};

/* Frames drawn at (x - 14, y - 51) are 28 x 51; the teetering ones, drawn
 * at (x - 11, y - 50), are wider and one row lower.  Every frame but the
 * rotated one stands on its bottom row, and only the character colours,
 * black, the outline and white appear. */
static void expect_frames_fit_the_game(const LOADED_CHARACTER *c)
{
    for (int k = 0; k < CHARACTER_FRAMES; k++) {
        SCOPED_TRACE("frame " + std::to_string(k));
        BITMAP *f = c->frames[k];
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(bitmap_color_depth(f), 8);
        EXPECT_EQ(f->w, k >= 13 ? 37 : 28);
        EXPECT_EQ(f->h, k >= 13 ? 50 : 51);
        int feet = 0, stray = 0;
        for (int y = 0; y < f->h; y++) {
            for (int x = 0; x < f->w; x++) {
                int colour = getpixel(f, x, y);
                if (y == f->h - 1 && colour != 0)
                    feet++;
                if (colour > 1 && colour != 15 && (colour < 32 || colour > 95))
                    stray++;
            }
        }
        if (k != 12) {
            EXPECT_GT(feet, 0);
        }
        EXPECT_EQ(stray, 0);
    }
}

TEST_F(BuiltinCharacters, BothHavePreviewsInTheMasterPalette)
{
    BITMAP *previews[2];
    const char *folders[2] = {"bramko", "frida"};
    for (int i = 0; i < 2; i++) {
        int from_datafile = -1;
        PALETTE palette;
        previews[i] = load_character_preview(folders[i], &from_datafile, palette);
        ASSERT_NE(previews[i], nullptr) << folders[i];
        EXPECT_EQ(from_datafile, i) << folders[i];
        /* Both are drawn in the master palette. */
        EXPECT_EQ(palette[0].r + palette[0].g + palette[0].b, 0);
        EXPECT_EQ(palette[255].r, 63);
        EXPECT_EQ(palette[255].b, 63);
        destroy_bitmap(previews[i]);
    }
}

TEST_F(BuiltinCharacters, BramkoLoadsFromHisSheetWithSevenSounds)
{
    load("bramko", 0);
    expect_frames_fit_the_game(&character);
    SAMPLE *sounds[] = {character.snd_jumplo, character.snd_jumpmed, character.snd_jumphi,
                        character.snd_death, character.snd_edge, character.snd_greeting,
                        character.snd_pause};
    for (SAMPLE *s : sounds)
        EXPECT_NE(s, nullptr);
    /* He climbs to the game's own music. */
    EXPECT_EQ(character.snd_bgmusic, nullptr);
}

TEST_F(BuiltinCharacters, FridaLoadsFromHerDatafileWithVoiceAndMusic)
{
    load("frida", 1);
    expect_frames_fit_the_game(&character);
    SAMPLE *sounds[] = {character.snd_jumplo, character.snd_jumpmed, character.snd_jumphi,
                        character.snd_death, character.snd_edge, character.snd_greeting,
                        character.snd_pause, character.snd_bgmusic};
    for (SAMPLE *s : sounds)
        EXPECT_NE(s, nullptr);
    /* Her music is a piece to climb to for an hour, not a jingle, and
     * as loud as the game's own. */
    EXPECT_GE(character.snd_bgmusic->len, 45UL * character.snd_bgmusic->freq);
    EXPECT_NEAR(sample_rms_db(character.snd_bgmusic), -20.0, 1.5);
}

TEST_F(BuiltinCharacters, ACutShortCharacterDatafileIsSkippedNotACrash)
{
    std::string frida = std::string(FROSTWELL_GAME_DIR) + "/characters/frida/";
    std::string copy = "rm characters && mkdir -p characters/frida && cp '" + frida +
                       "frida.txt' characters/frida/ && head -c 20000 '" + frida +
                       "frida.dat' > characters/frida/frida.dat";
    ASSERT_EQ(system(copy.c_str()), 0);
    int from_datafile = -1;
    PALETTE palette;
    EXPECT_EQ(load_character_preview("frida", &from_datafile, palette), nullptr);
    reset_character(&character, "frida", 1);
    EXPECT_EQ(load_character_frames(&character), 0);
    for (BITMAP *frame : character.frames)
        EXPECT_EQ(frame, nullptr);
}
