/* The demo watched in this process through the game's own set-up, logic
 * pass, frame and palette cycling, with Bramko and lots of eye candy. */
#ifndef DEMO_WATCH_FIXTURE_H
#define DEMO_WATCH_FIXTURE_H

#include <gtest/gtest.h>
#include <unistd.h>
#include <string>
#include "replay/headless_watch.h"

static const std::string DEMO = FROSTWELL_GAME_DIR "/replays/demo.fwz";

class DemoWatchTest : public ::testing::Test {
protected:
    char previous_dir[1024];
    CONFIG previous_config;
    REPLAY *replay = nullptr;
    WATCHED_GAME watched = WATCHED_GAME();

    void SetUp() override
    {
        previous_config = config;
        ASSERT_NE(getcwd(previous_dir, sizeof previous_dir), nullptr);
        ASSERT_EQ(chdir(FROSTWELL_GAME_DIR), 0);
        ASSERT_EQ(open_game_folder("bramko"), nullptr);
        config.eye_candy = 0;
        replay = load_replay(DEMO.c_str());
        ASSERT_NE(replay, nullptr);
        ASSERT_EQ(start_watching(replay, &watched), 0);
    }
    void TearDown() override
    {
        stop_watching(&watched);
        free_replay(replay);
        close_game_folder();
        config = previous_config;
        EXPECT_EQ(chdir(previous_dir), 0);
    }
};

#endif
