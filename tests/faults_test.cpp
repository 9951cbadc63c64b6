/* Saving when the disk is full or the game folder is read-only: the save
 * fails, says so where the game has a message for it, and every file
 * saved earlier stays as it was.  A full disk is /dev/full standing at
 * the name of the new file; a read-only folder is a read-only bind mount
 * of the scratch directory (root ignores file modes), or plain file
 * modes for other users. */
#include <stdio.h>
#include <string.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <fstream>
#include <sstream>
#include <string>
#include "draw/effects.h"
#include "frostwell.h"
#include "replay/replay_file.h"
#include "settings_fixture.h"
#include "shell/settings.h"

namespace {

std::string file_bytes(const char *path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Faults : public SettingsDir {
protected:
    bool mounted = false;
    void SetUp() override
    {
        SettingsDir::SetUp();
        screenshot_counter = 0;
    }
    void TearDown() override
    {
        /* A mount cannot go while it is the working directory. */
        EXPECT_EQ(chdir(previous), 0);
        if (mounted)
            EXPECT_EQ(umount(dir.c_str()), 0);
        else
            chmod(dir.c_str(), 0755);
        SettingsDir::TearDown();
    }
    /* Everything after this call fails to create files in the directory;
     * false when this machine gives no way to do that. */
    bool make_read_only()
    {
        if (geteuid() != 0)
            return chmod(dir.c_str(), 0555) == 0;
        if (mount(dir.c_str(), dir.c_str(), NULL, MS_BIND, NULL) != 0)
            return false;
        mounted = true;
        /* The working directory must be entered again to be the mount's. */
        return mount(NULL, dir.c_str(), NULL, MS_REMOUNT | MS_BIND | MS_RDONLY, NULL) == 0 &&
               chdir(dir.c_str()) == 0;
    }
    static REPLAY *sample_replay(int seed)
    {
        REPLAY *r = new_replay(3);
        r->seed = seed;
        r->runs[0] = REPLAY_RUN{INPUT_JUMP, 40};
        return r;
    }
    /* The settings with this sound volume and the last game with this
     * seed, saved, with the bytes of both: what a fault must not touch.
     * The replay record is the caller's; none when a save failed. */
    static REPLAY *save_settings_and_replay(int volume, int seed, std::string *settings,
                                            std::string *replay)
    {
        config.sound_volume = volume;
        save_settings();
        REPLAY *r = sample_replay(seed);
        if (save_replay("last_game.fwz", r, 3) != 0) {
            free_replay(r);
            return nullptr;
        }
        *settings = file_bytes(SETTINGS_FILE);
        *replay = file_bytes("last_game.fwz");
        return r;
    }
};

}  // namespace

TEST_F(Faults, FullDiskKeepsTheSettingsSavedBefore)
{
    config.sound_volume = 75;
    save_settings();
    std::string before = file_bytes(SETTINGS_FILE);
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(symlink("/dev/full", SETTINGS_FILE ".new"), 0);
    config.sound_volume = 0;
    save_settings();
    EXPECT_EQ(file_bytes(SETTINGS_FILE), before);
    load_settings();
    EXPECT_EQ(config.sound_volume, 75);
}

TEST_F(Faults, FullDiskFailsTheReplaySaveAndKeepsTheOldReplay)
{
    REPLAY *r = sample_replay(11);
    ASSERT_EQ(save_replay("last_game.fwz", r, 3), 0);
    std::string before = file_bytes("last_game.fwz");
    ASSERT_EQ(symlink("/dev/full", "last_game.fwz.tmp"), 0);
    r->seed = 12;
    EXPECT_EQ(save_replay("last_game.fwz", r, 3), -1);
    EXPECT_EQ(file_bytes("last_game.fwz"), before);
    free_replay(r);
}

TEST_F(Faults, ReadOnlyFolderKeepsEverySavedFile)
{
    std::string settings, replay;
    REPLAY *r = save_settings_and_replay(50, 21, &settings, &replay);
    ASSERT_NE(r, nullptr);
    if (!make_read_only()) {
        free_replay(r);
        GTEST_SKIP() << "no read-only mount here";
    }

    config.sound_volume = 0;
    save_settings();
    r->seed = 22;
    EXPECT_EQ(save_replay("last_game.fwz", r, 3), -1);
    BITMAP *picture = create_bitmap(8, 8);
    clear_to_color(picture, 3);
    take_screenshot(picture);
    destroy_bitmap(picture);

    EXPECT_EQ(file_bytes(SETTINGS_FILE), settings);
    EXPECT_EQ(file_bytes("last_game.fwz"), replay);
    EXPECT_FALSE(exists("frostwell000.pcx"));
    load_settings();
    EXPECT_EQ(config.sound_volume, 50);
    free_replay(r);
}

/* What a kill in the middle of a save leaves behind: the new file cut
 * short beside the old one.  The old one is what is read, and the next
 * save goes through. */
TEST_F(Faults, KillDuringSaveLeavesTheOldFilesInUse)
{
    std::string settings, replay;
    REPLAY *r = save_settings_and_replay(225, 31, &settings, &replay);
    ASSERT_NE(r, nullptr);
    std::ofstream(SETTINGS_FILE ".new", std::ios::binary) << settings.substr(0, 9);
    std::ofstream("last_game.fwz.tmp", std::ios::binary) << "FWZ001";

    load_settings();
    EXPECT_EQ(config.sound_volume, 225);
    REPLAY *back = load_replay("last_game.fwz");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->seed, 31);
    free_replay(back);

    config.sound_volume = 200;
    save_settings();
    load_settings();
    EXPECT_EQ(config.sound_volume, 200);
    r->seed = 32;
    EXPECT_EQ(save_replay("last_game.fwz", r, 3), 0);
    free_replay(r);
}

/* A screenshot that cannot be written completely leaves no picture under
 * its number, so the number is used again by the next one. */
TEST_F(Faults, FullDiskLeavesNoHalfScreenshot)
{
    ASSERT_EQ(symlink("/dev/full", "frostwell000.pcx.tmp"), 0);
    BITMAP *picture = create_bitmap(64, 64);
    clear_to_color(picture, 3);
    take_screenshot(picture);
    EXPECT_FALSE(exists("frostwell000.pcx"));
    EXPECT_FALSE(exists("frostwell000.pcx.tmp"));

    screenshot_counter = 0;
    take_screenshot(picture);
    destroy_bitmap(picture);
    PALETTE p;
    BITMAP *saved = load_pcx("frostwell000.pcx", p);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(getpixel(saved, 63, 63), 3);
    destroy_bitmap(saved);
}
