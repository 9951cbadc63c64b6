/*
 * Tests the five-place hiscore table: the default ladder a reset builds, initials cut to three
 * characters, which games qualify under each of the three keys, where insert_hiscore puts a
 * newcomer among ties, a stable descending sort by a chosen key, unsigned comparison, and a table
 * of entries at 10,000,000 or above left untouched. game builds a candidate named "NEW", and
 * default_table a reset table to measure it against.
 */
#include <gtest/gtest.h>
#include <string.h>
#include "frostwell.h"

static HISCORE game(int score, int floor, int combo)
{
    HISCORE h;
    // Zeroing first leaves every field not set below, such as reserved, at 0.
    memset(&h, 0, sizeof h);
    strcpy(h.name, "NEW");
    h.score = score;
    h.floor = floor;
    h.combo = combo;
    return h;
}

static HISCORE_TABLE default_table(void)
{
    HISCORE_TABLE t;
    reset_hiscore_table(&t, "QVN", 1000, 0);
    return t;
}

TEST(HiscoreTable, DefaultLadder)
{
    HISCORE_TABLE t = default_table();
    // Every column falls strictly from place to place, so the last row, 119/11/3, is the bar each
    // key's qualification is judged against.
    const int expected[5][3] = {{904, 58, 18}, {695, 47, 15}, {471, 35, 11}, {279, 23, 7}, {119, 11, 3}};
    for (int i = 0; i < 5; i++) {
        EXPECT_STREQ(t.entry[i].name, "QVN");
        EXPECT_EQ(t.entry[i].reserved, 0);
        EXPECT_EQ(t.entry[i].score, expected[i][0]) << "entry " << i;
        EXPECT_EQ(t.entry[i].floor, expected[i][1]) << "entry " << i;
        EXPECT_EQ(t.entry[i].combo, expected[i][2]) << "entry " << i;
    }
}

TEST(HiscoreTable, LongInitialsAreCutToThree)
{
    HISCORE_TABLE t;
    reset_hiscore_table(&t, "ABCDEF", 1000, 0);
    EXPECT_STREQ(t.entry[0].name, "ABC");
}

TEST(HiscoreTable, QualificationAgainstDefaults)
{
    HISCORE_TABLE t = default_table();
    // Qualifying means reaching the last place's value under that key, ties included: game(118,
    // 11, 3) misses 119 by score but ties floor 11 and combo 3, giving 0, 1, 1.
    struct {
        HISCORE candidate;
        int by_score, by_floor, by_combo;
    } cases[] = {
        {game(0, 0, 0), 0, 0, 0},      /* a game without a point enters nothing */
        {game(0, 99, 99), 0, 0, 0},    /* score 0 is never enough */
        {game(119, 0, 0), 1, 0, 0},    /* a tie with the weakest qualifies */
        {game(118, 11, 3), 0, 1, 1},
        {game(110, 11, 0), 0, 1, 0},   /* floor 11 without combo points */
        {game(100, 10, 2), 0, 0, 0},
        {game(5000, 100, 20), 1, 1, 1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(hiscore_qualifies(&t, c.candidate, HISCORE_BY_SCORE), c.by_score) << c.candidate.score;
        EXPECT_EQ(hiscore_qualifies(&t, c.candidate, HISCORE_BY_FLOOR), c.by_floor) << c.candidate.score;
        EXPECT_EQ(hiscore_qualifies(&t, c.candidate, HISCORE_BY_COMBO), c.by_combo) << c.candidate.score;
    }
}

TEST(HiscoreTable, TieWithWeakestReplacesIt)
{
    HISCORE_TABLE t = default_table();
    // The tie takes place 4 and keeps it after the sort, so 279 above it is untouched.
    insert_hiscore(&t, game(119, 0, 0), HISCORE_BY_SCORE);
    sort_hiscores(&t, HISCORE_BY_SCORE);
    EXPECT_STREQ(t.entry[4].name, "NEW");
    EXPECT_EQ(t.entry[3].score, 279);
}

TEST(HiscoreTable, NewEntryReplacesFirstOfTiedLastPlacesAndStaysAboveTheOther)
{
    HISCORE_TABLE t = default_table();
    t.entry[3] = game(100, 1, 1);
    strcpy(t.entry[3].name, "OLA");
    t.entry[4] = game(100, 2, 2);
    strcpy(t.entry[4].name, "OLB");
    // Of the two tied 100s, the one at place 3 is replaced, and sorting by score keeps NEW above
    // OLB since the sort keeps the order of ties.
    insert_hiscore(&t, game(100, 9, 9), HISCORE_BY_SCORE);
    EXPECT_STREQ(t.entry[3].name, "NEW");
    EXPECT_STREQ(t.entry[4].name, "OLB");
    sort_hiscores(&t, HISCORE_BY_SCORE);
    EXPECT_STREQ(t.entry[3].name, "NEW");
    EXPECT_STREQ(t.entry[4].name, "OLB");
}

TEST(HiscoreTable, SortIsStableAndDescendingByTheTablesKey)
{
    HISCORE_TABLE t;
    const int floors[5] = {5, 40, 5, 40, 20};
    for (int i = 0; i < 5; i++) {
        // Scores 1000 down to 996 with floors 5, 40, 5, 40, 20; by floor the 40s B and D lead,
        // then E, then the 5s A and C in their first order.
        t.entry[i] = game(1000 - i, floors[i], 0);
        t.entry[i].name[0] = (char)('A' + i);
    }
    sort_hiscores(&t, HISCORE_BY_FLOOR);
    const char order[] = "BDEAC";
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(t.entry[i].name[0], order[i]) << "place " << i;
}

TEST(HiscoreTable, ValuesCompareUnsigned)
{
    HISCORE_TABLE t = default_table();
    /* -1 reads as 4294967295: above every real score... */
    HISCORE huge = game(-1, 1, 1);
    EXPECT_EQ(hiscore_qualifies(&t, huge, HISCORE_BY_SCORE), 1);
    insert_hiscore(&t, huge, HISCORE_BY_SCORE);
    sort_hiscores(&t, HISCORE_BY_SCORE);
    EXPECT_EQ(t.entry[0].score, -1);
    /* ...and, being 10,000,000 or more, never overwritten itself. */
    for (int i = 0; i < 4; i++)
        insert_hiscore(&t, game(5000 + i, 1, 1), HISCORE_BY_SCORE);
    // Five games go into four replaceable places, so 5000 drops out and 5001 ends last.
    insert_hiscore(&t, game(9000, 1, 1), HISCORE_BY_SCORE);
    sort_hiscores(&t, HISCORE_BY_SCORE);
    EXPECT_EQ(t.entry[0].score, -1);
    EXPECT_EQ(t.entry[1].score, 9000);
    EXPECT_EQ(t.entry[4].score, 5001);
}

TEST(HiscoreTable, PermanentEntriesAreNeverTaken)
{
    HISCORE_TABLE t;
    for (int i = 0; i < 5; i++)
        t.entry[i] = game(10000000 + i, 1, 1);
    HISCORE_TABLE before = t;
    insert_hiscore(&t, game(20000000, 1, 1), HISCORE_BY_SCORE);
    // Byte-for-byte equality shows no field changed, though 20,000,000 outranks every entry.
    EXPECT_EQ(memcmp(&t, &before, sizeof t), 0);
}
