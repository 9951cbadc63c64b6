/* Which character frame a player state shows, facing which way, and how
 * the running step is wrapped. */
#include <gtest/gtest.h>
#include "draw/playfield.h"

namespace {

// One row of the movement table: the inputs for a PLAYER and choose_character_pose, then the pose
// they should give and the run_frame expected after the call.
struct PoseCase {
    const char *what;
    int jump_state;
    double dx, dy, y;
    int edge, spinning, run_frame, scrolled, updates;
    int frame, mirrored, rotated, left, top, run_frame_after;
};

// Idle frames depend on the update count and on the scroll: scrolled 201 at y 431 shows frame 11,
// 200 does not. Running frames are a base frame plus the step, so a step of 2 at speed 3 shows 3,
// while a step of 4 wraps to 0 and shows the base frame 1. At x 200.7 the left edge is 186, and
// only teetering moves it.
const PoseCase cases[] = {
    /* what                        js  dx     dy    y    edge spin run scr  upd   frame mir rot left top run' */
    {"standing still, idle A",     0,  0.01,  0.0, 431, 0, 0, 2, 0, 5,      9,  0, 0, 186, 380, 0},
    {"standing still, plain",      0,  0.01,  0.0, 431, 0, 0, 0, 0, 20,     0,  0, 0, 186, 380, 0},
    {"standing still, idle B",     0, -0.01,  0.0, 431, 0, 0, 0, 0, 30,    10,  1, 0, 186, 380, 0},
    {"standing, end of second",    0,  0.0,   0.0, 431, 0, 0, 0, 0, 40,     0,  1, 0, 186, 380, 0},
    {"low on a scrolled screen",   0,  0.01,  0.0, 431, 0, 0, 0, 201, 5,   11,  0, 0, 186, 380, 0},
    {"low but barely scrolled",    0,  0.01,  0.0, 431, 0, 0, 0, 200, 5,    9,  0, 0, 186, 380, 0},
    {"high on a scrolled screen",  0,  0.01,  0.0, 400, 0, 0, 0, 500, 5,    9,  0, 0, 186, 349, 0},
    {"teetering on the right end", 0,  0.0,   0.0, 431, 1, 0, 0, 0, 8,     13,  0, 0, 189, 381, 0},
    {"teetering on the left end",  0,  0.0,   0.0, 431, 2, 0, 0, 0, 7,     14,  1, 0, 174, 381, 0},
    {"running fast, step kept",    0,  3.0,   0.0, 431, 0, 0, 2, 0, 0,      3,  0, 0, 186, 380, 2},
    {"running fast, step wraps",   0, -3.0,   0.0, 431, 0, 0, 4, 0, 0,      1,  1, 0, 186, 380, 0},
    {"running slowly",             0,  0.1,   0.0, 431, 0, 0, 3, 0, 0,      1,  0, 0, 186, 380, 0},
    {"running ignores the edge",   0,  0.5,   0.0, 431, 1, 0, 1, 0, 0,      2,  0, 0, 186, 380, 1},
    {"rising fast",                1,  1.0,  -5.0, 300, 0, 0, 3, 0, 0,      5,  0, 0, 186, 249, 0},
    {"rising slowly",              1,  1.0,  -2.0, 300, 0, 0, 0, 0, 0,      6,  0, 0, 186, 249, 0},
    {"rise just ended, falling",   2, -1.0,   3.5, 300, 0, 0, 0, 0, 0,      7,  1, 0, 186, 249, 0},
    {"falling fast",               3,  1.0,   4.0, 300, 0, 0, 0, 0, 0,      7,  0, 0, 186, 249, 0},
    {"falling slowly",             3,  1.0,   1.0, 300, 0, 0, 0, 0, 0,      6,  0, 0, 186, 249, 0},
    {"airborne, no sideways speed",3,  0.005, 4.0, 300, 0, 0, 0, 0, 0,      8,  0, 0, 186, 249, 0},
    {"spinning jump",              1,  2.0,  -8.0, 300, 0, -1, 2, 0, 0,    12,  0, 1, 186, 249, 0},
};

}  // namespace

// x is the same for every row, so the left column shows only teetering's offsets; spin_angle is
// checked only on rows that rotate.
TEST(CharacterPose, FollowsTheMovementTable)
{
    for (const PoseCase &c : cases) {
        PLAYER p = {};
        p.x = 200.7;
        p.y = c.y;
        p.dx = c.dx;
        p.dy = c.dy;
        p.jump_state = c.jump_state;
        p.edge = c.edge;
        p.spinning = c.spinning;
        p.spin_angle = 0x340000;
        p.run_frame = c.run_frame;
        CHARACTER_POSE pose;
        choose_character_pose(&p, c.scrolled, c.updates, &pose);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pose.frame, c.frame);
        EXPECT_EQ(pose.mirrored != 0, c.mirrored != 0);
        EXPECT_EQ(pose.rotated != 0, c.rotated != 0);
        EXPECT_EQ(pose.x, c.left);
        EXPECT_EQ(pose.y, c.top);
        // choose_character_pose writes run_frame back into the player, which is how the wrap is
        // seen.
        EXPECT_EQ(p.run_frame, c.run_frame_after);
        if (c.rotated) {
            EXPECT_EQ(pose.angle, 0x340000);
        }
    }
}

// dx of exactly 0 faces left, while any positive dx, even 1e-9, faces right.
TEST(CharacterPose, SpeedOfExactlyZeroFacesLeft)
{
    PLAYER p = {};
    p.x = 100.0;
    p.y = 431.0;
    CHARACTER_POSE pose;
    choose_character_pose(&p, 0, 20, &pose);
    EXPECT_TRUE(pose.mirrored);
    p.dx = 1e-9;
    choose_character_pose(&p, 0, 20, &pose);
    EXPECT_FALSE(pose.mirrored);
}

// At speed 2 the base frame is 1, and adding run_frame 3 gives frame 4; base_frame leaves the step
// out.
TEST(CharacterPose, DebugFrameIsTheMovementFrameWithoutTheRunningStep)
{
    PLAYER p = {};
    p.x = 100.0;
    p.y = 431.0;
    p.dx = 2.0;
    p.run_frame = 3;
    CHARACTER_POSE pose;
    choose_character_pose(&p, 0, 0, &pose);
    EXPECT_EQ(pose.base_frame, 1);
    EXPECT_EQ(pose.frame, 4);
}
