/*
 * Checks how the game records input as runs into current_replay and plays a saved replay back,
 * driving passes through the GameTest fixture's pass and passes helpers. Recording keeps one run
 * per stretch of equal input, with replay_run as the index of the newest run. save_last_game
 * writes those runs followed by seven empty ones. For playback, a loaded replay is placed in
 * current_replay, then set_up_game_logic and init_play_state are called. Playback overrides the
 * viewer's input, applies each recorded input two passes later and uses up every run's repeat.
 */
#include <stdio.h>
#include <unistd.h>
#include <string>
#include <vector>
#include "replay/replay_file.h"
#include "tests/game_fixture.h"
#include "tools/climbing_bot.h"

typedef GameTest ReplayStream;

static std::string temporary_path(const char *name)
{
    // The process id keeps concurrent runs from sharing a file.
    return std::string("/tmp/frostwell_stream_") + std::to_string(getpid()) + "_" + name;
}

TEST_F(ReplayStream, RecordsRunsOfEqualInput)
{
    const uint8_t J = INPUT_JUMP, R = INPUT_RIGHT;
    passes(3, 0);
    pass(J);
    passes(2, 0);
    // The game start already opened run 0 with input 0, so three idle passes raise its repeat to
    // 3; repeat counts the passes after a run's first, as the single jump pass (repeat 0) and the
    // two idle passes (repeat 1) show.
    ASSERT_EQ(replay_run, 2);
    EXPECT_EQ(current_replay->runs[0].bits, 0);
    EXPECT_EQ(current_replay->runs[0].repeat, 3);
    EXPECT_EQ(current_replay->runs[1].bits, J);
    EXPECT_EQ(current_replay->runs[1].repeat, 0);
    EXPECT_EQ(current_replay->runs[2].bits, 0);
    EXPECT_EQ(current_replay->runs[2].repeat, 1);

    // After a new start, run 0 is again the empty opening run, and three right passes form run 1
    // with repeat 2.
    start(4321, 0);
    passes(3, R);
    ASSERT_EQ(replay_run, 1);
    EXPECT_EQ(current_replay->runs[0].bits, 0);
    EXPECT_EQ(current_replay->runs[0].repeat, 0);
    EXPECT_EQ(current_replay->runs[1].bits, R);
    EXPECT_EQ(current_replay->runs[1].repeat, 2);
}

TEST_F(ReplayStream, PlaybackAppliesInputTwoPassesLaterAndUsesTheRunsUp)
{
    const uint8_t recorded[] = {0, 0, INPUT_LEFT, INPUT_LEFT, INPUT_JUMP, 0, INPUT_RIGHT, INPUT_UP};
    for (uint8_t bits : recorded)
        pass(bits);
    std::string path = temporary_path("shift.fwz");
    ASSERT_EQ(save_last_game(path.c_str()), 0);
    REPLAY *r = load_replay(path.c_str());
    remove(path.c_str());
    ASSERT_NE(r, nullptr);
    // The file holds runs 0 to replay_run plus seven empty runs, replay_run + 8 in all.
    EXPECT_EQ(r->count, replay_run + 8);

    free_replay(current_replay);
    current_replay = r;
    set_up_game_logic(0, NULL);
    init_play_state(&ps);
    // After this setup the game plays back and does not record.
    EXPECT_EQ(recording, 0);
    player_controls.input = INPUT_RIGHT | INPUT_JUMP; /* what the viewer holds */
    const int total = (int)sizeof recorded + 12;
    for (int t = 1; t <= total; t++) {
        game_pass(&ps);
        // Recorded pass k shows up as the input of playback pass k + 2; passes before and after
        // the recording see 0, and the viewer's INPUT_RIGHT | INPUT_JUMP never shows up.
        int recorded_tick = t - 2;
        uint8_t expected = recorded_tick >= 1 && recorded_tick <= (int)sizeof recorded
                               ? recorded[recorded_tick - 1]
                               : 0;
        EXPECT_EQ(player_controls.input, expected) << "playback pass " << t;
    }
    // Playback counts each run's repeat down to zero as it consumes the run.
    for (int i = 0; i < r->count; i++)
        EXPECT_EQ(r->runs[i].repeat, 0) << "run " << i << " used up";
}

