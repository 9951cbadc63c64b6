/* Which layout the program finds itself in, and where the player's files
 * go: a game folder keeps everything; the system layout reads the data
 * from ../share/games/frostwell and keeps the player's files in
 * $XDG_DATA_HOME/frostwell or ~/.local/share/frostwell. */
#include <stdlib.h>
#include <string>
#include "frostwell.h"
#include "scratch_dir.h"

namespace {

class GameFolders : public ScratchDir {
protected:
    void SetUp() override
    {
        ScratchDir::SetUp();
        for (const char *name : {"HOME", "XDG_DATA_HOME"}) {
            const char *v = getenv(name);
            saved.push_back(v ? std::string(v) : std::string("\x01"));
        }
    }
    void TearDown() override
    {
        const char *names[] = {"HOME", "XDG_DATA_HOME"};
        for (int i = 0; i < 2; i++) {
            if (saved[i] == "\x01")
                unsetenv(names[i]);
            else
                setenv(names[i], saved[i].c_str(), 1);
        }
        ScratchDir::TearDown();
    }
    void make_file(const std::string &path)
    {
        std::string command = "mkdir -p \"$(dirname '" + path + "')\" && touch '" + path + "'";
        ASSERT_EQ(system(command.c_str()), 0);
    }
    std::vector<std::string> saved;
};

struct LAYOUT_CASE {
    const char *what;
    const char *data_file;   /* made under the scratch directory, or none */
    const char *program_dir; /* under the scratch directory */
    const char *xdg;         /* XDG_DATA_HOME: none for unset */
    int layout;
    const char *shipped; /* expected, under the scratch directory ("" none) */
    const char *player;  /* expected, under the scratch directory */
};

TEST_F(GameFolders, LayoutAndFoldersFollowWhereTheDataIs)
{
    const LAYOUT_CASE cases[] = {
        {"a game folder keeps everything", "game/data/data.dat", "game", NULL, GAME_FOLDER_LAYOUT,
         "", "game"},
        {"a game folder inside a bin folder is still one", "usr/games/data/data.dat", "usr/games",
         NULL, GAME_FOLDER_LAYOUT, "", "usr/games"},
        {"the system layout uses the home", "usr/share/games/frostwell/data/data.dat", "usr/games",
         NULL, SYSTEM_LAYOUT, "usr/share/games/frostwell/", "home/.local/share/frostwell"},
        {"XDG_DATA_HOME wins over the home", "usr/share/games/frostwell/data/data.dat",
         "usr/games", "/xdg", SYSTEM_LAYOUT, "usr/share/games/frostwell/", "xdg/frostwell"},
        {"a relative XDG_DATA_HOME is ignored", "usr/share/games/frostwell/data/data.dat",
         "usr/games", "xdg", SYSTEM_LAYOUT, "usr/share/games/frostwell/",
         "home/.local/share/frostwell"},
        {"no data anywhere: the program's folder as before", NULL, "usr/games", NULL,
         GAME_FOLDER_LAYOUT, "", "usr/games"},
    };
    for (const LAYOUT_CASE &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(system("rm -rf usr game home xdg"), 0);
        if (c.data_file)
            make_file(dir + "/" + c.data_file);
        ASSERT_EQ(system("mkdir -p usr/games game home"), 0);
        setenv("HOME", (dir + "/home").c_str(), 1);
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg[0] == '/' ? (dir + c.xdg).c_str() : c.xdg, 1);
        else
            unsetenv("XDG_DATA_HOME");
        char shipped[1024], player[1024];
        int layout = find_game_folders((dir + "/" + c.program_dir).c_str(), shipped, sizeof shipped,
                                       player, sizeof player);
        EXPECT_EQ(layout, c.layout);
        EXPECT_EQ(std::string(shipped), c.shipped[0] ? dir + "/" + c.shipped : "");
        EXPECT_EQ(std::string(player), dir + "/" + c.player);
    }
}

TEST_F(GameFolders, NoHomeAtAllFallsBackToTheUsersEntry)
{
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    char folder[1024];
    ASSERT_TRUE(player_folder(folder, sizeof folder));
    EXPECT_NE(std::string(folder).find("/.local/share/frostwell"), std::string::npos) << folder;
    /* A folder that does not fit is refused, never cut. */
    setenv("HOME", std::string(2000, 'h').c_str(), 1);
    EXPECT_FALSE(player_folder(folder, sizeof folder));
}

} // namespace
