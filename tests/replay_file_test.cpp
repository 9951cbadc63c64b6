/*
 * Checks the replay file format: new_replay fills in defaults, save_replay writes a 98-byte header
 * followed by five bytes per run, and load_replay reads the file back or refuses it. The fixture
 * gives each test its own directory from mkdtemp and removes it afterwards. save_sample writes one
 * known replay; later tests read its bytes, change them with write_file or put_le32, and load the
 * result again. The offsets used here are: magic at 0, run count at 6, name at 10, score at 74,
 * rejump at 86, seed at 90, the check value ending at 97, and runs from 98.
 */
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include "replay/replay_file.h"

class ReplayFile : public ::testing::Test {
protected:
    // mkdtemp replaces the XXXXXX in place, so this buffer must be writable and must keep the
    // created path for the whole test.
    char dir[64];
    void SetUp() override
    {
        snprintf(dir, sizeof dir, "/tmp/frostwell_replay_XXXXXX");
        ASSERT_NE(mkdtemp(dir), nullptr);
    }
    void TearDown() override
    {
        std::string command = std::string("rm -rf ") + dir;
        // A directory that cannot be removed fails the test instead of being left behind silently.
        ASSERT_EQ(system(command.c_str()), 0);
    }
    std::string path(const char *name) { return std::string(dir) + "/" + name; }

    /* A small replay with distinctive runs and statistics, saved. */
    std::string save_sample(const char *name)
    {
        // Ten runs are filled but only six are saved, so the file shows that save_replay's count
        // argument decides how many runs are written, not the allocated size.
        REPLAY *r = new_replay(10);
        EXPECT_NE(r, nullptr);
        for (int i = 0; i < 10; i++) {
            r->runs[i].bits = (uint8_t)(i * 7);
            r->runs[i].repeat = i * 1000 + 3;
        }
        r->score = 12345;
        r->floor = 321;
        r->combo = 77;
        // A negative rejump shows that signed fields survive the round trip.
        r->rejump = -1;
        r->seed = 31337;
        snprintf(r->name, sizeof r->name, "climber");
        std::string p = path(name);
        EXPECT_EQ(save_replay(p.c_str(), r, 6), 0);
        free_replay(r);
        return p;
    }

    std::string read_file(const std::string &p)
    {
        std::string bytes;
        FILE *f = fopen(p.c_str(), "rb");
        // A file that cannot be opened yields an empty string, so the size checks fail instead of
        // the test crashing.
        if (!f)
            return bytes;
        int c;
        while ((c = fgetc(f)) != EOF)
            bytes.push_back((char)c);
        fclose(f);
        return bytes;
    }

    void write_file(const std::string &p, const std::string &bytes)
    {
        FILE *f = fopen(p.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }
};

// Writes value little-endian from byte at; the cast to uint32_t gives negatives their
// two's-complement bytes, so -1 becomes FF FF FF FF and INT32_MIN becomes 00 00 00 80.
static void put_le32(std::string &bytes, size_t at, int32_t value)
{
    for (int i = 0; i < 4; i++)
        bytes[at + i] = (char)(((uint32_t)value >> (8 * i)) & 0xFF);
}

TEST_F(ReplayFile, NewReplayDefaults)
{
    REPLAY *r = new_replay(3);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(0, memcmp(r->magic, "FWZ001", 6));
    EXPECT_EQ(r->count, 3);
    EXPECT_STREQ(r->name, "bramko");
    EXPECT_STREQ(r->date, "no date");
    // The name field is 32 bytes, and everything from the terminator of "bramko" to the end must
    // be zero.
    for (int i = 6; i < 32; i++)
        EXPECT_EQ(r->name[i], 0);
    EXPECT_EQ(r->score, 0);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(r->runs[i].bits, 0);
        EXPECT_EQ(r->runs[i].repeat, 0);
    }
    free_replay(r);
    // free_replay must accept a null pointer, and a negative run count makes new_replay return
    // null.
    free_replay(nullptr);
    EXPECT_EQ(new_replay(-1), nullptr);
}

