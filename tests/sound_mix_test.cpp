/* The mix the content build makes: every built sound at its role's
 * loudness, the calls over the music, and every voice heard when it is
 * played.  Read from the packed datafiles and the built characters. */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "frostwell.h"
#include "sounds/sound_measure.h"

struct LEVEL_CASE {
    int object;
    const char *role;
    double lufs; /* momentary maximum */
};

/* Calls 6-10 LU over the music, the praise rising with its level,
 * effects under the calls. */
static const LEVEL_CASE LEVELS[] = {
    {SFX_GOOD, "praise 1", -15.0},       {SFX_SWEET, "praise 2", -14.5},
    {SFX_GREAT, "praise 3", -14.0},      {SFX_SUPER, "praise 4", -13.5},
    {SFX_WOW, "praise 5", -13.0},        {SFX_AMAZING, "praise 6", -12.5},
    {SFX_EXTREME, "praise 7", -12.0},    {SFX_FANTASTIC, "praise 8", -11.5},
    {SFX_SPLENDID, "praise 9", -11.0},   {SFX_UNBELIEVABLE, "praise 10", -10.5},
    {SFX_HURRYUP, "call", -12.0},        {SFX_GAMEOVER, "call", -12.0},
    {SFX_CHEER, "call", -12.0},          {SFX_TRYAGAIN, "call", -13.0},
    {SFX_AIGHT, "call", -13.0},          {SFX_SPLAT, "effect", -16.0},
    {SFX_RING, "effect", -17.0},         {SFX_MENU_CHANGE, "menu effect", -21.0},
    {SFX_MENU_CHOOSE, "menu effect", -24.0}, {SFX_STEP, "footstep", -26.0},
};
static const double LEVEL_TOLERANCE = 0.75;

static const int PRAISE_LADDER[] = {SFX_GOOD, SFX_SWEET, SFX_GREAT, SFX_SUPER, SFX_WOW,
                                    SFX_AMAZING, SFX_EXTREME, SFX_FANTASTIC, SFX_SPLENDID,
                                    SFX_UNBELIEVABLE};

static const char *const SOUND_DATAFILES[] = {"sfx12_44.dat", "sfx12_22.dat", "sfx12_11.dat"};

static std::string game_path(const std::string &relative)
{
    return std::string(FROSTWELL_GAME_DIR) + "/" + relative;
}

static DATAFILE *load_sounds(const char *file)
{
    packfile_password(FROSTWELL_DATA_PASSWORD);
    DATAFILE *d = load_datafile(game_path(std::string("data/") + file).c_str());
    packfile_password(NULL);
    return d;
}

static SOUND_SIGNAL signal_of(const DATAFILE *d, int object)
{
    return signal_of_sample((const SAMPLE *)d[object].dat);
}

TEST(SoundMix, EverySoundIsAtItsRolesLoudnessAtEveryRate)
{
    for (const char *file : SOUND_DATAFILES) {
        DATAFILE *d = load_sounds(file);
        ASSERT_NE(d, nullptr) << file;
        for (const LEVEL_CASE &c : LEVELS) {
            SOUND_SIGNAL s = signal_of(d, c.object);
            EXPECT_NEAR(momentary_max_lufs(&s), c.lufs, LEVEL_TOLERANCE)
                << file << ": object " << c.object << ", " << c.role;
        }
        unload_datafile(d);
    }
}

TEST(SoundMix, PraiseRisesWithItsLevelAndEveryCallStandsOverTheMusic)
{
    DATAFILE *d = load_sounds("sfx12_44.dat");
    ASSERT_NE(d, nullptr);
    double previous = -200;
    for (int praise : PRAISE_LADDER) {
        SOUND_SIGNAL s = signal_of(d, praise);
        double lufs = momentary_max_lufs(&s);
        EXPECT_GT(lufs, previous + 0.2) << "praise object " << praise;
        previous = lufs;
    }
    for (int music : {SFX_BG_BEAT, SFX_BG_MENY}) {
        SOUND_SIGNAL m = signal_of(d, music);
        double music_level = mean_lufs(&m);
        for (const LEVEL_CASE &c : LEVELS) {
            if (std::string(c.role).compare(0, 6, "praise") != 0 && std::string(c.role) != "call")
                continue;
            SOUND_SIGNAL s = signal_of(d, c.object);
            EXPECT_GE(momentary_max_lufs(&s) - music_level, 5.0)
                << "object " << c.object << " over music " << music;
        }
    }
    unload_datafile(d);
}

