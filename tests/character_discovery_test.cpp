/* Finding the characters at start-up, and the character in play. */
#include <set>
#include <string>
#include "character/character_files.h"
#include "tests/character_fixture.h"

static void make_sheet_character(const std::string &folder)
{
    // The tests below expect frame k of the standard sheet to be drawn in colour 32 + k and to be
    // 4 + k wide.
    make_character(folder, "[frames] sheet.pcx\n");
    save_standard_sheet("characters/" + folder + "/sheet.pcx", CHARACTER_FRAMES);
}

static std::set<std::string> listed_names()
{
    // A set, so the order in which discovery lists the folders does not matter.
    std::set<std::string> names;
    for (int i = 0; i < character_count; i++)
        names.insert(characters[i].name);
    return names;
}

/* Only a visible folder holding <folder>.txt counts, and a folder whose
 * frames do not load gives its place to the next one. */
TEST_F(CharacterTree, DiscoveryKeepsLoadableCharacterFoldersOnly)
{
    make_sheet_character("alpha");
    // The definition points at a sheet that is not there, so its frames fail to load.
    make_character("broken", "[frames] missing.pcx\n");
    make_sheet_character("gamma");
    // Dot-folders are skipped even when they are complete.
    make_sheet_character(".hidden");
    make_dir("characters/bob");
    // The definition is named robert.txt, not bob.txt, so the folder does not count.
    write_text("characters/bob/robert.txt", "[frames] sheet.pcx\n");
    save_standard_sheet("characters/bob/sheet.pcx", CHARACTER_FRAMES);
    // A loose definition file is not a folder.
    write_text("characters/plain.txt", "[frames] sheet.pcx\n");
    make_dir("characters/odd");
    // odd.txt is a directory, not a file.
    make_dir("characters/odd/odd.txt");

    ASSERT_EQ(find_characters(), 1);
    EXPECT_EQ(character_count, 2);
    EXPECT_EQ(characters_loaded, 2);
    EXPECT_EQ(listed_names(), (std::set<std::string>{"alpha", "gamma"}));
    // The range's maximum is the count less one.
    EXPECT_EQ(character_range.range.max, 1);
    for (int i = 0; i < character_count; i++) {
        EXPECT_EQ(characters[i].usable, 1);
        EXPECT_EQ(characters[i].from_datafile, 0);
        // Each preview is frame 0 of its sheet, hence colour 32.
        EXPECT_EQ(frame_colour(characters[i].preview), 32);
    }
    EXPECT_EQ(current_character, 0) << "no name in the settings: the first one";
    // The failed load of "broken" leaves no library error set.
    EXPECT_EQ(*allegro_errno, 0);
}

TEST_F(CharacterTree, SettingsNameMatchesIgnoringCaseAndTheLastMatchWins)
{
    make_sheet_character("Bob");
    // "Bob" and "bob" are two folders on a case-sensitive file system, and the setting "BOB"
    // matches both; the loop finds the last one in list order rather than assuming that order.
    make_sheet_character("bob");
    make_sheet_character("other");
    snprintf(config.character, sizeof config.character, "BOB");
    ASSERT_EQ(find_characters(), 1);
    ASSERT_EQ(character_count, 3);
    int last_match = -1;
    for (int i = 0; i < character_count; i++) {
        if (strcasecmp(characters[i].name, "bob") == 0)
            last_match = i;
    }
    EXPECT_EQ(current_character, last_match);
    EXPECT_EQ(character_range.range.value, last_match);
    EXPECT_EQ(character_range.range.max, 2);
}

TEST_F(CharacterTree, SettingsNameWithoutTerminatorIsReadWithinItsBytes)
{
    make_sheet_character("alpha");
    // The setting fills its array with no terminator; it names no folder, so the first character
    // is chosen.
    memset(config.character, 'a', sizeof config.character);
    ASSERT_EQ(find_characters(), 1);
    EXPECT_EQ(current_character, 0);
}

TEST_F(CharacterTree, NoUsableCharacterMeansNoStart)
{
    EXPECT_EQ(find_characters(), 0) << "empty characters/";
    // Freed before the second discovery, which runs on the same globals.
    free_characters();
    make_character("broken", "[frames] missing.pcx\n");
    // A definition with no [frames] line cannot give frames either.
    make_character("silent", "no keys here\n");
    EXPECT_EQ(find_characters(), 0);
    EXPECT_EQ(character_count, 0);
}

/* A name CONFIG cannot hold could never be saved as the choice. */
TEST_F(CharacterTree, FolderNamesTooLongForTheSettingsAreLeftOut)
{
    // One character under the setting's size leaves room for the terminator; a full-size name does
    // not fit, and that folder is not listed.
    std::string longest(sizeof config.character - 1, 'n');
    std::string too_long(sizeof config.character, 'n');
    make_sheet_character(longest);
    make_sheet_character(too_long);
    ASSERT_EQ(find_characters(), 1);
    EXPECT_EQ(listed_names(), (std::set<std::string>{longest}));
}

