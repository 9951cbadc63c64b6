/*
 * Checks how the tower's rows are built, found and placed. A layout seed and add_floor_row build
 * every table here. The tests cover the start tower, the hit and floor-number queries by pixel,
 * fine scrolling, the rules for labels, themes and widths over thousands of generated rows, and
 * whether the layout depends only on its own seed. The two helpers seed the layout generator
 * before adding rows, so the same seed always gives the same tower.
 */
#include <gtest/gtest.h>
#include <string.h>
#include <vector>
#include "frostwell.h"

/* The tower a game starts with: cleared, then 30 rows. */
static void build_start_tower(FLOOR_TABLE *t, unsigned seed)
{
    // Seeding comes first, so the rows that follow depend on the seed alone.
    seed_layout_random(seed);
    memset(t, 0x55, sizeof *t); /* stale values must not matter */
    clear_floors(t);
    for (int i = 0; i < 30; i++)
        add_floor_row(t);
}

/* Every row that appears at the top while rows are added, start tower first. */
static std::vector<FLOOR> tower_rows(unsigned seed, int count)
{
    // Rows come out numbered from 1 in the order added: rows[250] is the row numbered 251.
    FLOOR_TABLE t;
    std::vector<FLOOR> rows;
    seed_layout_random(seed);
    clear_floors(&t);
    for (int i = 0; i < count; i++) {
        add_floor_row(&t);
        // After each add_floor_row, the newest row is the last one in the table.
        rows.push_back(t.rows[FLOOR_ROWS - 1]);
    }
    return rows;
}

// Row i carries number i-1 from row 2 up, and rows 0 and 1 are numbered 0. Row 2 is the full-width
// ground, columns 0 to 40, and floors follow every five rows from row 7. A point on the ground
// surface, y = 431, gives 9999.
TEST(Floors, StartTower)
{
    FLOOR_TABLE t;
    build_start_tower(&t, 77);
    EXPECT_EQ(t.scrolled, 0);
    EXPECT_EQ(t.rows[0].number, 0);
    EXPECT_EQ(t.rows[1].number, 0);
    EXPECT_NE(t.rows[0].empty, 0);
    for (int i = 2; i < FLOOR_ROWS; i++)
        EXPECT_EQ(t.rows[i].number, i - 1);
    EXPECT_EQ(t.rows[2].empty, 0);
    EXPECT_EQ(t.rows[2].left, 0);
    EXPECT_EQ(t.rows[2].right, 40);
    for (int i : {7, 12, 17, 22, 27})
        EXPECT_EQ(t.rows[i].empty, 0) << "row " << i;
    EXPECT_EQ(floor_hit(&t, 200, 431), 9999);
    EXPECT_EQ(floor_number_at(&t, 431), 1);
}

