/* Discovery over the game folder's own characters: both are listed, the
 * default settings choose Bramko, and each loads as the character in
 * play without a single alert.  (Their frames and sounds in detail are
 * checked by builtin_characters_test.cpp.) */
#include <fstream>
#include <sstream>
#include <string>
#include "character/character_files.h"
#include "tests/character_fixture.h"

class GameFolderCharacters : public CharacterTree {
protected:
    void SetUp() override
    {
        CharacterTree::SetUp();
        ASSERT_EQ(rmdir("characters"), 0);
        ASSERT_EQ(symlink(FROSTWELL_GAME_DIR "/characters", "characters"), 0);
    }
};

static std::string log_text()
{
    std::ifstream f("log.txt");
    std::stringstream text;
    text << f.rdbuf();
    return text.str();
}

static int character_index(const char *name)
{
    for (int i = 0; i < character_count; i++) {
        if (strcmp(characters[i].name, name) == 0)
            return i;
    }
    return -1;
}

TEST_F(GameFolderCharacters, BothAreListedAndLoadInPlay)
{
    reset_config(&config);
    ASSERT_EQ(find_characters(), 1);
    int bramko = character_index("bramko");
    int frida = character_index("frida");
    ASSERT_GE(bramko, 0);
    ASSERT_GE(frida, 0);
    EXPECT_EQ(current_character, bramko) << "the default settings choose Bramko";
    EXPECT_EQ(characters[bramko].from_datafile, 0);
    EXPECT_EQ(characters[frida].from_datafile, 1);

    for (int i : {bramko, frida}) {
        current_character = i;
        load_active_character();
        EXPECT_STREQ(active_character.name, characters[i].name);
        EXPECT_EQ(active_character.from_datafile, characters[i].from_datafile);
        EXPECT_EQ(memcmp(active_character.palette, characters[i].palette, sizeof(PALETTE)), 0);
        EXPECT_EQ(active_character.frames[0]->w, characters[i].preview->w);
    }
    std::string log = log_text();
    EXPECT_NE(log.find(" loading custom character: frida\n cc done\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("CUSTOM CHARACTER"), std::string::npos) << log;
}
