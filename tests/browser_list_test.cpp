/* The replay browser's directory listing on a temporary tree. */
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <limits.h>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>
#include "replay/browser.h"

namespace {

// A unique directory under /tmp made by mkdtemp and deleted by the destructor through a shell rm
// -rf, with the root quoted in single quotes.
struct TempTree {
    std::string root;
    TempTree()
    {
        char pattern[] = "/tmp/frostwell-browser-XXXXXX";
        root = mkdtemp(pattern);
    }
    // Checking the command's status makes a tree that could not be deleted fail the test.
    ~TempTree() { EXPECT_EQ(std::system(("rm -rf '" + root + "'").c_str()), 0); }
    void file(const std::string &name)
    {
        FILE *f = fopen((root + "/" + name).c_str(), "wb");
        // A fatal assertion here returns only from file(), not from the test that called it.
        ASSERT_NE(f, nullptr);
        // The contents are not a replay, so whatever the listing keeps it keeps by name and kind
        // alone.
        fputs("not a replay", f);
        fclose(f);
    }
    void dir(const std::string &name) { mkdir((root + "/" + name).c_str(), 0755); }
};

// Reduces each path to its last component so that the expected names do not depend on the
// temporary root.
std::vector<std::string> names(const BROWSER_LIST *list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list->count; i++)
        out.push_back(get_filename(list->entries[i].path));
    return out;
}

// calloc starts the list with count 0 and null paths, which the first scan and clear_browser_list
// both rely on.
BROWSER_LIST *new_list() { return (BROWSER_LIST *)calloc(1, sizeof(BROWSER_LIST)); }

TEST(BrowserList, DirectoriesFirstThenReplaysIgnoringCase)
{
    TempTree t;
    t.dir("old");
    t.file("b.fwz");
    t.file("A.FWZ");
    t.file("c.txt");
    t.file("fwz");
    t.dir("Zed.fwz");
    BROWSER_LIST *list = new_list();
    scan_replay_dir(list, t.root.c_str());
    // ".." comes first, then directories, then .fwz files, each group ordered ignoring case;
    // "Zed.fwz" is a directory despite its name, and "c.txt" and the bare "fwz" are dropped.
    EXPECT_EQ(names(list), (std::vector<std::string>{"..", "old", "Zed.fwz", "A.FWZ", "b.fwz"}));
    ASSERT_EQ(list->count, 5);
    // The stored path joins the scanned root with the name as it is on disk, case kept.
    EXPECT_EQ(std::string(list->entries[3].path), t.root + "/A.FWZ");
    // Position by position: ".." counts as a directory and is the only parent entry.
    const int dirs[] = {1, 1, 1, 0, 0}, parents[] = {1, 0, 0, 0, 0};
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(list->entries[i].is_dir, dirs[i]) << i;
        EXPECT_EQ(list->entries[i].is_parent, parents[i]) << i;
    }
    clear_browser_list(list);
    EXPECT_EQ(list->count, 0);
    free(list);
}

TEST(BrowserList, RescanReplacesTheList)
{
    TempTree t;
    t.file("one.fwz");
    BROWSER_LIST *list = new_list();
    scan_replay_dir(list, t.root.c_str());
    // One replay plus the ".." entry.
    ASSERT_EQ(list->count, 2);
    unlink((t.root + "/one.fwz").c_str());
    t.file("two.fwz");
    t.file(".hidden.fwz");
    scan_replay_dir(list, t.root.c_str());
    // The second scan replaces the first's entries rather than adding to them; a dot-file ending
    // in .fwz is listed, and '.' sorts before letters.
    EXPECT_EQ(names(list), (std::vector<std::string>{"..", ".hidden.fwz", "two.fwz"}));
    clear_browser_list(list);
    free(list);
}

TEST(BrowserList, MissingDirectoryGivesAnEmptyList)
{
    BROWSER_LIST *list = new_list();
    scan_replay_dir(list, "/nonexistent/frostwell/replays");
    // A directory that cannot be read yields no entries at all, not even "..".
    EXPECT_EQ(list->count, 0);
    free(list);
}

TEST(BrowserList, KeepsAtMostItsCapacity)
{
    TempTree t;
    // Zero-padded names, 100 more than the list can hold.
    for (int i = 0; i < BROWSER_MAX_ENTRIES + 100; i++) {
        char name[32];
        snprintf(name, sizeof name, "r%04d.fwz", i);
        t.file(name);
    }
    BROWSER_LIST *list = new_list();
    scan_replay_dir(list, t.root.c_str());
    EXPECT_EQ(list->count, BROWSER_MAX_ENTRIES);
    // Each neighbour pair is strictly ascending ignoring case, so the kept entries are sorted and
    // none repeats.
    for (int i = 1; i < list->count; i++)
        EXPECT_LT(strcasecmp(list->entries[i - 1].path, list->entries[i].path), 0);
    clear_browser_list(list);
    free(list);
}

/* Installed as a system game: the player's replays folder leads to the
 * shipped replays (the demo) and back, right after "..", and only there. */
TEST(BrowserList, ShortcutsJoinThePlayersReplaysAndTheShippedOnes)
{
    TempTree t;
    t.dir("replays");
    t.file("replays/mine.fwz");
    t.dir("shipped");
    t.dir("shipped/replays");
    t.file("shipped/replays/demo.fwz");
    t.dir("elsewhere");
    char previous[PATH_MAX];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    // The cases scan relative directories and a relative shipped prefix, so the scan must run from
    // inside the tree; the old directory is restored at the end.
    ASSERT_EQ(chdir(t.root.c_str()), 0);
    BROWSER_LIST *list = new_list();

    const struct {
        const char *what, *shipped, *dir;
        std::vector<std::string> shown;
        std::string shortcut_to;
    } cases[] = {
        {"player's replays", "shipped/", "replays", {".. (parent directory)", "shipped replays", "mine.fwz"}, t.root + "/shipped/replays"},
        {"shipped replays", "shipped/", "shipped/replays", {".. (parent directory)", "my replays", "demo.fwz"}, t.root + "/replays"},
        {"another folder", "shipped/", "elsewhere", {".. (parent directory)"}, ""},
        {"a game folder has no shortcuts", "", "replays", {".. (parent directory)", "mine.fwz"}, ""},
    };
    for (const auto &c : cases) {
        // shipped_dir is a global the scan reads; the last case empties it, and then no shortcut
        // appears.
        snprintf(shipped_dir, sizeof shipped_dir, "%s", c.shipped);
        scan_replay_dir(list, c.dir);
        std::vector<std::string> shown;
        for (int i = 0; i < list->count; i++)
            shown.push_back(browser_entry_text(&list->entries[i]));
        EXPECT_EQ(shown, c.shown) << c.what;
        // The shortcut sits at index 1, right after "..", as a directory with a path under the
        // tree's root.
        if (!c.shortcut_to.empty() && list->count > 1) {
            EXPECT_EQ(std::string(list->entries[1].path), c.shortcut_to) << c.what;
            EXPECT_EQ(list->entries[1].is_dir, 1) << c.what;
        }
    }
    // Emptied so that later tests scan without a shipped folder.
    shipped_dir[0] = '\0';
    clear_browser_list(list);
    free(list);
    ASSERT_EQ(chdir(previous), 0);
}

} // namespace
