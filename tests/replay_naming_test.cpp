/* The file names typed in the save dialog and names kept in replays. */
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <unistd.h>
#include "replay/naming.h"

TEST(ReplaySavePath, ExtensionRuleKeepsFilesInReplays)
{
    struct {
        const char *typed, *path;
    } cases[] = {
        {"best", "replays/best.fwz"},
        {"best.txt", "replays/best.fwz"},
        {"best.fwz", "replays/best.fwz"},
        {"my best run", "replays/my best run.fwz"},
        {"v1.2", "replays/v1.fwz"},
        /* Dots that lead nowhere. */
        {"wow...", "replays/wow...fwz"},
        {"v1..2", "replays/v1..fwz"},
        {"x..y", "replays/x..fwz"},
        {"...", "replays/...fwz"},
    };
    // Everything from the last dot on is replaced by ".fwz": "v1.2" keeps "v1", "wow..." keeps
    // "wow.." and so reads "wow...fwz", and "x..y" keeps "x."; a name without a dot just gets
    // ".fwz" appended, and every result goes under "replays/".
    for (const auto &c : cases) {
        char path[600];
        EXPECT_EQ(replay_save_path(c.typed, path, sizeof path), 0) << c.typed;
        EXPECT_STREQ(path, c.path);
    }
}

TEST(ReplaySavePath, RefusesNamesThatLeaveTheFolder)
{
    // Each name here is empty, "." or "..", or holds a slash or backslash, and each must be
    // refused with -1.
    const char *refused[] = {"",         ".",   "..",        "../best", "sub/best",
                             "/tmp/best", "a\\b", "best/",     "..\\x",  "./best"};
    for (const char *typed : refused) {
        char path[600];
        EXPECT_EQ(replay_save_path(typed, path, sizeof path), -1) << typed;
    }
}

TEST(ReplaySavePath, RefusesWhatDoesNotFit)
{
    char path[16];
    // "replays/a-rather-long-name.fwz" needs 31 bytes with its terminator, more than the 16
    // available, so the call fails.
    EXPECT_EQ(replay_save_path("a-rather-long-name", path, sizeof path), -1);
    // Even on failure the buffer must hold a terminated string shorter than its size.
    EXPECT_LT(strlen(path), sizeof path);
}

TEST(ReplayName, CutToTheLimitAndZeroPadded)
{
    REPLAY r;
    // Filling the field with 'x' first proves that set_replay_name writes the zero padding itself
    // rather than finding it already there.
    memset(r.name, 'x', sizeof r.name);
    set_replay_name(&r, "abcdefghijklmnopqrstuvwxyz0123456789", SAVED_NAME_CHARS);
    // The 36-character input is cut to its first 30 characters at this limit.
    EXPECT_STREQ(r.name, "abcdefghijklmnopqrstuvwxyz0123");
    for (size_t i = SAVED_NAME_CHARS; i < sizeof r.name; i++)
        EXPECT_EQ(r.name[i], 0) << i;

    set_replay_name(&r, "abcdefghijklmnopqrstuvwxyz0123456789", RENAMED_NAME_CHARS);
    // RENAMED_NAME_CHARS keeps one character more, 31, which leaves only the terminator's byte in
    // the 32-byte field.
    EXPECT_EQ(strlen(r.name), 31u);

    set_replay_name(&r, "Ann", SAVED_NAME_CHARS);
    EXPECT_STREQ(r.name, "Ann");
    // A short name written over a longer one must zero the old tail, not just place a terminator.
    EXPECT_EQ(r.name[4], 0);
}

TEST(ReplayRename, KeepsRunsAndStatistics)
{
    char dir[] = "/tmp/frostwell-rename-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string path = std::string(dir) + "/run.fwz";
    REPLAY *original = new_replay(50);
    ASSERT_NE(original, nullptr);
    for (int i = 0; i < 50; i++) {
        // The bits are masked to 0x3F, so only the low six bits vary.
        original->runs[i].bits = (uint8_t)(i * 7 & 0x3F);
        original->runs[i].repeat = i * 13;
    }
    original->score = 1234;
    original->floor = 99;
    original->combo = 17;
    original->rejump = 1;
    original->seed = -5;
    ASSERT_EQ(save_replay(path.c_str(), original, 50), 0);

    REPLAY *loaded = load_replay(path.c_str());
    ASSERT_NE(loaded, nullptr);
    // The rename rewrites the file from the loaded replay, and the new name is longer than the
    // field can hold.
    ASSERT_EQ(rename_replay(path.c_str(), loaded, "a name that is longer than the field allows"), 0);
    free_replay(loaded);

    REPLAY *renamed = load_replay(path.c_str());
    ASSERT_NE(renamed, nullptr);
    // The rename keeps 31 characters, the RENAMED_NAME_CHARS cut, ending with the space after
    // "the".
    EXPECT_STREQ(renamed->name, "a name that is longer than the ");
    EXPECT_EQ(renamed->count, 50);
    EXPECT_EQ(renamed->score, 1234);
    EXPECT_EQ(renamed->floor, 99);
    EXPECT_EQ(renamed->combo, 17);
    EXPECT_EQ(renamed->rejump, 1);
    EXPECT_EQ(renamed->seed, -5);
    for (int i = 0; i < 50; i++) {
        EXPECT_EQ(renamed->runs[i].bits, original->runs[i].bits) << i;
        EXPECT_EQ(renamed->runs[i].repeat, original->runs[i].repeat) << i;
    }
    free_replay(renamed);
    free_replay(original);
    remove(path.c_str());
    rmdir(dir);
}

/* The name a pad player saves under: dated, and one the save path takes. */
TEST(DatedReplayName, DatedAndSavable)
{
    // TZ is saved and then forced to UTC so the timestamp becomes the same wall-clock name on any
    // machine; it is restored at the end.
    const char *tz = getenv("TZ");
    std::string old_tz = tz ? tz : "";
    setenv("TZ", "UTC", 1);
    tzset();
    char name[64], path[600];
    dated_replay_name(name, sizeof name, 1797458765); /* 2026-12-16 22:06:05 UTC */
    // The name is "replay-" followed by year, month and day, a dash, then hour, minute and second.
    EXPECT_STREQ(name, "replay-20261216-220605");
    // The dated name has no dot or slash, so the save path only adds the folder and ".fwz".
    EXPECT_EQ(replay_save_path(name, path, sizeof path), 0);
    EXPECT_STREQ(path, "replays/replay-20261216-220605.fwz");

    char small[10];
    dated_replay_name(small, sizeof small, 1797458765);
    // A 10-byte buffer cannot hold the dated name, so only "replay" is written.
    EXPECT_STREQ(small, "replay");
    if (tz)
        setenv("TZ", old_tz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}
