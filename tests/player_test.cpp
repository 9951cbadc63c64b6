/*
 * Checks the player's movement, both through whole passes of the fixture and by calling
 * move_player, start_jump and reset_player on a bare PLAYER. Expected speeds and positions are
 * compared as exact doubles, written with the same operations the game performs. Any change in the
 * order of steering, jumping, moving and gravity within a pass therefore shows up here.
 */
#include <math.h>
#include "tests/game_fixture.h"

uint8_t GameTest::next_bits;

typedef GameTest Player;

TEST_F(Player, StandsStillWithoutInput)
{
    pass(0);
    EXPECT_EQ(player.x, 200.0);
    EXPECT_EQ(player.y, 431.0);
    EXPECT_EQ(player.dx, 0.0);
    EXPECT_EQ(player.dy, 0.0);
    EXPECT_EQ(player.jump_state, 0);
    EXPECT_EQ(player.floor, 0);
}

TEST_F(Player, RunsUpToTheSpeedLimitAndJumpsFromBeyondIt)
{
    double expected = 0.0;
    // Each pass adds 0.3 until the sum reaches 12, where it is clamped; 40 passes land exactly on
    // 12.
    for (int i = 1; i <= 40; i++) {
        pass(INPUT_RIGHT);
        expected = expected + 0.3;
        if (expected >= 12)
            expected = 12;
        ASSERT_EQ(player.dx, expected) << "pass " << i;
    }
    EXPECT_EQ(player.dx, 12.0);
    double x = player.x;
    /* Steering pushes dx to 12.3, which the jump sees; the move uses 12. */
    pass(INPUT_RIGHT | INPUT_JUMP);
    EXPECT_EQ(player.x, x + 12.0);
    // The jump speed -24.6 is twice the steered 12.3, and gravity adds 0.8 in the same pass.
    EXPECT_EQ(player.dy, -24.6 + 0.8);
    EXPECT_NE(player.spinning, 0);
    EXPECT_EQ(player.spin_angle, 0x80000);
}

TEST_F(Player, JumpFromRestEndsItsRiseInTheFifteenthTick)
{
    pass(0);
    pass(INPUT_JUMP);
    EXPECT_EQ(player.jump_state, 1);
    EXPECT_EQ(player.y, 431.0 - 12.0);
    passes(13, INPUT_JUMP);
    EXPECT_EQ(player.jump_state, 1) << "14 ticks into the jump";
    pass(INPUT_JUMP);
    /* The rise ended (state 2) and, in the air, became a fall. */
    EXPECT_EQ(player.jump_state, 3);
    EXPECT_GT(player.dy, 0.0);
    EXPECT_LT(player.dy, 1e-14);
    EXPECT_EQ(player.spinning, 0);
}

TEST_F(Player, LeftWinsOverRight)
{
    pass(INPUT_LEFT | INPUT_RIGHT);
    EXPECT_EQ(player.dx, -0.3);
    pass(INPUT_RIGHT);
    // Pushing against the motion first keeps 0.7 of dx and then adds 0.3; with no input, 0.9 of dx
    // is kept.
    EXPECT_EQ(player.dx, -0.3 * 0.7 + 0.3);
    pass(0);
    EXPECT_EQ(player.dx, (-0.3 * 0.7 + 0.3) * 0.9);
}

