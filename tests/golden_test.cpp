/* Checked-in replays must keep playing back exactly as they did, with the
 * game's own tool, and with the logic built without optimisation. */
#include <gtest/gtest.h>
#include <stdio.h>
#include <string>
#include <vector>
#include "replay/headless_game.h"
#include "tests/command_output.h"

static const std::string GOLDEN_DIR = FROSTWELL_SOURCE_DIR "/tests/golden/";

struct Golden {
    std::string file, verify_line;
};

// Each line of expected.txt is a file name, a space and the exact output verify must print. The
// part after the first space keeps fgets's newline, so it is compared with the tool's whole
// output, line end included. Lines without a space are skipped. A missing file gives an empty
// list, which VerifyAsRecorded's size check turns into a failure.
static std::vector<Golden> golden_replays(void)
{
    std::vector<Golden> list;
    FILE *f = fopen((GOLDEN_DIR + "expected.txt").c_str(), "r");
    if (!f)
        return list;
    char line[256];
    while (fgets(line, sizeof line, f)) {
        std::string text = line;
        size_t space = text.find(' ');
        if (space != std::string::npos)
            list.push_back({text.substr(0, space), text.substr(space + 1)});
    }
    fclose(f);
    return list;
}

TEST(GoldenReplays, VerifyAsRecorded)
{
    std::vector<Golden> list = golden_replays();
    ASSERT_GE(list.size(), 5u);
    // Every golden file is checked with both the installed tool and the one built at -O0, so game
    // logic that changes with optimisation shows up as differing output.
    const char *tools[] = {FROSTWELL_GAME_DIR "/frostwell-replay",
                           FROSTWELL_BINARY_DIR "/replay_tool/frostwell-replay-O0"};
    for (const char *tool : tools) {
        for (const Golden &g : list) {
            int status = -1;
            std::string out = command_output(std::string(tool) + " verify " + GOLDEN_DIR + g.file, &status);
            EXPECT_EQ(out, g.verify_line) << tool << " " << g.file;
            EXPECT_EQ(status, 0) << tool << " " << g.file;
        }
    }
}

TEST(GoldenReplays, CoverSpeedUpsAndHighFloors)
{
    for (const char *name : {"speed_ups_rejump_off.fwz", "speed_ups_rejump_on.fwz"}) {
        REPLAY *r = load_replay((GOLDEN_DIR + name).c_str());
        ASSERT_NE(r, nullptr) << name;
        // Playback uses the player in the current slot, so a local player is swapped in and the
        // previous pointer is put back afterwards.
        PLAYER *previous = player_slots[player_slot];
        PLAYER player;
        player_slots[player_slot] = &player;
        GAME_RESULT result;
        play_back_headless(r, DEFAULT_TICK_LIMIT, &result);
        // play_back_headless leaves the replay in current_replay, as fuzz_playback's freeing of it
        // there shows; the global is cleared so it does not keep pointing at r once r is freed.
        current_replay = NULL;
        free_replay(r);
        player_slots[player_slot] = previous;
        EXPECT_GE(result.speed_ups, 3) << name;
        EXPECT_GT(result.floor, 100) << name;
    }
}

/* Recording the same input at -O0 and at the build's optimisation gives
 * the same game. */
TEST(GoldenReplays, RecordingIsTheSameWithoutOptimisation)
{
    std::string input = "/tmp/frostwell_golden_input.bin";
    std::string out = "/tmp/frostwell_golden_out.fwz";
    int status = -1;
    // The bot writes an input file for seed 796. Both builds then record from that same input, and
    // their printed summaries must match byte for byte.
    command_output(FROSTWELL_BINARY_DIR "/tools/climbing-bot --seed 796 --bot 8 " + input, &status);
    ASSERT_EQ(status, 0);
    std::string args = " record --seed 796 --input " + input + " --out " + out;
    std::string optimised = command_output(FROSTWELL_GAME_DIR "/frostwell-replay" + args, &status);
    EXPECT_EQ(status, 0);
    std::string plain = command_output(FROSTWELL_BINARY_DIR "/replay_tool/frostwell-replay-O0" + args, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(optimised, plain);
    EXPECT_EQ(optimised.rfind("recorded score=", 0), 0u) << optimised;
    remove(input.c_str());
    remove(out.c_str());
}
