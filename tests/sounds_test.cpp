/* The built-in sounds: the sound datafiles and loose WAV files the build
 * makes, the start-up's choice between them, and the sample slots. */
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "frostwell.h"
#include "sample_level.h"
#include "scratch_dir.h"

/* Index order of the sound datafiles: alphabetical by sound name. */
static const char *const SOUND_NAMES[SFX_OBJECT_COUNT] = {
    "aight", "amazing", "bg_beat", "bg_meny", "cheer", "extreme", "fantastic", "gameover",
    "good", "great", "hurryup", "menu_change", "menu_choose", "ring", "splat", "splendid",
    "step", "super", "sweet", "tryagain", "unbelievable", "wow"};

// Pairs each sound datafile with the rate its every sample must carry; 44100 comes first, which
// the loop-length test relies on.
struct SOUND_FILE {
    const char *name;
    int rate;
};
static const SOUND_FILE SOUND_FILES[] = {
    {"sfx12_44.dat", 44100}, {"sfx12_22.dat", 22050}, {"sfx12_11.dat", 11025}};

static std::string game_path(const std::string &relative)
{
    return std::string(FROSTWELL_GAME_DIR) + "/" + relative;
}

// Walks to the DAT_END terminator without counting it, so an empty datafile gives 0.
static int object_count(const DATAFILE *d)
{
    int n = 0;
    while (d[n].type != DAT_END)
        n++;
    return n;
}

/* What dat names an object grabbed from "menu_change.wav". */
static std::string object_name(const char *sound)
{
    // "menu_change" becomes "MENU_CHANGE_WAV"; each character goes through unsigned char so
    // toupper gets a valid argument, and underscores pass unchanged.
    std::string name;
    for (const char *c = sound; *c; c++)
        name += (char)toupper((unsigned char)*c);
    return name + "_WAV";
}

TEST(SoundDatafiles, HoldTheTwentyTwoSamplesInIndexOrderAtTheirRate)
{
    // Set once for all three loads and cleared at the end, so later tests that expect a locked
    // file find no password left set.
    packfile_password(FROSTWELL_DATA_PASSWORD);
    for (const SOUND_FILE &f : SOUND_FILES) {
        SCOPED_TRACE(f.name);
        DATAFILE *d = load_datafile(game_path(std::string("data/") + f.name).c_str());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(object_count(d), SFX_OBJECT_COUNT);
        // Also stops at DAT_END, so a datafile with too few objects fails only the count check
        // above and is not read past its end.
        for (int i = 0; i < SFX_OBJECT_COUNT && d[i].type != DAT_END; i++) {
            SCOPED_TRACE(SOUND_NAMES[i]);
            // A failure ends the whole test before the cast below can read a non-sample object as
            // a SAMPLE.
            ASSERT_EQ(d[i].type, DAT_SAMPLE);
            EXPECT_EQ(get_datafile_property(&d[i], DAT_NAME), object_name(SOUND_NAMES[i]));
            const SAMPLE *s = (const SAMPLE *)d[i].dat;
            EXPECT_EQ(s->freq, f.rate);
            EXPECT_GT(s->len, 0UL);
        }
        unload_datafile(d);
    }
    packfile_password(NULL);
}

TEST(SoundDatafiles, DoNotOpenWithoutThePassword)
{
    // Cleared explicitly so the outcome does not depend on an earlier test having left a password
    // set.
    packfile_password(NULL);
    for (const SOUND_FILE &f : SOUND_FILES)
        EXPECT_EQ(load_datafile(game_path(std::string("data/") + f.name).c_str()), nullptr) << f.name;
}

TEST(SoundDatafiles, MusicLoopsLastTheSameAtEveryRate)
{
    /* A loop that lost or gained samples in resampling would drift
     * against itself and click at the seam. */
    packfile_password(FROSTWELL_DATA_PASSWORD);
    // Filled while reading the 44.1 kHz file, which SOUND_FILES lists first, so the 22 and 11 kHz
    // files compare against a length already set.
    unsigned long length_44[2] = {0, 0};
    for (const SOUND_FILE &f : SOUND_FILES) {
        DATAFILE *d = load_datafile(game_path(std::string("data/") + f.name).c_str());
        ASSERT_NE(d, nullptr) << f.name;
        const int loops[2] = {SFX_BG_BEAT, SFX_BG_MENY};
        for (int k = 0; k < 2; k++) {
            unsigned long len = ((const SAMPLE *)d[loops[k]].dat)->len;
            if (f.rate == 44100)
                length_44[k] = len;
            // Scales each length by the exact integer ratio 1, 2 or 4. For example, a 22050 Hz
            // loop of 1,000,000 samples times 2 must equal the 44100 Hz loop's 2,000,000; at 44100
            // the length is compared with itself.
            EXPECT_EQ(len * (44100 / f.rate), length_44[k]) << f.name << " " << SOUND_NAMES[loops[k]];
        }
        unload_datafile(d);
    }
    packfile_password(NULL);
}

