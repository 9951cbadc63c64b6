/*
 * Tests the settings file that save_settings writes and load_settings reads. A round trip keeps
 * the config, the three high-score tables and the controls, a missing or unreadable file gives the
 * defaults, and a damaged byte resets only the part whose check value no longer matches. The
 * Settings fixture sets up the state start-up has before loading, and fill_state sets values
 * unlike any default. unpacked and repack read and rewrite the file's unpacked bytes so tests can
 * alter them in place. The offsets used put config at 0 with its check at 96, the tables at 100,
 * 220 and 340 with 24-byte entries, and the controls at 460.
 */
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <fstream>
#include <string>
#include <vector>
#include "frostwell.h"
#include "settings_fixture.h"
#include "shell/settings.h"

/* Runs in a scratch directory with the three tables allocated, as start-up
 * leaves them before the settings are read. */
class Settings : public SettingsDir {
protected:
    void SetUp() override
    {
        SettingsDir::SetUp();
        start_fresh();
    }
    /* The state start-up has just before it reads the file. */
    static void start_fresh()
    {
        reset_hiscore_table(best_scores, "QVN", 1000, 0);
        reset_hiscore_table(best_floors, "QVN", 1000, 0);
        reset_hiscore_table(best_combos, "QVN", 1000, 0);
        init_controls(&player_controls);
        // Filling config with 0x3c bytes rather than zeros means a byte comparison passes only if
        // load_settings wrote each compared byte. MissingFileGivesTheDefaults builds its expected
        // value on the same filler, so bytes that reset_config leaves alone still match.
        memset(&config, 0x3c, sizeof config);
    }
    /* A recognisable state, different from every default. */
    static void fill_state()
    {
        // The check is left 0 here because save_settings computes it and stores it in config,
        // which RoundTripKeepsEverything checks afterwards.
        config = CONFIG{100, 250, -1, 0, 0, 2, 7, 3, "wizard", 0};
        best_scores->entry[0] = HISCORE{"ABC", 0, 12345, 600, 44};
        // Entries at the first, a middle and the last position, with a byte above 127 and an empty
        // name, so the round trip covers unusual initials.
        best_floors->entry[2] = HISCORE{"Z\xa4", 0, 333, 31, 3};
        best_combos->entry[4] = HISCORE{"", 0, 1, 0, 0};
        init_controls(&player_controls);
        set_control_keys(&player_controls, KEY_UP, KEY_DOWN, KEY_A, KEY_D, KEY_LCONTROL);
        player_controls.use_joystick = -1;
        player_controls.input = INPUT_JUMP;
        player_controls.pad_jump = PAD_RIGHT_SHOULDER + 1;
    }
    // The 2000-byte buffer is larger than the 492 bytes the file should hold. It is trimmed to the
    // count read, never below zero, and is empty when the file cannot be opened.
    static std::vector<unsigned char> unpacked()
    {
        std::vector<unsigned char> bytes(2000);
        PACKFILE *f = pack_fopen(SETTINGS_FILE, "rp");
        if (!f)
            return {};
        long n = pack_fread(bytes.data(), (long)bytes.size(), f);
        pack_fclose(f);
        bytes.resize(n > 0 ? n : 0);
        return bytes;
    }
    // Rewriting through the packfile layer lets load_settings read the altered bytes exactly as it
    // reads a real file.
    static void repack(const std::vector<unsigned char> &bytes)
    {
        PACKFILE *f = pack_fopen(SETTINGS_FILE, "wp");
        ASSERT_NE(f, nullptr);
        pack_fwrite(bytes.data(), (long)bytes.size(), f);
        pack_fclose(f);
    }
};

// Compares raw bytes, padding included, which is why the states compared are always filled or
// copied whole first.
static bool same(const void *a, const void *b, size_t n) { return memcmp(a, b, n) == 0; }

