/* The initials entry as the player drives it: key sequences in, the
 * entered initials and the cursor out. */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "frostwell.h"
#include "hiscore/initials.h"

namespace {

// One input held for a run of passes: typed is a character code or NO_KEY_TYPED, bits a mask of
// INPUT_ flags, and passes the number of consecutive initials_pass calls that get this same pair.
struct Step {
    int typed;
    int bits;
    int passes; /* how many passes this input lasts */
};

const Step KEY_A = {'a', 0, 1};
const Step RELEASE = {NO_KEY_TYPED, 0, 1};
Step typed(int ch) { return {ch, 0, 1}; }
Step hold(int bits, int passes) { return {NO_KEY_TYPED, bits, passes}; }
Step press(int bits) { return hold(bits, 1); }

/* Runs the steps; returns how many passes ran. */
int run(INITIALS_ENTRY *e, const std::vector<Step> &steps)
{
    int passes = 0;
    for (const Step &s : steps)
        for (int i = 0; i < s.passes; i++) {
            initials_pass(e, s.typed, s.bits);
            passes++;
        }
    // The count tells a caller on which pass the last step ended, which the finishing test uses as
    // the confirming pass.
    return passes;
}

// Copies exactly INITIALS_LENGTH bytes, so the slots need no terminating NUL.
std::string slots(const INITIALS_ENTRY *e) { return std::string(e->slots, INITIALS_LENGTH); }

const std::string DEL(1, INITIALS_DELETE_MARK);

struct Case {
    const char *what;
    std::vector<Step> steps;
    std::string expected_slots;
    int expected_entered;
    int expected_cursor;
};

TEST(InitialsEntry, KeySequences)
{
    // The cursor counts positions in the character set from A at 0; the expectations put N at 13
    // and ! at 29. Held steering acts on its first pass and then every 8th, so 17 passes of right
    // move on passes 1, 9 and 17, from A to D. In the delete case, b leaves the cursor on B at 1,
    // two lefts step past A to the delete mark, and jump takes back the second character, so the
    // open second slot shows the mark.
    const Case cases[] = {
        {"lower case letters enter capitals", {KEY_A, typed('b'), typed('c')}, "ABC", 3, 2},
        {"full stop and exclamation mark", {KEY_A, typed('.'), typed('!')}, "A.!", 3, 29},
        {"capitals enter themselves, not punctuation", {typed('A'), typed('C'), typed('N')}, "ACN", 3, 13},
        {"keys outside the set enter nothing",
         {typed(8), typed('@'), typed(' '), typed('#'), typed('7'), typed(0xA4)}, "A..", 0, 0},
        {"keys after the third are ignored", {KEY_A, typed('b'), typed('c'), typed('d')}, "ABC", 3, 2},
        {"delete mark with two entered goes back to the second slot",
         {KEY_A, typed('b'), press(INPUT_LEFT), RELEASE, press(INPUT_LEFT), RELEASE, press(INPUT_JUMP)},
         "A" + DEL + ".", 1, INITIALS_DELETE_POSITION},
        {"delete mark with nothing entered does nothing",
         {press(INPUT_LEFT), RELEASE, press(INPUT_JUMP)}, DEL + "..", 0, INITIALS_DELETE_POSITION},
        {"left from A wraps to the delete mark, right wraps back",
         {press(INPUT_LEFT), RELEASE, press(INPUT_RIGHT)}, "A..", 0, 0},
        {"holding right moves once every 8 passes", {hold(INPUT_RIGHT, 17)}, "D..", 0, 3},
        {"held steering waits out its delay", {hold(INPUT_RIGHT, 8)}, "B..", 0, 1},
        {"jump confirms the shown character",
         {press(INPUT_RIGHT), RELEASE, press(INPUT_JUMP), RELEASE, press(INPUT_JUMP), RELEASE, press(INPUT_JUMP)},
         "BBB", 3, 1},
        {"holding jump confirms again only after 100 passes", {RELEASE, hold(INPUT_JUMP, 100)}, "AA.", 1, 0},
        {"holding jump 101 passes confirms twice", {RELEASE, hold(INPUT_JUMP, 101)}, "AAA", 2, 0},
        {"a typed key skips the steering of its pass", {{'b', INPUT_RIGHT, 1}}, "BB.", 1, 1},
    };
    for (const Case &c : cases) {
        // Each case starts from a fresh entry, which shows A in the first slot and dots in the
        // others, with the cursor at 0 and nothing entered.
        INITIALS_ENTRY e;
        start_initials(&e);
        run(&e, c.steps);
        EXPECT_EQ(slots(&e), c.expected_slots) << c.what;
        EXPECT_EQ(e.entered, c.expected_entered) << c.what;
        EXPECT_EQ(e.cursor, c.expected_cursor) << c.what;
    }
}

TEST(InitialsEntry, EndsWithThe19thPassFromTheThirdCharacter)
{
    const std::vector<std::vector<Step>> ways = {
        {KEY_A, typed('b'), typed('c')},
        {press(INPUT_JUMP), RELEASE, press(INPUT_JUMP), RELEASE, press(INPUT_JUMP)},
    };
    for (const auto &steps : ways) {
        INITIALS_ENTRY e;
        start_initials(&e);
        int confirming_pass = run(&e, steps);
        EXPECT_FALSE(initials_take_keys(&e));
        int passes = confirming_pass;
        while (!initials_finished(&e) && passes < 1000) {
            initials_pass(&e, NO_KEY_TYPED, 0);
            passes++;
        }
        // The confirming pass counts as the first of the 19, so 18 more idle passes end the entry.
        // The cap of 1000 makes an entry that never finishes fail this count instead of hanging
        // the test.
        EXPECT_EQ(passes - confirming_pass + 1, 19);
    }
}

TEST(InitialsEntry, OpenEntryNeverFinishes)
{
    INITIALS_ENTRY e;
    start_initials(&e);
    // Two characters are confirmed and then 500 idle passes run. Without a third character the
    // entry stays open and keeps taking keys.
    run(&e, {KEY_A, typed('b'), hold(0, 500)});
    EXPECT_FALSE(initials_finished(&e));
    EXPECT_TRUE(initials_take_keys(&e));
    EXPECT_EQ(slots(&e), "ABB"); /* the open slot shows the cursor's character */
}

} // namespace