TEST(SoundDatafiles, EverySoundIsAudibleAndNeverClipped)
{
    packfile_password(FROSTWELL_DATA_PASSWORD);
    for (const SOUND_FILE &f : SOUND_FILES) {
        DATAFILE *d = load_datafile(game_path(std::string("data/") + f.name).c_str());
        ASSERT_NE(d, nullptr) << f.name;
        for (int i = 0; i < SFX_OBJECT_COUNT; i++) {
            const SAMPLE *s = (const SAMPLE *)d[i].dat;
            // The depth is asserted first so sample_value's results lie on a signed 16-bit scale,
            // up to 32767.
            ASSERT_EQ(s->bits, 16) << f.name << " " << SOUND_NAMES[i];
            // peak is the largest absolute value over the whole sample, so negative swings count
            // as much as positive ones.
            int peak = 0;
            for (unsigned long k = 0; k < s->len; k++)
                peak = std::max(peak, abs(sample_value(s, k)));
            /* Between about -24 dB and -0.1 dB of full scale. */
            EXPECT_GT(peak, 2000) << f.name << " " << SOUND_NAMES[i];
            EXPECT_LT(peak, 32400) << f.name << " " << SOUND_NAMES[i];
        }
        unload_datafile(d);
    }
    packfile_password(NULL);
}

TEST(SoundDatafiles, MusicLoopsAreLongPiecesThatLeaveRoomForTheVoices)
{
    /* Heard for an hour, a short loop wears thin; louder than about
     * -20 dB RMS it drowns the announcer, much softer it is lost. */
    packfile_password(FROSTWELL_DATA_PASSWORD);
    for (const SOUND_FILE &f : SOUND_FILES) {
        DATAFILE *d = load_datafile(game_path(std::string("data/") + f.name).c_str());
        ASSERT_NE(d, nullptr) << f.name;
        for (int loop : {SFX_BG_BEAT, SFX_BG_MENY}) {
            SCOPED_TRACE(std::string(f.name) + " " + SOUND_NAMES[loop]);
            const SAMPLE *s = (const SAMPLE *)d[loop].dat;
            // Forty-five seconds at the file's own rate: 1,984,500 samples at 44100 Hz, 496,125 at
            // 11025 Hz.
            EXPECT_GE(s->len, 45UL * f.rate);
            // Passes anything from -21.5 to -18.5 dB.
            EXPECT_NEAR(sample_rms_db(s), -20.0, 1.5);
        }
        unload_datafile(d);
    }
    packfile_password(NULL);
}

TEST(SoundDatafiles, MusicLoopsJoinWithoutAJump)
{
    /* A loop whose end does not lead into its start clicks once a loop;
     * the step across the seam must be no bigger than steps inside. */
    packfile_password(FROSTWELL_DATA_PASSWORD);
    for (const SOUND_FILE &f : SOUND_FILES) {
        DATAFILE *d = load_datafile(game_path(std::string("data/") + f.name).c_str());
        ASSERT_NE(d, nullptr) << f.name;
        for (int loop : {SFX_BG_BEAT, SFX_BG_MENY}) {
            const SAMPLE *s = (const SAMPLE *)d[loop].dat;
            // largest_step is the biggest difference between neighbouring samples; the seam
            // compares the last sample with the first. With an inner step of 300, a seam of 300
            // passes and 301 fails.
            int largest_step = 0;
            for (unsigned long k = 1; k < s->len; k++)
                largest_step = std::max(largest_step, abs(sample_value(s, k) - sample_value(s, k - 1)));
            int seam = abs(sample_value(s, 0) - sample_value(s, s->len - 1));
            EXPECT_LE(seam, largest_step) << f.name << " " << SOUND_NAMES[loop];
        }
        unload_datafile(d);
    }
    packfile_password(NULL);
}

TEST(LooseSounds, EveryFileLoadsAsAWav)
{
    for (const char *name : SOUND_NAMES) {
        SAMPLE *s = load_wav(game_path(std::string("sfx/") + name + ".wav").c_str());
        ASSERT_NE(s, nullptr) << name;
        // Every loose WAV is 22050 Hz whatever the datafile rates; the loose-sample slot test
        // checks snd_good's rate against this too.
        EXPECT_EQ(s->freq, 22050) << name;
        destroy_sample(s);
    }
}