// Columns are 16 pixels wide: 16*right+15 still hits and 16*right+16 misses. The band of row 7
// runs from y 351 to 366. Within it, the hit value grows by one for each pixel below the surface:
// 366 gives 9999+15 = 10014. Above the table, below the screen and off to the left, the hit is 0.
TEST(Floors, Queries)
{
    FLOOR_TABLE t;
    build_start_tower(&t, 77);
    const FLOOR &first = t.rows[7]; /* floor 1, surface at y = 351 */
    struct Case {
        const char *what;
        int x, y, hit, number;
    } cases[] = {
        {"right end of floor 1", 16 * first.right + 15, 351, 9999, 6},
        {"one pixel beyond it", 16 * first.right + 16, 351, 0, 6},
        {"left end of floor 1", 16 * first.left, 351, 9999, 6},
        {"one pixel before it", 16 * first.left - 1, 351, 0, 6},
        {"just above the band of row 7", 16 * first.left, 350, 0, 7},
        {"bottom of the band of row 7", 16 * first.left, 366, 10014, 6},
        {"just below the band of row 7", 16 * first.left, 367, 0, 5},
        {"empty row above the ground", 200, 420, 0, 1 + 1},
        {"bottom edge of the screen", 200, 479, 0, 0},
        {"far below", 200, 5000, 0, 0},
        {"top row still in the table", 200, -33, 0, 30},
        {"above the table", 200, -34, 0, 0},
        {"one pixel left of the screen", -1, 431, 0, 1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(floor_hit(&t, c.x, c.y), c.hit) << c.what;
        EXPECT_EQ(floor_number_at(&t, c.y), c.number) << c.what;
    }
}

TEST(Floors, FineScrollMovesTheSurface)
{
    FLOOR_TABLE t;
    build_start_tower(&t, 77);
    // With 5 pixels of fine scroll, the surface moves from y 431 to 436. y 431 then gives 9994,
    // five less than at the surface.
    t.scrolled = 16 * 3 + 5; /* rows drawn 5 pixels lower */
    EXPECT_EQ(floor_hit(&t, 200, 436), 9999);
    EXPECT_EQ(floor_hit(&t, 200, 431), 9994);
}

// Only every fifth row is a floor, numbered f = (n-1)/5. Its theme is f/100, capped at 9. Every
// tenth floor carries its number as a label, and every fiftieth floor is full width. For example,
// row 251 is floor 50: labelled 50 and running from 0 to 40.
TEST(Floors, FullWidthFloorsLabelsThemesAndWidths)
{
    std::vector<FLOOR> rows = tower_rows(4242, 6000);
    for (const FLOOR &row : rows) {
        int n = row.number;
        if ((n - 1) % 5 != 0) {
            EXPECT_NE(row.empty, 0) << "row " << n;
            EXPECT_EQ(row.label, 0) << "row " << n;
            continue;
        }
        int f = (n - 1) / 5;
        ASSERT_EQ(row.empty, 0) << "floor " << f;
        EXPECT_EQ(row.theme, (f / 100 < 9 ? f / 100 : 9)) << "floor " << f;
        EXPECT_EQ(row.label, f % 10 == 0 ? f : 0) << "floor " << f;
        if (f % 50 == 0) {
            EXPECT_EQ(row.left, 0) << "floor " << f;
            EXPECT_EQ(row.right, 40) << "floor " << f;
            continue;
        }
        /* Widest floor up to each height: 15 columns up to floor 30, one
         * fewer every 30 floors, 7 from floor 241 on. */
        static const int narrowing[8] = {30, 60, 90, 120, 150, 180, 210, 240};
        // k runs from 7 down, so the last match is the lowest threshold not below f. For f = 95,
        // the matches are k = 7 down to 3, so widest = 15 - 3 = 12. Above floor 240 nothing
        // matches and the width stays 7.
        int widest = 7;
        for (int k = 7; k >= 0; k--)
            if (f <= narrowing[k])
                widest = 15 - k;
        int columns = row.right - row.left + 1;
        EXPECT_GE(columns, 7) << "floor " << f;
        EXPECT_LE(columns, widest) << "floor " << f;
        EXPECT_GE(row.left, 5) << "floor " << f;
        EXPECT_LE(row.right, 34) << "floor " << f;
    }
    EXPECT_EQ(rows[250].number, 251);
    EXPECT_EQ(rows[250].label, 50);
    EXPECT_EQ(rows[500].label, 100);
    EXPECT_EQ(rows[0].label, 0);
}

// The same layout seed gives the same rows byte for byte, even after 1000 numbers are drawn from
// the game generator in between. Seed 100 must place more than 100 of the floors differently. Both
// towers share the row numbering, so the empty rows fall at the same places in each.
TEST(Floors, SameSeedSameTowerOtherSeedOtherTower)
{
    std::vector<FLOOR> a = tower_rows(99, 3000);
    seed_game_random(5); /* the effect generator must not matter */
    for (int i = 0; i < 1000; i++)
        game_random();
    std::vector<FLOOR> b = tower_rows(99, 3000);
    std::vector<FLOOR> c = tower_rows(100, 3000);
    ASSERT_EQ(a.size(), b.size());
    int differing = 0;
    for (size_t i = 0; i < a.size(); i++) {
        EXPECT_EQ(0, memcmp(&a[i], &b[i], sizeof(FLOOR))) << "row " << i;
        if (a[i].empty == 0 && (a[i].left != c[i].left || a[i].right != c[i].right))
            differing++;
    }
    EXPECT_GT(differing, 100);
}
