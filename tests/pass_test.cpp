/*
 * Runs whole game passes through the GameTest fixture's pass and passes helpers, which take the
 * input bits for each pass. It then checks the scroll, clock, hurry level, death fall, game-over
 * panel, edge timer and sound randomness those passes leave behind. Fields such as scrolled,
 * scroll_speed or the player's position are set by hand between passes, so the next pass starts
 * from them.
 */
#include "tests/game_fixture.h"

typedef GameTest Pass;

TEST_F(Pass, NothingMovesUntilTheViewHasClimbed)
{
    passes(300, 0);
    EXPECT_EQ(floor_table.scrolled, 0);
    EXPECT_EQ(game_clock, 0);
    EXPECT_EQ(ps.scroll_speed, -1);
    EXPECT_EQ(player.y, 431.0);
}

TEST_F(Pass, HalfSpeedScrollMovesOnOddPassesAndTheClockThenSpeedsUp)
{
    floor_table.scrolled = 101;
    for (int i = 1; i <= 20; i++) {
        int before = floor_table.scrolled;
        pass(0);
        // Half speed moves the tower one pixel when pass_count is odd and none when it is even.
        EXPECT_EQ(floor_table.scrolled - before, ps.pass_count % 2) << "pass " << i;
    }
    EXPECT_EQ(ps.scroll_speed, 0);
    EXPECT_EQ(game_clock, 20);
    // 20 + 1480 passes bring the clock to 1500, so the next pass raises the hurry level and the
    // speed, and the banner then climbs 2 pixels a pass from 479.
    passes(1480, 0);
    EXPECT_EQ(game_clock, 1500);
    EXPECT_EQ(ps.hurry_index, 0);
    pass(0); /* the 1501st pass since the scroll started */
    EXPECT_EQ(ps.hurry_index, 1);
    EXPECT_EQ(ps.scroll_speed, 1);
    EXPECT_EQ(hurry_banner_y, 479);
    pass(0);
    EXPECT_EQ(hurry_banner_y, 477);
}

TEST_F(Pass, FastestScrollTurnsTheClockBack)
{
    floor_table.scrolled = 200;
    ps.scroll_speed = 5;
    ps.hurry_index = 5;
    game_clock = 1000;
    pass(0);
    // At the top speed and hurry level the clock still gains 1 but loses 45, so 1000 becomes 956.
    EXPECT_EQ(game_clock, 1000 + 1 - 45);
}

TEST_F(Pass, HighFeetScrollFastButAddOneRowAPass)
{
    // scrolled_after minus scrolled is that pass's scroll, and rows_added counts new top rows: at
    // most one a pass, even when the 110 to 128 case crosses the boundaries at 112 and 128.
    struct Case {
        int scrolled, scroll_speed;
        double y;
        int scrolled_after, rows_added;
    } cases[] = {
        {0, -1, -5, 13, 0},    /* feet above the screen: 13 pixels */
        {15, -1, -5, 28, 1},   /* crosses one 16-pixel boundary */
        {110, 5, -5, 128, 1},  /* 18 pixels, two boundaries, one row */
        {0, -1, 159, 1, 0},
        {0, -1, 19, 10, 0},
        {0, -1, 99, 4, 0},
    };
    for (const Case &c : cases) {
        start(4321, 0);
        floor_table.scrolled = c.scrolled;
        ps.scroll_speed = c.scroll_speed;
        player.y = c.y;
        player.dy = 0;
        player.jump_state = 3;
        int top = floor_table.rows[FLOOR_ROWS - 1].number;
        /* The move step adds nothing: dy is 0 and gravity comes after it. */
        pass(0);
        EXPECT_EQ(floor_table.scrolled, c.scrolled_after) << "y " << c.y << " from " << c.scrolled;
        EXPECT_EQ(floor_table.rows[FLOOR_ROWS - 1].number - top, c.rows_added)
            << "y " << c.y << " from " << c.scrolled;
    }
}

/* Falls from floor 3: the splat comes 14 passes after the pass of the death. */
TEST_F(Pass, DeathFallAndSplat)
{
    // A fall from a higher floor lasts longer: the splat comes 14 passes after the death from
    // floor 3 and 249 passes after it from floor 60.
    for (int floor : {3, 60}) {
        start(4321, 0);
        player.floor = floor;
        player.combo_timer = 40;
        player.combo_jumps = 2;
        player.combo_count = 9;
        player.y = 541;
        player.jump_state = 3;
        pass(0);
        EXPECT_EQ(player.game_over, 9) << "set to 1, then the panel's first step";
        EXPECT_EQ(player.combo_timer, 0) << "the running combo is lost";
        EXPECT_EQ(player.combo_points, 0);
        EXPECT_EQ(ps.fall_ticks, 2);
        int splat_after = floor == 3 ? 14 : 249;
        for (int i = 1; i < splat_after; i++) {
            pass(0);
            ASSERT_EQ(player.shake, 0) << "floor " << floor << ", pass " << i << " after the death";
        }
        pass(0);
        EXPECT_EQ(player.shake, 23) << "floor " << floor;
        EXPECT_EQ(ps.fall_ticks, 0);
        EXPECT_EQ(player.combo_points, 0);
    }
}

TEST_F(Pass, GameOverGrowsThenTheJumpEndsTheGame)
{
    player.y = 541;
    player.jump_state = 3;
    pass(0);
    passes(31, INPUT_JUMP);
    // The panel grows by 8 a pass from 1, so after 32 passes it stands at 257.
    EXPECT_EQ(player.game_over, 1 + 8 * 32);
    EXPECT_NE(ps.running, 0) << "the jump counts only above 250";
    pass(0);
    EXPECT_NE(ps.running, 0);
    pass(INPUT_JUMP);
    EXPECT_EQ(ps.running, 0);
    passes(20, 0);
    // It keeps growing after the run ends, but 20 more passes take it only to 305, not to 273 +
    // 160.
    EXPECT_EQ(player.game_over, 305);
}

TEST_F(Pass, EdgeTimerRunsFromOneToFifty)
{
    /* Stand with only the left foot on floor 1. */
    const FLOOR &row = floor_table.rows[7];
    player.y = 351;
    player.x = 16 * row.right + 15 - 11 + 5;
    int highest = 0;
    for (int i = 0; i < 120; i++) {
        pass(0);
        ASSERT_EQ(player.edge, 1);
        ASSERT_GE(player.edge_timer, 1);
        ASSERT_LE(player.edge_timer, 50);
        if (player.edge_timer > highest)
            highest = player.edge_timer;
    }
    EXPECT_EQ(highest, 50);
    player.x = 16 * row.left + 40;
    pass(0);
    EXPECT_EQ(player.edge, 0);
    EXPECT_EQ(player.edge_timer, 0);
}

TEST_F(Pass, SilentGamesDrawNoPitch)
{
    SAMPLE *s = create_sample(8, 0, 11025, 16);
    ASSERT_NE(s, nullptr);
    for (int volume : {0, 100}) {
        config.sound_volume = volume;
        seed_game_random(77);
        play_sound(s, 1, 1);
        play_sound(s, 0, 0);
        play_sound(NULL, 1, 1);
        // At volume 100 the three calls together take exactly one random number; at volume 0 they
        // take none.
        int next = game_random();
        seed_game_random(77);
        if (volume)
            game_random();
        EXPECT_EQ(next, game_random()) << "volume " << volume;
    }
    destroy_sample(s);
}