/* Start-up's sound stages run in a scratch game folder that holds only
 * the files a case puts there. */
class SoundLoading : public ScratchDir {
protected:
    void SetUp() override
    {
        ScratchDir::SetUp();
        // Every case starts with empty data and sfx folders. create_log starts the log that
        // log_lines() later reads.
        ASSERT_EQ(system("mkdir -p data sfx"), 0);
        create_log();
    }
    void TearDown() override
    {
        // Slots and sound_data are program-wide, so they are released here; sound_data is then
        // nulled so the next case does not see a freed pointer.
        free_loose_samples();
        if (sound_data)
            unload_datafile(sound_data);
        sound_data = NULL;
        ScratchDir::TearDown();
    }
    void copy_in(const std::string &relative)
    {
        // Copies from the real game folder to the same relative path in the scratch folder,
        // single-quoting both paths for the shell.
        std::string command = "cp '" + game_path(relative) + "' '" + relative + "'";
        ASSERT_EQ(system(command.c_str()), 0) << command;
    }
};

TEST_F(SoundLoading, TakesTheFirstDatafileThatLoadsFrom44To22To11)
{
    struct CASE {
        std::vector<const char *> present;
        const char *chosen;
        std::vector<std::string> log;
    };
    // Each case lists the datafiles present, the name expected in sound_file_name, and the exact
    // log. Removing files from the top down shows the fallback order 44, 22, 11, then "no sound".
    const CASE cases[] = {
        {{"sfx12_44.dat", "sfx12_22.dat", "sfx12_11.dat"}, "sfx12_44.dat",
         {" loading 44 khz sounds", " sfx12_44.dat loaded"}},
        {{"sfx12_22.dat", "sfx12_11.dat"}, "sfx12_22.dat",
         {" loading 44 khz sounds", " could not load data/sfx12_44.dat", " loading 22 khz sounds",
          " sfx12_22.dat loaded"}},
        {{"sfx12_11.dat"}, "sfx12_11.dat",
         {" loading 44 khz sounds", " could not load data/sfx12_44.dat", " loading 22 khz sounds",
          " could not load data/sfx12_22.dat", " loading 11 khz sounds", " sfx12_11.dat loaded"}},
        {{}, "no sound",
         {" loading 44 khz sounds", " could not load data/sfx12_44.dat", " loading 22 khz sounds",
          " could not load data/sfx12_22.dat", " loading 11 khz sounds",
          " could not load data/sfx12_11.dat", " no sounds loaded"}},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.chosen);
        // Cleared between cases so a file copied for an earlier case cannot satisfy the loader.
        ASSERT_EQ(system("rm -f data/*"), 0);
        for (const char *name : c.present)
            copy_in(std::string("data/") + name);
        // The log and the step counter restart for each case, so the expected lines and the count
        // of SFX_OBJECT_COUNT steps refer to this load alone.
        create_log();
        loading_steps = 0;
        load_sound_datafile();
        EXPECT_STREQ(sound_file_name, c.chosen);
        EXPECT_EQ(log_lines(), c.log);
        EXPECT_EQ(last_log_line, c.log.back());
        if (c.present.empty()) {
            EXPECT_EQ(sound_data, nullptr);
        } else {
            ASSERT_NE(sound_data, nullptr);
            EXPECT_EQ(object_count(sound_data), SFX_OBJECT_COUNT);
            /* One loading step per object loaded. */
            EXPECT_EQ(loading_steps, SFX_OBJECT_COUNT);
            unload_datafile(sound_data);
            sound_data = NULL;
        }
    }
}

TEST_F(SoundLoading, PassesOverDamagedAndIncompleteDatafiles)
{
    /* A truncated 44 kHz file and a 22 kHz file of two samples only: the
     * loader must go on to the 11 kHz file rather than crash later on
     * a slot that points nowhere. */
    copy_in("data/sfx12_44.dat");
    // Cut to 5000 bytes, the file still exists and opens but cannot load whole.
    ASSERT_EQ(truncate("data/sfx12_44.dat", 5000), 0);
    copy_in("sfx/good.wav");
    copy_in("sfx/wow.wav");
    // Packs only good.wav and wow.wav with the real password, so this 22 kHz file loads but holds
    // 2 objects; the expected log shows that still counts as "could not load".
    std::string pack = std::string("cd sfx && dat -007 '") + FROSTWELL_DATA_PASSWORD +
                       "' -c2 -s1 ../data/sfx12_22.dat -a -t SAMP good.wav wow.wav >/dev/null";
    ASSERT_EQ(system(pack.c_str()), 0);
    copy_in("data/sfx12_11.dat");

    load_sound_datafile();
    EXPECT_STREQ(sound_file_name, "sfx12_11.dat");
    const std::vector<std::string> expected = {
        " loading 44 khz sounds", " could not load data/sfx12_44.dat", " loading 22 khz sounds",
        " could not load data/sfx12_22.dat", " loading 11 khz sounds", " sfx12_11.dat loaded"};
    EXPECT_EQ(log_lines(), expected);
}

