/* frostwell-replay as players and leaderboard keepers run it. */
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <vector>
#include "frostwell.h"
#include "tests/command_output.h"

// FROSTWELL_GAME_DIR and FROSTWELL_SOURCE_DIR are string literals joined at compile time with the
// paths that follow them.
static const std::string TOOL = FROSTWELL_GAME_DIR "/frostwell-replay";
static const std::string GOLDEN = FROSTWELL_SOURCE_DIR "/tests/golden/speed_ups_rejump_off.fwz";

/* Standard output (and error, when asked) of the tool, and its exit code. */
static std::string tool(const std::string &args, int *code, bool with_errors = false)
{
    // With with_errors, standard error joins the output; otherwise it goes to /dev/null, so error
    // text never leaks into output that is compared exactly.
    std::string command = TOOL + " " + args + (with_errors ? " 2>&1" : " 2>/dev/null");
    int status = -1;
    std::string out = command_output(command, &status);
    *code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

static std::string temporary(const char *name)
{
    // The process id in the name keeps parallel runs on different files.
    return "/tmp/frostwell_tool_" + std::to_string(getpid()) + "_" + name;
}

TEST(ReplayTool, BadArgumentsPrintUsage)
{
    // The cases cover a missing or unknown command, a missing or extra file, an option without a
    // value, a non-numeric, negative or zero value, a repeated option, and record without --input
    // or without --seed.
    const char *cases[] = {
        "", "play x.fwz", "info", "verify", "info a b", "tower --seed 1", "tower --seed x --rows 3",
        "tower --seed 1 --rows -2", "record --seed 1 --out x.fwz", "record --input x --out y",
        "verify x.fwz --ticks 0", "tower --seed 1 --seed 2 --rows 3", "tower --rows",
    };
    for (const char *args : cases) {
        int code = -1;
        std::string out = tool(args, &code, true);
        // Each malformed command line must exit with 2; rfind from position 0 only checks that the
        // output starts with the usage line.
        EXPECT_EQ(code, 2) << "'" << args << "'";
        EXPECT_EQ(out.rfind("usage: frostwell-replay", 0), 0u) << "'" << args << "': " << out;
    }
}

TEST(ReplayTool, InfoShowsTheHeaderOrWhyNot)
{
    int code = -1;
    // info prints the header as key=value lines, one per field.
    std::string out = tool("info " + GOLDEN, &code);
    EXPECT_EQ(code, 0);
    EXPECT_NE(out.find("name=bramko\n"), std::string::npos) << out;
    EXPECT_NE(out.find("score=1989\nfloor=134\ncombo=12\nrejump=0\nseed=796\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find("count="), std::string::npos);

    // Errors exit with 2; a directory and a missing path each get their own reason, read here with
    // standard error merged.
    out = tool("info /tmp", &code, true);
    EXPECT_EQ(code, 2);
    EXPECT_NE(out.find("is not a file"), std::string::npos) << out;

    out = tool("info /nonexistent/x.fwz", &code, true);
    EXPECT_EQ(code, 2);
    EXPECT_NE(out.find("cannot be opened"), std::string::npos) << out;

    std::string bad = temporary("bad.fwz");
    FILE *f = fopen(bad.c_str(), "wb");
    // Text beginning "NOTAREPLAY" cannot carry the magic, so info reports wrong magic.
    fputs("NOTAREPLAY-----------------------------------------------------------------"
          "----------------------------",
          f);
    fclose(f);
    out = tool("info " + bad, &code, true);
    EXPECT_EQ(code, 2);
    EXPECT_NE(out.find("wrong magic"), std::string::npos) << out;
    // verify refuses the same file with exit code 2.
    out = tool("verify " + bad, &code, true);
    EXPECT_EQ(code, 2);
    remove(bad.c_str());
}

TEST(ReplayTool, VerifyFindsChangedStatistics)
{
    REPLAY *r = load_replay(GOLDEN.c_str());
    ASSERT_NE(r, nullptr);
    // save_replay computes a fresh check value, so only replaying the game can expose the changed
    // score.
    r->score += 1000; /* a cheated score with a valid check value */
    std::string cheat = temporary("cheat.fwz");
    ASSERT_EQ(save_replay(cheat.c_str(), r, r->count), 0);
    free_replay(r);
    int code = -1;
    std::string out = tool("verify " + cheat, &code);
    EXPECT_EQ(code, 1);
    // Exit 1 means the game was simulated but its figures differ from the stored ones, shown as
    // score/floor/combo.
    EXPECT_EQ(out, "mismatch stored=2989/134/12 simulated=1989/134/12 ticks=4802\n");
    remove(cheat.c_str());
}

TEST(ReplayTool, GamesThatNeverEnd)
{
    /* No input: the player stands on the ground and the view never moves. */
    std::string input = temporary("empty.bin"), out_file = temporary("idle.fwz");
    FILE *f = fopen(input.c_str(), "wb");
    fclose(f);
    int code = -1;
    std::string out = tool("record --seed 5 --input " + input + " --out " + out_file + " --ticks 3000",
                           &code);
    // With no input the game never ends, so record stops at --ticks 3000 and exits with 1.
    EXPECT_EQ(code, 1);
    EXPECT_EQ(out, "no-death ticks=3000\n");

    // A replay with eight empty runs and seed 5 is the same idle game, now run through verify with
    // a tick limit of its own.
    REPLAY *r = new_replay(8);
    r->seed = 5;
    ASSERT_EQ(save_replay(out_file.c_str(), r, 8), 0);
    free_replay(r);
    out = tool("verify " + out_file + " --ticks 500", &code);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(out, "no-death ticks=500\n");
    remove(input.c_str());
    remove(out_file.c_str());
}

TEST(ReplayTool, RecordThenVerify)
{
    /* Run right, jump now and then; when the input ends the player stands
     * until the scroll takes him. */
    std::string input = temporary("script.bin"), out_file = temporary("script.fwz");
    FILE *f = fopen(input.c_str(), "wb");
    for (int t = 0; t < 3000; t++)
        fputc(((t / 200) % 2 ? INPUT_LEFT : INPUT_RIGHT) | (t % 30 < 2 ? INPUT_JUMP : 0), f);
    fclose(f);
    int code = -1;
    std::string out = tool("record --seed 1234 --input " + input + " --out " + out_file, &code);
    ASSERT_EQ(code, 0);
    int score, floor, combo, runs;
    long ticks;
    ASSERT_EQ(sscanf(out.c_str(), "recorded score=%d floor=%d combo=%d ticks=%ld runs=%d", &score,
                     &floor, &combo, &ticks, &runs),
              5)
        << out;
    REPLAY *r = load_replay(out_file.c_str());
    ASSERT_NE(r, nullptr);
    // The file holds seven more runs than the tool reports, the empty runs that follow a
    // recording.
    EXPECT_EQ(r->count, runs + 7);
    EXPECT_EQ(r->seed, 1234);
    free_replay(r);
    out = tool("verify " + out_file, &code);
    EXPECT_EQ(code, 0);
    char expected[128];
    snprintf(expected, sizeof expected, "verified score=%d floor=%d combo=%d ticks=%ld\n", score,
             floor, combo, ticks + 2);
    EXPECT_EQ(out, expected);
    remove(input.c_str());
    remove(out_file.c_str());
}

TEST(ReplayTool, TowerRows)
{
    int code = -1;
    std::string out = tool("tower --seed 1 --rows 3", &code);
    EXPECT_EQ(code, 0);
    // Each row gets one line beginning with its number, and the first three lines for seed 1 are
    // fixed.
    EXPECT_EQ(out, "1 0 0 40 0 0\n2 -1 0 40 0 0\n3 -1 0 40 0 0\n");
    out = tool("tower --seed 1 --rows 2600", &code);
    EXPECT_EQ(code, 0);
    size_t at = out.find("\n2501 ");
    ASSERT_NE(at, std::string::npos);
    // Row 2501 of seed 1 has its own fixed line among the 2600.
    EXPECT_EQ(out.substr(at + 1, out.find('\n', at + 1) - at - 1), "2501 0 0 40 5 500");
    int lines = 0;
    for (char c : out)
        lines += c == '\n';
    // 2600 rows must give exactly 2600 newline-terminated lines.
    EXPECT_EQ(lines, 2600);
}

TEST(ReplayTool, TheShippedDemoVerifiesAsAClimbPastFloor100WithCombos)
{
    int code = -1;
    // Standard error is merged so that a failing verify shows its reason in the assertion message.
    std::string out = tool("verify " FROSTWELL_GAME_DIR "/replays/demo.fwz", &code, true);
    EXPECT_EQ(code, 0) << out;
    int score = 0, floor = 0, combo = 0;
    ASSERT_EQ(sscanf(out.c_str(), "verified score=%d floor=%d combo=%d", &score, &floor, &combo), 3)
        << out;
    EXPECT_GE(floor, 100);
    EXPECT_GE(combo, 10);
}

/* A site checks a pile of uploads in one process: every file gets its
 * line, in order, and the exit code tells the worst. */
class ReplayToolBatch : public ::testing::Test {
protected:
    std::string good = GOLDEN;
    std::string other = FROSTWELL_SOURCE_DIR "/tests/golden/long_combo_rejump_on.fwz";
    // The space, the double quotes and the byte 0xff in this name exercise both shell quoting and
    // JSON escaping.
    std::string cheat = temporary("cheat \"x\"\xff.fwz"); /* a name JSON must escape */
    std::string damaged = temporary("damaged.fwz");
    std::string missing = "/nonexistent/gone.fwz";

    void SetUp() override
    {
        REPLAY *r = load_replay(GOLDEN.c_str());
        ASSERT_NE(r, nullptr);
        r->score += 1000; /* a cheated score with a valid check value */
        ASSERT_EQ(save_replay(cheat.c_str(), r, r->count), 0);
        // damaged starts as the same cheated replay with a valid check value, and its combo is
        // changed next.
        ASSERT_EQ(save_replay(damaged.c_str(), r, r->count), 0);
        free_replay(r);
        /* The stored combo changed after saving: the check value no longer fits. */
        FILE *f = fopen(damaged.c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        // Offset 82 holds the combo; writing 99 after saving leaves the check value stale, so
        // loading the file fails.
        fseek(f, 82, SEEK_SET);
        fputc(99, f);
        fclose(f);
    }
    void TearDown() override
    {
        remove(cheat.c_str());
        remove(damaged.c_str());
    }
    // Single quotes keep the shell from splitting or expanding the cheat file's name.
    static std::string quoted(const std::string &path) { return "'" + path + "'"; }
};

TEST_F(ReplayToolBatch, LinesAndExitCodes)
{
    const std::string verified_good = "verified score=1989 floor=134 combo=12 ticks=4802";
    const std::string verified_other = "verified score=2309 floor=123 combo=21 ticks=4231";
    const std::string cheated = "mismatch stored=2989/134/12 simulated=1989/134/12 ticks=4802";
    struct {
        std::vector<std::string> files;
        int code;
        std::vector<std::string> lines;
    } cases[] = {
        {{good, other}, 0, {verified_good, verified_other}},
        {{good, cheat, other}, 1, {verified_good, cheated, verified_other}},
        {{missing, good, cheat}, 2,
         {"unreadable (cannot be opened)", verified_good, cheated}},
        {{good, damaged}, 2, {verified_good, "unreadable (fails its check value (damaged or changed))"}},
    };
    // Each file gets a "path: result" line in command-line order, and an unreadable file does not
    // stop the others; the exit code is the worst result, 0 when all verify, 1 for a mismatch and
    // 2 when any file is unreadable.
    for (const auto &c : cases) {
        std::string args = "verify";
        std::string expected;
        for (size_t i = 0; i < c.files.size(); i++) {
            args += " " + quoted(c.files[i]);
            expected += c.files[i] + ": " + c.lines[i] + "\n";
        }
        int code = -1;
        std::string out = tool(args, &code);
        EXPECT_EQ(out, expected) << args;
        EXPECT_EQ(code, c.code) << args;
    }
}

TEST_F(ReplayToolBatch, TickLimitAppliesToEveryFile)
{
    int code = -1;
    // A --ticks placed before the files applies to each of them; both golden games outlast 1000
    // passes, so each ends as no-death and the exit code is 1.
    std::string out = tool("verify --ticks 1000 " + good + " " + other, &code);
    EXPECT_EQ(out, good + ": no-death ticks=1000\n" + other + ": no-death ticks=1000\n");
    EXPECT_EQ(code, 1);
}

/* The JSON is read back by a real parser: every file, its result, the
 * game's figures and, on a mismatch, what the file claimed. */
TEST_F(ReplayToolBatch, JsonParsesAndCarriesTheFigures)
{
    int status = -1;
    std::string args = " verify --json " + good + " " + quoted(cheat) + " " + missing;
    // python3 loads the whole output as one JSON array and prints each object's fields, with
    // absent keys printed as None.
    std::string parsed = command_output(
        TOOL + args + " 2>/dev/null | python3 -c '"
               "import json, sys\n"
               "for o in json.load(sys.stdin):\n"
               "    print(ascii(o[\"file\"]), o[\"result\"], o.get(\"score\"), o.get(\"floor\"),"
               " o.get(\"combo\"), o.get(\"ticks\"), o.get(\"stored\"), o.get(\"reason\"))\n'",
        &status);
    // The status is that of the pipeline's last command, python3, so this checks that the JSON
    // parsed, not the tool's exit code.
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Python's ascii() shows the name's byte 0xff as \xff, so the expected text requires that byte
    // to decode to code point U+00FF and the double quotes to come through intact.
    std::string cheat_ascii = "'" + cheat.substr(0, cheat.find('"')) + "\"x\"\\xff.fwz'";
    // Only a mismatch carries stored, and only an unreadable file carries reason, with no figures
    // at all.
    EXPECT_EQ(parsed, "'" + good + "' verified 1989 134 12 4802 None None\n" + cheat_ascii +
                          " mismatch 1989 134 12 4802 {'score': 2989, 'floor': 134, 'combo': 12} None\n"
                          "'" + missing + "' unreadable None None None None None cannot be opened\n");

    /* One file is one object too, and the exit code is the same as without --json. */
    int code = -1;
    std::string out = tool("verify --json " + good, &code);
    EXPECT_EQ(code, 0);
    // A single file still gives an array, with its object on its own line between the brackets.
    EXPECT_EQ(out, "[\n{\"file\": \"" + good +
                       "\", \"result\": \"verified\", \"score\": 1989, \"floor\": 134, \"combo\": 12, "
                       "\"ticks\": 4802}\n]\n");
    // A second run through json.tool only checks that the whole output is well-formed JSON.
    command_output(TOOL + args + " 2>/dev/null | python3 -m json.tool >/dev/null", &status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