TEST(SoundMix, TheBellWaitsForTheHurryUpCall)
{
    /* Both start in the same pass and share the speech band: the bell's
     * first strike comes as the call ends, not under it. */
    DATAFILE *d = load_sounds("sfx12_44.dat");
    ASSERT_NE(d, nullptr);
    SOUND_SIGNAL call = signal_of(d, SFX_HURRYUP), bell = signal_of(d, SFX_RING);
    int call_ms = (int)(call.samples.size() * 1000 / call.rate);
    EXPECT_GE(onset_ms(&bell, 20), call_ms);
    EXPECT_LE(onset_ms(&bell, 20), call_ms + 60);
    unload_datafile(d);
}

/* A voice or effect starts within 10 ms (its first 5 ms window within
 * 20 dB of its loudest); a jump, a step or a blip reaches full strength
 * (within 6 dB) within 20 ms. */
struct ONSET_CASE {
    const char *name;
    int full_ms; /* 0: only the start is checked */
};
static const int START_MS = 10;

static void check_onset(const SOUND_SIGNAL *s, const ONSET_CASE &c, const std::string &where)
{
    EXPECT_LE(onset_ms(s, 20), START_MS) << where << " " << c.name << " starts late";
    if (c.full_ms) {
        EXPECT_LE(onset_ms(s, 6), c.full_ms) << where << " " << c.name << " reaches full strength late";
    }
}

/* Index order of the sound datafiles: alphabetical by sound name. */
static const ONSET_CASE BUILT_IN_ONSETS[SFX_OBJECT_COUNT] = {
    {"aight", 0},       {"amazing", 0},     {"bg_beat", 0},      {"bg_meny", 0},
    {"cheer", 0},       {"extreme", 0},     {"fantastic", 0},    {"gameover", 0},
    {"good", 0},        {"great", 0},       {"hurryup", 0},      {"menu_change", 20},
    {"menu_choose", 20}, {"ring", -1},      {"splat", 20},       {"splendid", 0},
    {"step", 20},       {"super", 0},       {"sweet", 0},        {"tryagain", 0},
    {"unbelievable", 0}, {"wow", 0}};

TEST(SoundMix, BuiltInSoundsStartAtOnce)
{
    for (const char *file : SOUND_DATAFILES) {
        DATAFILE *d = load_sounds(file);
        ASSERT_NE(d, nullptr) << file;
        for (int i = 0; i < SFX_OBJECT_COUNT; i++) {
            if (BUILT_IN_ONSETS[i].full_ms < 0)
                continue; /* the bell waits for its call, checked above */
            SOUND_SIGNAL s = signal_of(d, i);
            check_onset(&s, BUILT_IN_ONSETS[i], file);
        }
        unload_datafile(d);
    }
}

/* The characters' moments, in the order of frida.dat's objects 16..22. */
static const ONSET_CASE CHARACTER_ONSETS[] = {
    {"jumplo", 20}, {"jumpmed", 20}, {"jumphi", 20}, {"greeting", 0},
    {"pause", 0},   {"death", 0},    {"edge", 0}};
static const double CHARACTER_LEVELS[] = {-18, -17, -16, -14, -14, -14, -15};

TEST(SoundMix, BothCharactersJumpAtOnceAndSpeakAtTheSameLevels)
{
    std::vector<SOUND_SIGNAL> bramko, frida;
    for (const ONSET_CASE &c : CHARACTER_ONSETS) {
        SAMPLE *s = load_wav(game_path(std::string("characters/bramko/") + c.name + ".wav").c_str());
        ASSERT_NE(s, nullptr) << c.name;
        bramko.push_back(signal_of_sample(s));
        destroy_sample(s);
    }
    DATAFILE *d = load_datafile(game_path("characters/frida/frida.dat").c_str());
    ASSERT_NE(d, nullptr);
    for (int k = 0; k < 7; k++)
        frida.push_back(signal_of(d, 16 + k));
    unload_datafile(d);
    for (int k = 0; k < 7; k++) {
        check_onset(&bramko[k], CHARACTER_ONSETS[k], "bramko");
        check_onset(&frida[k], CHARACTER_ONSETS[k], "frida");
        EXPECT_NEAR(momentary_max_lufs(&bramko[k]), CHARACTER_LEVELS[k], LEVEL_TOLERANCE)
            << "bramko " << CHARACTER_ONSETS[k].name;
        EXPECT_NEAR(momentary_max_lufs(&frida[k]), CHARACTER_LEVELS[k], LEVEL_TOLERANCE)
            << "frida " << CHARACTER_ONSETS[k].name;
    }
}