struct NAMED_SLOT {
    SAMPLE **slot;
    const char *name;
};
// Each of the 22 names in SOUND_NAMES appears once, in a different order, so slots are matched to
// objects by name, not by index.
static const NAMED_SLOT NAMED_SLOTS[] = {
    {&snd_good, "good"}, {&snd_sweet, "sweet"}, {&snd_great, "great"}, {&snd_super, "super"},
    {&snd_wow, "wow"}, {&snd_amazing, "amazing"}, {&snd_extreme, "extreme"},
    {&snd_fantastic, "fantastic"}, {&snd_splendid, "splendid"},
    {&snd_unbelievable, "unbelievable"}, {&snd_bg_beat, "bg_beat"}, {&snd_bg_meny, "bg_meny"},
    {&snd_hurryup, "hurryup"}, {&snd_gameover, "gameover"}, {&snd_tryagain, "tryagain"},
    {&snd_aight, "aight"}, {&snd_ring, "ring"}, {&snd_splat, "splat"},
    {&snd_menu_change, "menu_change"}, {&snd_menu_choose, "menu_choose"}, {&snd_cheer, "cheer"},
    {&snd_step, "step"}};

TEST_F(SoundLoading, SlotsPointAtTheDatafileObjectOfTheirName)
{
    copy_in("data/sfx12_11.dat");
    load_sound_datafile();
    ASSERT_NE(sound_data, nullptr);
    // Restarted after loading so that only fill_sample_slots's single line is compared.
    create_log();
    fill_sample_slots();
    EXPECT_EQ(log_lines(), std::vector<std::string>{"Getting sounds from data file"});
    for (const NAMED_SLOT &s : NAMED_SLOTS) {
        SCOPED_TRACE(s.name);
        const DATAFILE *object = NULL;
        // Finds the object by pointer identity; the DAT_NAME check then shows the slot took the
        // object of its own name, not merely some object from the file.
        for (int i = 0; sound_data[i].type != DAT_END; i++) {
            if (sound_data[i].dat == *s.slot)
                object = &sound_data[i];
        }
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(get_datafile_property(object, DAT_NAME), object_name(s.name));
    }
}

TEST_F(SoundLoading, WithoutADatafileEachWavFillsItsSlotAndAMissingOneStaysSilent)
{
    for (const char *name : SOUND_NAMES) {
        if (strcmp(name, "ring") != 0 && strcmp(name, "cheer") != 0)
            copy_in(std::string("sfx/") + name + ".wav");
    }
    // A non-null marker in the two missing slots makes the test show that fill_sample_slots writes
    // NULL there, rather than that the slots were never touched.
    snd_ring = snd_cheer = (SAMPLE *)1; /* stale values must not survive */
    // With data/ empty no datafile loads, and the log line below shows fill_sample_slots then
    // takes the loose WAVs.
    load_sound_datafile();
    create_log();
    testing::internal::CaptureStderr();
    fill_sample_slots();
    // Missing files are reported on stderr in the order the slots are filled, ring before cheer.
    std::string complaints = testing::internal::GetCapturedStderr();

    EXPECT_EQ(log_lines(), std::vector<std::string>{"Loading custom sounds"});
    EXPECT_EQ(complaints, "load_sounds(): file not found: sfx/ring.wav\n"
                          "load_sounds(): file not found: sfx/cheer.wav\n");
    for (const NAMED_SLOT &s : NAMED_SLOTS) {
        bool missing = strcmp(s.name, "ring") == 0 || strcmp(s.name, "cheer") == 0;
        EXPECT_EQ(*s.slot == NULL, missing) << s.name;
    }
    EXPECT_EQ(snd_good->freq, 22050);

    // Every slot, the loaded ones included, must be back to null afterwards.
    free_loose_samples();
    for (const NAMED_SLOT &s : NAMED_SLOTS)
        EXPECT_EQ(*s.slot, nullptr) << s.name;
}
