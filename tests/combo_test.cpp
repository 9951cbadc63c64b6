/*
 * Drives the combo and floor rules through the globals that GameTest sets up: player, ps,
 * floor_table, config, key, fun_mode and the star table. The player stands with their feet on
 * floor_table row 10, and each tick relabels that row as a chosen floor. A tick runs
 * advance_combo_timer before track_floor, so a combo that ran out is paid before the landing on
 * this tick is counted. The tests check what a combo pays, the score (ten per floor plus combo
 * points), the reward stars by praise level and eye candy, the praise message's size over its 80
 * updates, the fun-mode praise key and the floor milestones.
 */
#include "tests/game_fixture.h"

/* Combo rules, one tick at a time: the combo timer, then floor tracking,
 * with the player standing on whichever floor the case names. */
class Combo : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        player.jump_state = 0;
        player.y = 303; /* feet on row 10 */
        clear_stars();
        combo_message_timer = 0;
    }
    void tick_on(int floor)
    {
        // A row number of 5 * floor + 1 is read by track_floor as floor `floor`, which the tests
        // confirm through player.floor.
        floor_table.rows[10].number = 5 * floor + 1;
        advance_combo_timer(&player);
        track_floor(&player);
    }
    void ticks_on(int floor, int count)
    {
        for (int i = 0; i < count; i++)
            tick_on(floor);
    }
};

// Landing on 2 and then on 4 gives combo_count 4 over 2 jumps. The timer then counts down from the
// second landing, reaching 1 after 99 more ticks, and the 100th tick pays 16 points and starts the
// 80-update message.
TEST_F(Combo, TwoJumpsOfTwoFloors)
{
    tick_on(2);
    ticks_on(2, 50);
    tick_on(4);
    EXPECT_EQ(player.combo_count, 4);
    EXPECT_EQ(player.combo_jumps, 2);
    ticks_on(4, 99);
    EXPECT_EQ(player.combo_points, 0);
    EXPECT_EQ(player.combo_timer, 1);
    tick_on(4); /* 100 ticks after the second landing */
    EXPECT_EQ(player.combo_points, 16);
    EXPECT_EQ(player.last_combo, 4);
    EXPECT_EQ(player.best_combo, 4);
    EXPECT_EQ(combo_message_timer, 80);
    EXPECT_EQ(player_score(&player), 40 + 16);
}

// One landing is a single jump, and it never starts the combo timer.
TEST_F(Combo, ASingleJumpPaysNothing)
{
    tick_on(5);
    ticks_on(5, 150);
    EXPECT_EQ(player.combo_timer, 0);
    EXPECT_EQ(player.combo_points, 0);
    EXPECT_EQ(player.best_combo, 0);
    EXPECT_EQ(combo_message_timer, 0);
}

TEST_F(Combo, EndsTheTickAfterALandingOneFloorUpOrDown)
{
    for (int last : {7, 5}) {
        // Each pass starts from a fresh player, whose y must be set again to stand on row 10.
        player = PLAYER();
        player.y = 303;
        tick_on(2);
        tick_on(4);
        tick_on(6);
        tick_on(last);
        EXPECT_EQ(player.combo_timer, 1) << "then floor " << last;
        EXPECT_EQ(player.combo_points, 0);
        tick_on(last);
        EXPECT_EQ(player.combo_points, 36) << "then floor " << last;
        EXPECT_EQ(player.floor, last);
        // Floors 2, 4 and 6 make the combo, which pays 36 the tick after the one-floor landing;
        // the score then follows the floor the player ended on.
        EXPECT_EQ(player_score(&player), 10 * last + 36);
    }
}

TEST_F(Combo, StandingLowerLowersTheScore)
{
    tick_on(14);
    // The score follows the current floor, not the highest: 12 floors give 120.
    tick_on(12);
    EXPECT_EQ(player.floor, 12);
    EXPECT_EQ(player_score(&player), 120);
}

TEST_F(Combo, NoFloorTrackingInTheAir)
{
    // A jump_state of 3 is airborne: the floor stays 0 and no combo starts.
    player.jump_state = 3;
    tick_on(9);
    EXPECT_EQ(player.floor, 0);
    EXPECT_EQ(player.combo_timer, 0);
}

TEST_F(Combo, RewardStarsByPraiseLevel)
{
    struct Case {
        int floors, eye_candy, stars;
    } cases[] = {
        {24, 0, 0}, {25, 0, 16}, {34, 0, 16}, {35, 0, 32}, {199, 0, 96},
        {200, 0, 112}, {5000, 0, 112}, {200, 1, 0}, {200, 2, 0},
    };
    for (const Case &c : cases) {
        clear_stars();
        config.eye_candy = c.eye_candy;
        show_reward(c.floors);
        EXPECT_EQ(live_stars(), c.stars) << c.floors << " floors, eye candy " << c.eye_candy;
        EXPECT_EQ(combo_message_timer, 80);
        EXPECT_EQ(combo_message_scale, 0);
    }
    /* A full star table drops new stars without harm. */
    config.eye_candy = 0;
    for (int i = 0; i < 10; i++)
        show_reward(200);
    // Ten rewards of 200 would need 1120 stars; the table stops at STAR_SLOTS and spawn_star then
    // returns -1.
    EXPECT_EQ(live_stars(), STAR_SLOTS);
    EXPECT_EQ(spawn_star(10, 10), -1);
}

TEST_F(Combo, PraiseMessageGrowsHoldsAndShrinks)
{
    show_reward(10);
    int updates = 0, largest = 0;
    while (combo_message_timer != 0 && updates < 200) {
        advance_animations();
        updates++;
        if (combo_message_scale > largest)
            largest = combo_message_scale;
        // The scale peaks by update 20, and after the 80 updates it has fallen by nine steps of
        // 6554.
        if (updates == 20) {
            EXPECT_EQ(combo_message_scale, 65540);
        }
    }
    EXPECT_EQ(updates, 80);
    EXPECT_EQ(largest, 65540);
    EXPECT_EQ(combo_message_scale, 65540 - 9 * 6554);
}

TEST_F(Combo, FunModeKeysPraiseOncePerPress)
{
    // With fun_mode -1, KEY_9 praises on the press only: holding the key does nothing more until
    // it is released and pressed again, and it never adds combo points.
    fun_mode = -1;
    key[KEY_9] = 1;
    reward_keys(&ps);
    EXPECT_EQ(live_stars(), 96);
    reward_keys(&ps);
    EXPECT_EQ(live_stars(), 96) << "held: no second praise";
    key[KEY_9] = 0;
    reward_keys(&ps);
    key[KEY_9] = 1;
    reward_keys(&ps);
    EXPECT_EQ(live_stars(), 192);
    EXPECT_EQ(player.combo_points, 0);
}

TEST_F(Combo, FloorMilestones)
{
    player.floor = 49;
    celebrate_floor_milestone(&ps, &player);
    EXPECT_EQ(live_stars(), 0);
    player.floor = 50;
    celebrate_floor_milestone(&ps, &player);
    EXPECT_EQ(live_stars(), 25);
    EXPECT_EQ(ps.next_cheer_floor, 100);
    // From 230, only the next milestone is celebrated on this tick, moving the mark from 100 to
    // 150 and adding 50 stars.
    player.floor = 230; /* one celebration per tick */
    celebrate_floor_milestone(&ps, &player);
    EXPECT_EQ(live_stars(), 75);
    EXPECT_EQ(ps.next_cheer_floor, 150);
}