TEST_F(ReplayStream, LastGameHoldsSevenEmptyRunsMore)
{
    for (int i = 0; i < 999; i++)
        pass(i % 2 ? INPUT_LEFT : INPUT_RIGHT);
    ASSERT_EQ(replay_run, 999);
    std::string path = temporary_path("last.fwz");
    ASSERT_EQ(save_last_game(path.c_str()), 0);
    FILE *f = fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    fseek(f, 0, SEEK_END);
    // The 999 alternating runs plus the opening run make 1000, and seven empty runs make 1007,
    // each 5 bytes after the 98-byte header.
    EXPECT_EQ(ftell(f), 98 + 5 * 1007);
    fclose(f);
    REPLAY *r = load_replay(path.c_str());
    remove(path.c_str());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->count, 1007);
    for (int i = 1000; i < 1007; i++) {
        EXPECT_EQ(r->runs[i].bits, 0);
        EXPECT_EQ(r->runs[i].repeat, 0);
    }
    free_replay(r);
}

TEST_F(ReplayStream, RecorderGrowsBeyondItsFirstArray)
{
    const int changes = REPLAY_RECORD_RUNS + 5000;
    // Each call differs from the one before it (the first differs from the opening run's 0), so
    // each opens a new run and replay_run ends at changes.
    for (int i = 1; i <= changes; i++)
        record_input((uint8_t)(i % 2 ? INPUT_LEFT : INPUT_RIGHT));
    ASSERT_EQ(replay_run, changes);
    // The run array must have grown past REPLAY_RECORD_RUNS and still have room for the seven
    // empty runs.
    ASSERT_GE(current_replay->count, replay_run + 8);
    std::string path = temporary_path("long.fwz");
    ASSERT_EQ(save_last_game(path.c_str()), 0);
    REPLAY *r = load_replay(path.c_str());
    remove(path.c_str());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->count, changes + 8);
    EXPECT_EQ(r->runs[changes].bits, INPUT_RIGHT);
    EXPECT_EQ(r->runs[changes - 1].bits, INPUT_LEFT);
    // The first of the seven empty runs follows the last recorded run.
    EXPECT_EQ(r->runs[changes + 1].bits, 0);
    free_replay(r);
}

/* Where the player is after each pass of a game. */
struct Track {
    std::vector<double> x, y;
};

// Stores the position after one pass so live and replayed games can be compared pass by pass.
static void follow(Track *track, const PLAYER *p)
{
    track->x.push_back(p->x);
    track->y.push_back(p->y);
}

/* A game that starts with the jump held (as when "Start Game" is chosen
 * with the jump key), ReJump off, must play back exactly, even while the
 * viewer holds keys in the first passes. */
TEST_F(ReplayStream, JumpHeldFromTheFirstPassPlaysBackInStep)
{
    Track live, replayed;
    CLIMBING_BOT bot;
    start_bot(&bot, 5, DEFAULT_TICK_LIMIT);
    for (int t = 1; t <= 50000 && player.game_over == 0; t++) {
        // The first 20 passes hold jump and right from the start; after that the bot plays until
        // the game ends or 50000 passes have gone by.
        pass(t <= 20 ? INPUT_JUMP | INPUT_RIGHT : bot_decide(&bot, &player));
        follow(&live, &player);
        if (t <= 20) {
            // A jump held since the very first pass must not start a jump.
            ASSERT_EQ(player.jump_state, 0) << "held jump must not jump, pass " << t;
        }
    }
    ASSERT_NE(player.game_over, 0);
    ASSERT_GT(player.floor, 5);
    std::string path = temporary_path("held.fwz");
    ASSERT_EQ(save_last_game(path.c_str()), 0);
    free_replay(current_replay);
    current_replay = load_replay(path.c_str());
    remove(path.c_str());
    ASSERT_NE(current_replay, nullptr);
    set_up_game_logic(0, NULL);
    init_play_state(&ps);
    // Two extra passes make up for the two-pass playback delay, and the viewer's held JUMP | LEFT
    // must change nothing.
    for (size_t t = 1; t <= live.x.size() + 2; t++) {
        player_controls.input = INPUT_JUMP | INPUT_LEFT; /* the viewer's hands */
        game_pass(&ps);
        follow(&replayed, &player);
    }
    for (size_t t = 0; t < live.x.size(); t++) {
        // Replayed pass t + 2 must put the player exactly where live pass t did.
        ASSERT_EQ(replayed.x[t + 2], live.x[t]) << "pass " << t + 1;
        ASSERT_EQ(replayed.y[t + 2], live.y[t]) << "pass " << t + 1;
    }
    // No recorded input has arrived during the first two playback passes, and x is still 200.
    EXPECT_EQ(replayed.x[0], 200.0);
    EXPECT_EQ(replayed.x[1], 200.0);
}