TEST(PlayerMoves, JumpsWallsAndLimits)
{
    // At a wall x stops at 555 or 85 and dx bounces back at 0.9 of its size, so 12 becomes -10.8.
    // A fall is capped at 12 and a rise at -100 before gravity adds 0.8, giving 12.8 and -99.2. A
    // rise that gravity turns positive becomes state 2.
    struct Case {
        const char *what;
        double x, dx, dy;
        int jump_state;
        double x_after, dx_after, dy_after;
        int jump_state_after;
    } cases[] = {
        {"right wall", 550, 12, 0, 0, 555, -10.8, 0, 0},
        {"left wall", 90, -12, 0, 0, 85, 10.8, 0, 0},
        {"beyond the speed limit", 300, 13, 0, 0, 312, 12, 0, 0},
        {"falling speed limit", 300, 0, 12.5, 3, 300, 0, 12.8, 3},
        {"rising speed limit", 300, 0, -130, 1, 300, 0, -99.2, 1},
        {"gravity ends the rise", 300, 0, -0.5, 1, 300, 0, -0.5 + 0.8, 2},
        {"no gravity on the floor", 300, 0, 0, 0, 300, 0, 0, 0},
    };
    for (const Case &c : cases) {
        PLAYER p = PLAYER();
        p.x = c.x;
        p.y = 300;
        p.dx = c.dx;
        p.dy = c.dy;
        p.jump_state = c.jump_state;
        move_player(&p);
        EXPECT_EQ(p.x, c.x_after) << c.what;
        EXPECT_EQ(p.dx, c.dx_after) << c.what;
        EXPECT_EQ(p.dy, c.dy_after) << c.what;
        EXPECT_EQ(p.jump_state, c.jump_state_after) << c.what;
    }
    PLAYER deep = PLAYER();
    deep.y = 995;
    deep.dy = 12;
    deep.jump_state = 3;
    move_player(&deep);
    // 995 + 12 would be 1007, but y stops at 1000.
    EXPECT_EQ(deep.y, 1000.0);

    // The jump speed is -12 or twice |dx|, whichever is faster: 8 gives -16 and 11 gives -22. Only
    // 11.5 among these makes the jump spin.
    struct Jump {
        double dx, dy;
        int spinning;
    } jumps[] = {{0, -12, 0}, {-5, -12, 0}, {8, -16, 0}, {-8, -16, 0}, {11, -22, 0}, {11.5, -23, 1}};
    for (const Jump &j : jumps) {
        PLAYER p = PLAYER();
        p.dx = j.dx;
        p.spin_angle = 77;
        EXPECT_EQ(start_jump(&p), -1);
        EXPECT_EQ(p.dy, j.dy) << "dx " << j.dx;
        EXPECT_EQ(p.spinning != 0, j.spinning != 0) << "dx " << j.dx;
        EXPECT_EQ(p.spin_angle, 0);
        EXPECT_EQ(start_jump(&p), 0) << "no second jump in the air";
    }
}

TEST(PlayerReset, KeepsPositionAndAngle)
{
    PLAYER p;
    // Filling with 0x7F leaves any field that reset_player does not set holding a non-zero value,
    // so the checks below show which fields it sets.
    memset(&p, 0x7F, sizeof p);
    p.x = 3;
    p.y = 4;
    p.spin_angle = 5;
    reset_player(&p);
    EXPECT_EQ(p.x, 3.0);
    EXPECT_EQ(p.y, 4.0);
    EXPECT_EQ(p.spin_angle, 5);
    EXPECT_EQ(p.jump_latch, 1);
    EXPECT_EQ(p.dx, 0.0);
    EXPECT_EQ(p.combo_timer, 0);
    EXPECT_EQ(p.game_over, 0);
    EXPECT_EQ(p.last_combo, 0);
}

/* Jump held through a landing: ReJump off waits for a release, ReJump on
 * jumps again in the pass after the landing. */
TEST_F(Player, HoldingJumpThroughALanding)
{
    // rejump 0 is off and -1 is on, as passed to start.
    for (int rejump : {0, -1}) {
        start(4321, rejump);
        pass(0);
        pass(INPUT_JUMP);
        int landed_at = 0;
        for (int i = 0; i < 60 && !landed_at; i++) {
            pass(INPUT_JUMP);
            if (player.jump_state == 0)
                landed_at = i;
        }
        ASSERT_NE(landed_at, 0) << "rejump " << rejump;
        EXPECT_EQ(player.dy, 0.0);
        pass(INPUT_JUMP);
        EXPECT_EQ(player.jump_state, rejump ? 1 : 0) << "rejump " << rejump;
    }
}

TEST_F(Player, JumpHeldFromTheStartDoesNothingWithoutReJump)
{
    passes(5, INPUT_JUMP);
    EXPECT_EQ(player.jump_state, 0);
    pass(0);
    pass(INPUT_JUMP);
    EXPECT_EQ(player.jump_state, 1);
}

TEST_F(Player, WalksOffAFloorEnd)
{
    /* Stand on floor 1 near its right end and walk off. */
    const FLOOR &row = floor_table.rows[7];
    player.y = 351;
    player.x = 16 * row.right + 15 - 11 - 3;
    pass(0);
    ASSERT_EQ(player.jump_state, 0);
    EXPECT_EQ(player.edge, 0);
    int passes_run = 0;
    while (player.jump_state == 0 && passes_run < 40) {
        pass(INPUT_RIGHT);
        passes_run++;
        if (player.jump_state == 0 && player.edge != 0) {
            EXPECT_EQ(player.edge, 1) << "only the left foot on the floor";
        }
    }
    EXPECT_EQ(player.jump_state, 3);
    EXPECT_EQ(player.dy, 0.0) << "gravity starts in the next pass";
    pass(0);
    EXPECT_EQ(player.dy, 0.8);
}
