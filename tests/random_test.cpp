/*
 * Pins down the game's two random generators: fixed seeds must give fixed first draws, a game seed
 * of 0 must give only zeros, and a million draws must stay in range, game draws in 0..65534 and
 * layout draws in 0..32767. A game seed of two billion must still give a draw inside the game
 * range. Each case reseeds before it draws, so the generators' shared state does not leak between
 * cases.
 */
#include <gtest/gtest.h>
#include "frostwell.h"

struct WorkedSequence {
    int layout; /* 1: layout generator, 0: game generator */
    int seed;
    int draws[5];
};

TEST(Random, WorkedSequences)
{
    const WorkedSequence cases[] = {
        {1, 1, {41, 18467, 6334, 26500, 19169}},
        {0, 1, {28143, 2839, 60346, 11479, 63450}},
        {0, 1000, {29390, 21162, 54054, 11045, 12338}},
    };
    for (const WorkedSequence &c : cases) {
        if (c.layout)
            seed_layout_random((unsigned)c.seed);
        else
            seed_game_random(c.seed);
        for (int i = 0; i < 5; i++)
            EXPECT_EQ(c.layout ? layout_random() : game_random(), c.draws[i])
                << (c.layout ? "layout" : "game") << " seed " << c.seed << " draw " << i;
    }
}

TEST(Random, GameGeneratorSeededWithZeroStaysZero)
{
    // Zero is a fixed point of the game generator, so each of 100 draws must be 0.
    seed_game_random(0);
    for (int i = 0; i < 100; i++)
        ASSERT_EQ(game_random(), 0);
}

TEST(Random, RangesOverLongRuns)
{
    seed_game_random(12345);
    // The largest unsigned seed checks that the layout generator has no edge case at the top of
    // its seed range.
    seed_layout_random(0xFFFFFFFFu);
    for (int i = 0; i < 1000000; i++) {
        int g = game_random();
        ASSERT_GE(g, 0);
        ASSERT_LT(g, 65535);
        int l = layout_random();
        ASSERT_GE(l, 0);
        ASSERT_LE(l, 32767);
    }
}

TEST(Random, LargeGameSeedIsBroughtIntoRange)
{
    seed_game_random(2000000000);
    int g = game_random();
    EXPECT_GE(g, 0);
    EXPECT_LT(g, 65535);
}
