/* The command line: options, the replay, --help and mistakes. */
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>
#include <string>
#include <vector>
#include "frostwell.h"

// The function under test leaves the file position at the end, so the file is rewound before it is
// read back.
static std::string contents(FILE *f)
{
    std::string text;
    rewind(f);
    int c;
    while ((c = fgetc(f)) != EOF)
        text += (char)c;
    return text;
}

TEST(CommandLine, OptionsAndReplayOrUsageWithTheRightExitCode)
{
    struct CASE {
        std::vector<const char *> args;
        // 0 after --help and 1 after a mistake; on both, command_line stays as it was reset, even
        // when options before the mistake were valid.
        int status; /* -1 the game starts */
        int display, scale;
        const char *replay;
        bool usage_out, usage_err;
        const char *err_has;
    } cases[] = {
        {{}, -1, DISPLAY_AS_SET, 0, NULL, false, false, ""},
        {{"demo.fwz"}, -1, DISPLAY_AS_SET, 0, "demo.fwz", false, false, ""},
        {{"--windowed"}, -1, DISPLAY_WINDOWED, 0, NULL, false, false, ""},
        {{"--fullscreen", "demo.fwz"}, -1, DISPLAY_FULLSCREEN, 0, "demo.fwz", false, false, ""},
        {{"--windowed", "--scale", "2", "demo.fwz"}, -1, DISPLAY_WINDOWED, 2, "demo.fwz", false, false, ""},
        {{"demo.fwz", "--scale", "3"}, -1, DISPLAY_AS_SET, 3, "demo.fwz", false, false, ""},
        {{"--windowed", "--windowed"}, -1, DISPLAY_WINDOWED, 0, NULL, false, false, ""},
        {{"/replays/demo.fwz"}, -1, DISPLAY_AS_SET, 0, "/replays/demo.fwz", false, false, ""},
        {{"../up/demo.fwz"}, -1, DISPLAY_AS_SET, 0, "../up/demo.fwz", false, false, ""},
        {{"--scale", "9"}, -1, DISPLAY_AS_SET, 8, NULL, false, false, ""},
        {{"--scale", "99999999999999999999"}, -1, DISPLAY_AS_SET, 8, NULL, false, false, ""},
        {{"--", "--odd-name.fwz"}, -1, DISPLAY_AS_SET, 0, "--odd-name.fwz", false, false, ""},
        {{"-"}, -1, DISPLAY_AS_SET, 0, "-", false, false, ""},
        {{"one.fwz", "two.fwz"}, 1, DISPLAY_AS_SET, 0, NULL, false, true, "one replay at a time: two.fwz"},
        {{"one.fwz", "--", "one.fwz"}, 1, DISPLAY_AS_SET, 0, NULL, false, true, "one replay at a time"},
        {{"--fullscreen", "--windowed"}, 1, DISPLAY_AS_SET, 0, NULL, false, true, "exclude each other: --windowed"},
        {{"--windowed", "demo.fwz", "--fullscreen"}, 1, DISPLAY_AS_SET, 0, NULL, false, true,
         "exclude each other: --fullscreen"},
        {{"--help"}, 0, DISPLAY_AS_SET, 0, NULL, true, false, ""},
        {{"--windowed", "--help", "--bogus"}, 0, DISPLAY_AS_SET, 0, NULL, true, false, ""},
        {{"--bogus"}, 1, DISPLAY_AS_SET, 0, NULL, false, true, "unknown option: --bogus"},
        {{"demo.fwz", "-w"}, 1, DISPLAY_AS_SET, 0, NULL, false, true, "unknown option: -w"},
        {{"--scale"}, 1, DISPLAY_AS_SET, 0, NULL, false, true, "--scale needs"},
        {{"--scale", "0"}, 1, DISPLAY_AS_SET, 0, NULL, false, true, ": 0"},
        {{"--scale", "-2"}, 1, DISPLAY_AS_SET, 0, NULL, false, true, ": -2"},
        {{"--scale", "2x"}, 1, DISPLAY_AS_SET, 0, NULL, false, true, ": 2x"},
        {{"--scale", ""}, 1, DISPLAY_AS_SET, 0, NULL, false, true, "--scale needs"},
        {{"--scale", "demo.fwz"}, 1, DISPLAY_AS_SET, 0, NULL, false, true, ": demo.fwz"},
    };
    /* A relative name is kept relative to where the game was started:
     * the game changes its working directory before loading it. */
    char here[4096];
    // A relative replay must come back prefixed with the directory the test runs in.
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    for (const CASE &c : cases) {
        std::vector<char *> argv{(char *)"/games/frostwell/frostwell"};
        std::string shown;
        for (const char *a : c.args) {
            argv.push_back((char *)a);
            shown += std::string(" ") + a;
        }
        SCOPED_TRACE(shown);
        // Reset before each case so that one case's display, scale or replay can't carry over into
        // the next.
        command_line = COMMAND_LINE{DISPLAY_AS_SET, 0, NULL};
        FILE *out = tmpfile(), *err = tmpfile();
        ASSERT_TRUE(out && err);
        EXPECT_EQ(read_command_line((int)argv.size(), argv.data(), out, err), c.status);
        std::string said = contents(out), complained = contents(err);
        fclose(out);
        fclose(err);
        EXPECT_EQ(command_line.display, c.display);
        EXPECT_EQ(command_line.scale, c.scale);
        // An absolute name is kept as it is, and a relative one gets here + "/" without
        // normalising: "../up/demo.fwz" stays "here/../up/demo.fwz".
        std::string expected = !c.replay ? "(none)" : c.replay[0] == '/' ? c.replay : std::string(here) + "/" + c.replay;
        EXPECT_EQ(std::string(command_line.replay ? command_line.replay : "(none)"), expected);
        const std::string usage = "Usage: frostwell [--windowed | --fullscreen] [--scale N] [REPLAY]";
        EXPECT_EQ(said.find(usage) != std::string::npos, c.usage_out) << said;
        EXPECT_EQ(complained.find(usage) != std::string::npos, c.usage_err) << complained;
        // An empty err_has is found in any text, so cases with no complaint pass this check
        // whatever was written.
        EXPECT_NE(complained.find(c.err_has), std::string::npos) << complained;
        if (c.status == 0) {
            // The --help text also describes the options, not just the usage line.
            EXPECT_NE(said.find("--scale N"), std::string::npos);
        }
    }
}