static std::string log_text()
{
    std::ifstream in("log.txt");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(Settings, RoundTripKeepsEverything)
{
    fill_state();
    save_settings();
    // The snapshot is taken after the save, since save_settings has just written the new check
    // value into config.
    CONFIG saved = config;
    HISCORE_TABLE saved_tables[3] = {tables[0], tables[1], tables[2]};
    CONTROLS saved_controls = player_controls;
    EXPECT_EQ(saved.check, (int32_t)config_check(&saved));

    // Resetting before the load means only a load that restores every byte can bring fill_state's
    // values back.
    start_fresh();
    load_settings();
    EXPECT_TRUE(same(&config, &saved, sizeof config));
    EXPECT_TRUE(same(tables, saved_tables, sizeof tables));
    EXPECT_TRUE(same(&player_controls, &saved_controls, sizeof player_controls));
    // 492 bytes is 100 for config, three tables of 120 and 32 for the controls.
    EXPECT_EQ(unpacked().size(), (size_t)SETTINGS_BYTES);
    EXPECT_EQ(SETTINGS_BYTES, 492);
}

TEST_F(Settings, MissingFileGivesTheDefaults)
{
    // The log must exist before the load so that the failure and reset lines can be found in it.
    create_log();
    load_settings();
    CONFIG expected;
    memset(&expected, 0x3c, sizeof expected);
    reset_config(&expected);
    EXPECT_TRUE(same(&config, &expected, sizeof config));
    EXPECT_EQ(config.sound_volume, 150);
    EXPECT_EQ(config.music_volume, 150);
    EXPECT_EQ(config.rejump, 0);
    EXPECT_EQ(config.fullscreen, 1);
    EXPECT_EQ(config.eye_candy, 0);
    EXPECT_EQ(config.start_floor, 0);
    EXPECT_STREQ(config.character, "bramko");
    EXPECT_NE(log_text().find(" *** failed\nResetting to default config\n"), std::string::npos);
    EXPECT_EQ(best_scores->entry[0].score, 904);
    EXPECT_EQ(player_controls.key_jump, KEY_SPACE);
}

TEST_F(Settings, FileThatIsNotAPackfileCountsAsMissing)
{
    // Plain text where a packfile should be is expected to behave like a missing file.
    FILE *f = fopen(SETTINGS_FILE, "wb");
    ASSERT_NE(f, nullptr);
    fputs("hand-written settings\n", f);
    fclose(f);
    load_settings();
    EXPECT_STREQ(config.character, "bramko");
    EXPECT_EQ(config.sound_volume, 150);
}

/* One byte of the unpacked file changed: which parts fall back to their
 * defaults and which survive. */
TEST_F(Settings, TamperedBytes)
{
    enum { KEPT, RESET };
    // Each case names one byte, its new value, and which of the four checked parts should fall
    // back. Offset 31 is the high byte of start_floor, stored low byte first; in the tables, score
    // sits at 8, floor at 12 and the entry's check at 20.
    struct {
        const char *what;
        int offset;
        unsigned char value;
        int config_part, scores, floors, combos;
    } cases[] = {
        {"sound volume", 0, 99, RESET, KEPT, KEPT, KEPT},
        {"window scale", 12, 1, RESET, KEPT, KEPT, KEPT},
        {"start floor, high byte", 31, 0x80, RESET, KEPT, KEPT, KEPT},
        {"stored check", 96, 0, RESET, KEPT, KEPT, KEPT},
        {"first best score", 100 + 8, 0x40, KEPT, RESET, KEPT, KEPT},
        {"first best score's check", 100 + 20, 0, KEPT, RESET, KEPT, KEPT},
        {"initials of the last best floor", 220 + 4 * 24, 'X', KEPT, KEPT, RESET, KEPT},
        {"floor of a best combo", 340 + 24 + 12, 1, KEPT, KEPT, KEPT, RESET},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        fill_state();
        save_settings();
        CONFIG saved = config;
        HISCORE_TABLE saved_tables[3] = {tables[0], tables[1], tables[2]};
        CONTROLS saved_controls = player_controls;
        std::vector<unsigned char> bytes = unpacked();
        ASSERT_EQ(bytes.size(), 492u);
        // A value equal to the stored one would change nothing, so the case would prove nothing.
        ASSERT_NE(bytes[c.offset], c.value);
        bytes[c.offset] = c.value;
        repack(bytes);

        start_fresh();
        load_settings();
        // Reset from a copy of the loaded config, so any byte reset_config does not set matches.
        // The comparison then stops before check, so only the option fields and the name decide
        // the outcome.
        CONFIG defaults = config;
        reset_config(&defaults);
        EXPECT_TRUE(same(&config, c.config_part == KEPT ? &saved : &defaults, offsetof(CONFIG, check)));
        HISCORE_TABLE default_table;
        reset_hiscore_table(&default_table, "QVN", 1000, 0);
        const int expect[3] = {c.scores, c.floors, c.combos};
        for (int t = 0; t < 3; t++)
            EXPECT_TRUE(same(&tables[t], expect[t] == KEPT ? &saved_tables[t] : &default_table,
                             sizeof default_table))
                << "table " << t;
        // No case touches the controls' bytes, so they must survive whatever other part resets.
        EXPECT_TRUE(same(&player_controls, &saved_controls, sizeof player_controls));
    }
}

/* Fields outside the check values are believed as they stand. */
TEST_F(Settings, UncoveredFieldsAreTakenAsTheyAre)
{
    fill_state();
    save_settings();
    std::vector<unsigned char> bytes = unpacked();
    // Bytes 32 onwards hold the character name, which config_check leaves out, so the new name is
    // loaded even though the stored check is unchanged.
    memcpy(&bytes[32], "xavier\0", 7);
    bytes[340 + 16] = 77;          /* combo of the first best-combos entry */
    bytes[100 + 4] = 5;            /* reserved word of the first best score */
    repack(bytes);
    start_fresh();
    load_settings();
    EXPECT_EQ(config.sound_volume, 100);
    EXPECT_STREQ(config.character, "xavier");
    EXPECT_EQ(best_combos->entry[0].combo, 77);
    EXPECT_EQ(best_scores->entry[0].reserved, 5);
    // The covered score is untouched, so the entry's check still matches and the changed reserved
    // word comes through with it.
    EXPECT_EQ(best_scores->entry[0].score, 12345);
}

TEST_F(Settings, DamagedNameAndScancodesAreMadeSafe)
{
    fill_state();
    save_settings();
    std::vector<unsigned char> bytes = unpacked();
    memset(&bytes[32], 'n', 64);                   /* no terminator in the name */
    const struct { int offset; uint32_t value; } keys[] = {
        {460 + 4, KEY_MAX},                        /* key_left */
        {460 + 8, 0xFFFFFFFFu},                    /* key_right: -1 */
        {460 + 20, 0x7FFFFFFFu},                   /* key_jump */
    };
    bytes[460 + 29] = PAD_BUTTON_COUNT + 1;        /* pad_jump: no such button */
    // Each value is written low byte first into the four bytes at the field's offset.
    for (const auto &k : keys)
        for (int i = 0; i < 4; i++)
            bytes[k.offset + i] = (unsigned char)(k.value >> (8 * i));
    repack(bytes);
    start_fresh();
    load_settings();
    // All 64 name bytes became 'n', so a 63-character result shows the last byte was replaced by a
    // terminator.
    EXPECT_EQ(strlen(config.character), 63u);
    // Each damaged scancode comes back as the value listed, on its own, while the untouched key_up
    // and use_joystick are unaffected and the unknown pad button becomes 0.
    EXPECT_EQ(player_controls.key_left, KEY_LEFT);
    EXPECT_EQ(player_controls.key_right, KEY_RIGHT);
    EXPECT_EQ(player_controls.key_jump, KEY_SPACE);
    EXPECT_EQ(player_controls.key_up, KEY_UP);
    EXPECT_EQ(player_controls.use_joystick, -1);
    EXPECT_EQ(player_controls.pad_jump, 0);
}

TEST_F(Settings, CutOffFileKeepsWhatCameBeforeTheCut)
{
    fill_state();
    save_settings();
    CONFIG saved = config;
    HISCORE_TABLE saved_scores = tables[0];
    std::vector<unsigned char> bytes = unpacked();
    // 300 bytes end inside the second table, which starts at 220. Config and the first table are
    // therefore read whole, while the second and third tables and the controls stay as start_fresh
    // left them.
    bytes.resize(300);
    repack(bytes);
    start_fresh();
    CONTROLS before = player_controls;
    load_settings();
    HISCORE_TABLE default_table;
    reset_hiscore_table(&default_table, "QVN", 1000, 0);
    EXPECT_TRUE(same(&config, &saved, sizeof config));
    EXPECT_TRUE(same(&tables[0], &saved_scores, sizeof default_table));
    EXPECT_TRUE(same(&tables[1], &default_table, sizeof default_table));
    EXPECT_TRUE(same(&tables[2], &default_table, sizeof default_table));
    EXPECT_TRUE(same(&player_controls, &before, sizeof before));
}

TEST_F(Settings, FailedSaveKeepsTheOldFile)
{
    fill_state();
    save_settings();
    std::vector<unsigned char> before = unpacked();
    create_log();
    /* The new file cannot be created where a directory stands. */
    ASSERT_EQ(mkdir(SETTINGS_FILE ".new", 0755), 0);
    config.sound_volume = 0;
    save_settings();
    // The directory blocks the .new file, so the save fails; the old file must then be byte for
    // byte as it was, and the log must record the failure.
    EXPECT_EQ(unpacked(), before);
    EXPECT_NE(log_text().find("  saving config and scores\n    *** failed\n"), std::string::npos);
}

/* Any change of a single covered byte must change the check value. */
TEST(CheckValues, EveryCoveredByteCounts)
{
    CONFIG c;
    // Zeroing first gives reset_config a fixed starting state, so the base check value is
    // repeatable.
    memset(&c, 0, sizeof c);
    reset_config(&c);
    const uint32_t config_base = config_check(&c);
    // Every byte before character, flipped by 0x01, 0x80 and 0xFF, must change config_check.
    // Afterwards the name and the check field are changed together and must not.
    for (size_t at = 0; at < offsetof(CONFIG, character); at++)
        for (unsigned flip : {0x01u, 0x80u, 0xFFu}) {
            CONFIG changed = c;
            ((unsigned char *)&changed)[at] ^= (unsigned char)flip;
            EXPECT_NE(config_check(&changed), config_base) << "byte " << at << " ^ " << flip;
        }
    CONFIG renamed = c;
    strcpy(renamed.character, "other");
    renamed.check = 12345;
    EXPECT_EQ(config_check(&renamed), config_base);

    HISCORE h = {"AB", 0, 904, 58, 18};
    const uint32_t entry_base = hiscore_check(&h);
    // Bytes 0 to 2 hold "AB" and its terminator, 8 to 11 the score and 12 to 15 the floor. Byte 3,
    // the reserved word at 4 and the combo at 16 are not covered.
    const size_t covered[] = {0, 1, 2, 8, 9, 10, 11, 12, 13, 14, 15};
    for (size_t at : covered)
        for (unsigned flip : {0x01u, 0x80u, 0xFFu}) {
            HISCORE changed = h;
            ((unsigned char *)&changed)[at] ^= (unsigned char)flip;
            EXPECT_NE(hiscore_check(&changed), entry_base) << "byte " << at << " ^ " << flip;
        }
    HISCORE uncovered = h;
    uncovered.name[3] = 'x'; /* after the terminator */
    uncovered.reserved = 7;
    uncovered.combo = 99;
    EXPECT_EQ(hiscore_check(&uncovered), entry_base);
}
