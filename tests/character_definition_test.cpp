/* Reading character definition files: key lines, values, odd line ends. */
#include <string>
#include "character/character_files.h"
#include "tests/character_fixture.h"

// A value comes only from a line that starts at column 0 with exactly the key, case kept; spaces
// and tabs after the key are skipped, and a bare key gives an empty value.
TEST(CharacterDefinition, MatchKeyFindsTheValueAfterKeyAndBlanks)
{
    struct {
        const char *key, *line, *value; /* value NULL: not a key line */
    } cases[] = {
        {"[frames]", "[frames] sheet.pcx", "sheet.pcx"},
        {"[frames]", "[frames]sheet.pcx", "sheet.pcx"},
        {"[frames]", "[frames]\t\t sheet.pcx", "sheet.pcx"},
        {"[frames]", "[frames]", ""},
        {"[frames]", " [frames] sheet.pcx", NULL},
        {"[frames]", "\t[frames] sheet.pcx", NULL},
        {"[frames]", "[FRAMES] sheet.pcx", NULL},
        {"[frames]", "[frame] sheet.pcx", NULL},
        {"[frames]", "; [frames] sheet.pcx", NULL},
        {"[frames]", "", NULL},
        {"[jumplo]", "[jumplo] a b", "a b"},
        {"[jumplo]", "[jumpmed] b.wav", NULL},
    };
    for (const auto &c : cases) {
        const char *value = match_key(c.key, c.line);
        if (!c.value)
            EXPECT_EQ(value, nullptr) << c.line;
        else
            EXPECT_STREQ(value, c.value) << c.line;
    }
}

// cut_at_blank ends the text in place at its first space, tab, CR or LF, so a leading blank leaves
// it empty.
TEST(CharacterDefinition, CutAtBlankKeepsTheFirstWord)
{
    struct {
        const char *text, *cut;
    } cases[] = {
        {"sheet.pcx", "sheet.pcx"},     {"sheet.pcx comment", "sheet.pcx"},
        {"sheet.pcx\tcomment", "sheet.pcx"}, {"sheet.pcx\r", "sheet.pcx"},
        {"sheet.pcx\r\n", "sheet.pcx"}, {"sheet.pcx\n", "sheet.pcx"},
        {" leading", ""},               {"", ""},
    };
    for (const auto &c : cases) {
        char text[64];
        // Copied into a writable buffer because the cut writes a terminator into the text.
        snprintf(text, sizeof text, "%s", c.text);
        cut_at_blank(text);
        EXPECT_STREQ(text, c.cut) << '"' << c.text << '"';
    }
}

TEST_F(CharacterTree, DefinitionValueIsTheFirstMatchingLine)
{
    // The comment, the blank line and the indented key are not key lines; the first real [frames]
    // line wins over the later one, and its tab and its tail after the name are dropped.
    make_character("bob", "; comment\n\n  [frames] indented.pcx\n[frames]\tfirst.pcx tail\r\n"
                          "[frames] second.pcx\n[jumplo] a.wav\n[jumplo] b.wav");
    char value[64];
    ASSERT_TRUE(find_definition_value("bob", "[frames]", value, sizeof value));
    EXPECT_STREQ(value, "first.pcx");
    ASSERT_TRUE(find_definition_value("bob", "[jumplo]", value, sizeof value));
    EXPECT_STREQ(value, "a.wav");
    // A missing key and a folder with no definition both give false.
    EXPECT_FALSE(find_definition_value("bob", "[datafile]", value, sizeof value));
    EXPECT_FALSE(find_definition_value("nobody", "[frames]", value, sizeof value));
}

TEST_F(CharacterTree, DefinitionWithoutFinalNewlineOrWithCrLf)
{
    // The last line has no newline in one file, and every line ends in CR LF in the other.
    make_character("last", "[pause] p.wav\n[frames] sheet.pcx");
    make_character("crlf", "[pause] p.wav\r\n[frames] sheet.pcx\r\n");
    char value[64];
    for (const char *folder : {"last", "crlf"}) {
        ASSERT_TRUE(find_definition_value(folder, "[frames]", value, sizeof value)) << folder;
        EXPECT_STREQ(value, "sheet.pcx") << folder;
    }
}

/* The rest of an over-long line must not count as a line of its own, even
 * when it happens to begin with a key. */
TEST_F(CharacterTree, OverlongLineIsCutAndItsRestSkipped)
{
    // "; " plus DEFINITION_LINE_SIZE - 3 characters is DEFINITION_LINE_SIZE - 1, which fills the
    // buffer with its terminator, so the "[frames] hidden.pcx" after them spills over.
    std::string padding(DEFINITION_LINE_SIZE - 1 - 2, 'x'); /* "; " + padding fill the buffer */
    make_character("long", "; " + padding + "[frames] hidden.pcx\n[frames] real.pcx\n");
    char value[64];
    ASSERT_TRUE(find_definition_value("long", "[frames]", value, sizeof value));
    EXPECT_STREQ(value, "real.pcx");

    FILE *f = open_definition("long");
    ASSERT_NE(f, nullptr);
    char line[DEFINITION_LINE_SIZE];
    ASSERT_TRUE(read_definition_line(f, line, sizeof line));
    EXPECT_EQ(strlen(line), (size_t)DEFINITION_LINE_SIZE - 1);
    // The spilled remainder is skipped, and the next read gives the following line with its
    // newline removed.
    ASSERT_TRUE(read_definition_line(f, line, sizeof line));
    EXPECT_STREQ(line, "[frames] real.pcx");
    EXPECT_FALSE(read_definition_line(f, line, sizeof line));
    fclose(f);
}

TEST(CharacterDefinition, PathsThatDoNotFitAreRefused)
{
    char path[32];
    // "characters/bob/sheet.pcx" is 24 characters, which fits in 32 with its terminator; 15 plus
    // the 27-character name needs 43, so it is refused.
    EXPECT_TRUE(character_file_path(path, sizeof path, "bob", "sheet.pcx"));
    EXPECT_STREQ(path, "characters/bob/sheet.pcx");
    EXPECT_FALSE(character_file_path(path, sizeof path, "bob", "a-much-longer-file-name.pcx"));
}