TEST_F(ReplayFile, LayoutAndRoundTrip)
{
    std::string p = save_sample("a.fwz");
    std::string bytes = read_file(p);
    // The 98 header bytes plus 5 bytes for each of the 6 saved runs give 128.
    ASSERT_EQ(bytes.size(), 98u + 5 * 6);
    EXPECT_EQ(bytes.substr(0, 6), "FWZ001");
    // Only the low byte of the little-endian count is compared; it is 6, the count that was saved.
    EXPECT_EQ(bytes[6], 6);
    EXPECT_EQ(bytes.substr(10, 8), std::string("climber\0", 8));
    // The score is stored low byte first: 12345 is 0x3039, so byte 74 holds 0x39 and byte 75 holds
    // 0x30.
    EXPECT_EQ((unsigned char)bytes[74], 12345 & 0xFF);
    EXPECT_EQ((unsigned char)bytes[75], 12345 >> 8);
    /* runs: repeat first, then the bits */
    EXPECT_EQ((unsigned char)bytes[98 + 5], 1003 & 0xFF);
    // Run 1 starts at 98 + 5, and its four repeat bytes come first, so the low byte of 1003 is at
    // 103 and the bits value 7 is at 107.
    EXPECT_EQ((unsigned char)bytes[98 + 5 + 4], 7);
    struct stat info;
    // The save must not leave the same path with ".tmp" appended lying beside the file.
    EXPECT_NE(stat((p + ".tmp").c_str(), &info), 0) << "temporary file left behind";

    REPLAY *r = load_replay(p.c_str());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->count, 6);
    EXPECT_STREQ(r->name, "climber");
    EXPECT_EQ(r->score, 12345);
    EXPECT_EQ(r->floor, 321);
    EXPECT_EQ(r->combo, 77);
    EXPECT_EQ(r->rejump, -1);
    EXPECT_EQ(r->seed, 31337);
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(r->runs[i].bits, i * 7);
        EXPECT_EQ(r->runs[i].repeat, i * 1000 + 3);
    }
    REPLAY *other = load_replay(p.c_str());
    ASSERT_NE(other, nullptr);
    // Changing r after the second load must not touch other, so each load owns its own run array.
    r->runs[2].repeat = 0;
    EXPECT_EQ(other->runs[2].repeat, 2003);
    free_replay(other);

    /* Saving again over the same file replaces it whole. */
    r->score = 1;
    ASSERT_EQ(save_replay(p.c_str(), r, 2), 0);
    free_replay(r);
    r = load_replay(p.c_str());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->score, 1);
    EXPECT_EQ(r->count, 2);
    // 98 + 5 * 2 = 108 bytes, so nothing from the longer earlier save remains.
    EXPECT_EQ(read_file(p).size(), 98u + 5 * 2);
    free_replay(r);
}

TEST_F(ReplayFile, Rejections)
{
    std::string good = read_file(save_sample("good.fwz"));
    // "climber" ends with its terminator at byte 17, so offset 30 is padding in the name field,
    // and 73 is the last byte of the date field; changing either must still make the load fail.
    struct Case {
        const char *what;
        size_t offset; /* byte changed, or the length to cut to */
        int cut;
    } cases[] = {
        {"wrong magic", 5, 0},
        {"score changed", 74, 0},
        {"seed changed", 90, 0},
        {"rejump changed", 86, 0},
        {"byte after the name's terminator", 30, 0},
        {"last byte of the date", 73, 0},
        {"check changed", 97, 0},
        {"header cut short", 60, 1},
        {"empty file", 0, 1},
    };
    for (const Case &c : cases) {
        std::string bytes = good;
        if (c.cut)
            bytes.resize(c.offset);
        else
            bytes[c.offset] ^= 0x01;
        std::string p = path("bad.fwz");
        write_file(p, bytes);
        REPLAY *r = load_replay(p.c_str());
        EXPECT_EQ(r, nullptr) << c.what;
        // Calling free_replay on a null result is allowed, as NewReplayDefaults checks.
        free_replay(r);
    }
    EXPECT_EQ(load_replay(path("missing.fwz").c_str()), nullptr);
    // A directory path must be refused just like a missing file.
    EXPECT_EQ(load_replay(dir), nullptr) << "a directory";
}