TEST_F(CharacterTree, ActiveCharacterLoadsTheCurrentOne)
{
    make_character("bob", "[frames] sheet.pcx\n[edge] edge.wav\n");
    save_standard_sheet("characters/bob/sheet.pcx", CHARACTER_FRAMES);
    save_wav("characters/bob/edge.wav", 20);
    ASSERT_EQ(find_characters(), 1);
    load_active_character();
    EXPECT_STREQ(active_character.name, "bob");
    for (int k = 0; k < CHARACTER_FRAMES; k++)
        EXPECT_EQ(frame_colour(active_character.frames[k]), 32 + k) << k;
    ASSERT_NE(active_character.snd_edge, nullptr);
    // The log's last line marks the end of the load.
    EXPECT_STREQ(last_log_line, " cc done");
    load_active_character();
    // Loading a second time still gives a complete set, down to the last frame's width of 4 +
    // 14... that is 4 + CHARACTER_FRAMES - 1.
    EXPECT_EQ(active_character.frames[CHARACTER_FRAMES - 1]->w, 4 + CHARACTER_FRAMES - 1);
}

/* The files changed after start-up: the preview stands in for every
 * frame that is missing, in the palette the preview came with. */
TEST_F(CharacterTree, FramesMissingAtGameSetUpAreFilledWithThePreview)
{
    make_sheet_character("bob");
    ASSERT_EQ(find_characters(), 1);

    // The sheet now holds only 14 frames, so frames 14 and up must come from the preview.
    save_standard_sheet("characters/bob/sheet.pcx", 14);
    load_active_character();
    for (int k = 0; k < 14; k++)
        EXPECT_EQ(frame_colour(active_character.frames[k]), 32 + k) << k;
    ASSERT_NE(active_character.frames[14], nullptr);
    EXPECT_EQ(active_character.frames[14]->w, characters[0].preview->w);
    // A separate bitmap, so releasing the character in play does not free the discovery record's
    // preview.
    EXPECT_NE(active_character.frames[14], characters[0].preview) << "a copy, owned by the record";

    // With no sheet at all, every frame is the preview in colour 32, and the palette comes from
    // the discovery record.
    ASSERT_EQ(remove("characters/bob/sheet.pcx"), 0);
    load_active_character();
    for (int k = 0; k < CHARACTER_FRAMES; k++) {
        ASSERT_NE(active_character.frames[k], nullptr) << k;
        EXPECT_EQ(frame_colour(active_character.frames[k]), 32) << k;
    }
    EXPECT_EQ(memcmp(active_character.palette, characters[0].palette, sizeof(PALETTE)), 0);
}

/* Installed as a system game, the characters come from the shipped data
 * and from the player's own folder; a folder name the player has is the
 * player's, even when the player's copy does not load. */
TEST_F(CharacterTree, PlayersCharactersJoinTheShippedOnesAndWinOnTheSameName)
{
    make_dir("shipped");
    make_dir("shipped/characters");
    for (const char *name : {"alpha", "bob", "gamma"}) {
        make_sheet_character(name);
        // The three characters move under shipped/characters; the player's folder then gets a new
        // "mine", a broken "gamma" and a working "bob".
        ASSERT_EQ(rename((std::string("characters/") + name).c_str(),
                         (std::string("shipped/characters/") + name).c_str()),
                  0);
    }
    make_sheet_character("mine");
    make_character("gamma", "[frames] missing.pcx\n");
    make_sheet_character("bob");
    // An absolute prefix with a trailing slash, onto which "characters/..." is appended.
    snprintf(shipped_dir, sizeof shipped_dir, "%s/shipped/", dir.c_str());

    const struct {
        const char *folder;
        std::string expected;
    } paths[] = {
        {"alpha", dir + "/shipped/characters/alpha/sheet.pcx"},
        {"bob", "characters/bob/sheet.pcx"},
        {"gamma", "characters/gamma/sheet.pcx"},
        {"mine", "characters/mine/sheet.pcx"},
    };
    // A file path resolves to the player's folder whenever it holds that folder, even the broken
    // gamma, and to the shipped one otherwise.
    for (const auto &p : paths) {
        char path[CHARACTER_PATH_SIZE];
        ASSERT_TRUE(character_file_path(path, sizeof path, p.folder, "sheet.pcx"));
        EXPECT_EQ(std::string(path), p.expected) << p.folder;
    }
    int found = find_characters();
    std::set<std::string> names = listed_names();
    // Emptied before the assertions so that a failure cannot leave the shipped folder set for
    // later tests.
    shipped_dir[0] = '\0';
    ASSERT_EQ(found, 1);
    // The shipped alpha, the player's bob and mine; the gamma that does not load hides the shipped
    // gamma.
    EXPECT_EQ(names, (std::set<std::string>{"alpha", "bob", "mine"}))
        << "the player's broken gamma hides the shipped one";
    EXPECT_EQ(character_count, 3);
}
