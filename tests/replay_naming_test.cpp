/* The file names typed in the save dialog and names kept in replays. */
#include <gtest/gtest.h>
#include <string.h>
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
    };
    for (const auto &c : cases) {
        char path[600];
        EXPECT_EQ(replay_save_path(c.typed, path, sizeof path), 0) << c.typed;
        EXPECT_STREQ(path, c.path);
    }
}

TEST(ReplaySavePath, RefusesNamesThatLeaveTheFolder)
{
    const char *refused[] = {"", "../best", "..", "sub/best", "/tmp/best", "a\\b", "x..y"};
    for (const char *typed : refused) {
        char path[600];
        EXPECT_EQ(replay_save_path(typed, path, sizeof path), -1) << typed;
    }
}

TEST(ReplaySavePath, RefusesWhatDoesNotFit)
{
    char path[16];
    EXPECT_EQ(replay_save_path("a-rather-long-name", path, sizeof path), -1);
    EXPECT_LT(strlen(path), sizeof path);
}

TEST(ReplayName, CutToTheLimitAndZeroPadded)
{
    REPLAY r;
    memset(r.name, 'x', sizeof r.name);
    set_replay_name(&r, "abcdefghijklmnopqrstuvwxyz0123456789", SAVED_NAME_CHARS);
    EXPECT_STREQ(r.name, "abcdefghijklmnopqrstuvwxyz0123");
    for (size_t i = SAVED_NAME_CHARS; i < sizeof r.name; i++)
        EXPECT_EQ(r.name[i], 0) << i;

    set_replay_name(&r, "abcdefghijklmnopqrstuvwxyz0123456789", RENAMED_NAME_CHARS);
    EXPECT_EQ(strlen(r.name), 31u);

    set_replay_name(&r, "Ann", SAVED_NAME_CHARS);
    EXPECT_STREQ(r.name, "Ann");
    EXPECT_EQ(r.name[4], 0);
}