TEST_F(ReplayFile, ChangedRunsAndCountStillLoad)
{
    /* The check covers the statistics and texts only. */
    std::string bytes = read_file(save_sample("runs.fwz"));
    // Byte 98 + 4 is the bits of run 0, which was 0; after flipping 0x10 the file still loads with
    // bits 0x10, so the check value does not cover the runs.
    bytes[98 + 4] ^= 0x10;
    write_file(path("runs.fwz"), bytes);
    REPLAY *r = load_replay(path("runs.fwz").c_str());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->runs[0].bits, 0x10);
    free_replay(r);
}

TEST_F(ReplayFile, HostileCounts)
{
    std::string good = read_file(save_sample("count.fwz"));
    struct Case {
        int32_t count;
        int loads;
        int32_t runs_kept;
    } cases[] = {
        {-1, 0, 0},
        {INT32_MIN, 0, 0},
        {0, 1, 0},
        {3, 1, 3},
        {6, 1, 6},
        {7, 1, 6},          /* one run more than the file holds */
        {INT32_MAX, 1, 6},  /* never allocated: bounded by the file */
        {100000000, 1, 6},
    };
    for (const auto &c : cases) {
        std::string bytes = good;
        // The count at offset 6 lies outside the check value, so whether the file loads depends on
        // the count itself and on how many runs the file really holds.
        put_le32(bytes, 6, c.count);
        write_file(path("count.fwz"), bytes);
        REPLAY *r = load_replay(path("count.fwz").c_str());
        // Negative counts are refused, zero loads with no runs, and any count above the six runs
        // in the file is cut to six.
        EXPECT_EQ(r != nullptr, c.loads != 0) << "count " << c.count;
        if (r) {
            EXPECT_EQ(r->count, c.runs_kept) << "count " << c.count;
            // The kept runs must be the saved ones, in order: run i has repeat i * 1000 + 3.
            for (int i = 0; i < r->count; i++)
                EXPECT_EQ(r->runs[i].repeat, i * 1000 + 3);
        }
        free_replay(r);
    }
}

TEST_F(ReplayFile, SaveFailsWithoutItsDirectory)
{
    REPLAY *r = new_replay(1);
    // The directory "no/such" does not exist, so the save reports -1 and does not create it.
    EXPECT_EQ(save_replay(path("no/such/dir.fwz").c_str(), r, 1), -1);
    free_replay(r);
}

TEST_F(ReplayFile, DateFormat)
{
    struct tm when = {};
    when.tm_mday = 14;
    // tm_mon counts from zero, so 11 is December.
    when.tm_mon = 11;
    when.tm_year = 2026 - 1900;
    char text[32];
    format_replay_date(text, sizeof text, &when);
    EXPECT_STREQ(text, "14 Dec 2026");
    when.tm_mday = 5;
    when.tm_mon = 0;
    format_replay_date(text, sizeof text, &when);
    // A day below 10 is padded with a space to width two, which keeps the text at 11 characters.
    EXPECT_STREQ(text, " 5 Jan 2026");

    /* Saving stamps the date of the day; the default text is gone. */
    std::string p = save_sample("dated.fwz");
    REPLAY *r = load_replay(p.c_str());
    ASSERT_NE(r, nullptr);
    // The stamped date has the same 11-character shape, with spaces at index 2 and 6 around the
    // month abbreviation.
    EXPECT_EQ(strlen(r->date), 11u);
    EXPECT_EQ(r->date[2], ' ');
    EXPECT_EQ(r->date[6], ' ');
    free_replay(r);
}
