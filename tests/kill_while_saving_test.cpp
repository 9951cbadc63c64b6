/* The game killed outright in the middle of a save.  A child process runs
 * the game's own save routine over and over, every save a newer
 * generation of the file, and is killed with SIGKILL at a random moment,
 * many times over.  After every kill the file on disk must be one whole
 * copy: it reads back completely, every field of it from the same
 * generation, and never older than the copy seen before the kill. */
#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <random>
#include "frostwell.h"
#include "replay/replay_file.h"
#include "settings_fixture.h"
#include "shell/settings.h"

namespace {

const int KILLS = 100;
/* The kills fall within three times the length of one save (at least
 * 3 ms), so that some saves finish between them and most kills cut into
 * one, whatever this disk's flush costs. */
const unsigned SHORTEST_WINDOW_US = 3000;
/* A replay of 250 kB, so that most kills cut into its writing. */
const int REPLAY_RUNS = 50000;
const char REPLAY_PATH[] = "last_game.fwz";

/* A file the game saves, with a way to save generation g of it and to
 * tell which generation is on disk (-1: damaged, cut short or missing). */
struct SAVED_FILE {
    const char *path;
    const char *temporary;
    void (*save)(int32_t generation);
    int32_t (*generation_on_disk)(void);
};

REPLAY *saved_replay;

void save_settings_generation(int32_t g)
{
    config.max_start_floor = g;
    config.start_floor = g;
    for (HISCORE_TABLE *t : {best_scores, best_floors, best_combos})
        for (HISCORE &e : t->entry)
            e.score = e.floor = e.combo = g;
    save_settings();
}

int32_t settings_generation_on_disk(void)
{
    PACKFILE *f = pack_fopen(SETTINGS_FILE, "rp");
    if (!f)
        return -1;
    CONFIG c;
    HISCORE_TABLE t[3];
    CONTROLS controls;
    bool whole = read_config(&c, f) && config_check(&c) == (uint32_t)c.check &&
                 read_hiscore_table(&t[0], f) && read_hiscore_table(&t[1], f) &&
                 read_hiscore_table(&t[2], f) && read_controls(&controls, f) &&
                 pack_getc(f) == EOF;
    pack_fclose(f);
    int32_t g = c.max_start_floor;
    bool one_generation = whole && c.start_floor == g;
    for (int i = 0; one_generation && i < 3; i++)
        for (const HISCORE &e : t[i].entry)
            one_generation = one_generation && e.score == g && e.floor == g && e.combo == g;
    return one_generation ? g : -1;
}

/* Every run carries the generation too, so that a new header over old
 * runs would show. */
void save_replay_generation(int32_t g)
{
    saved_replay->seed = g;
    for (int i = 0; i < REPLAY_RUNS; i++)
        saved_replay->runs[i] = REPLAY_RUN{(uint8_t)(i % 64), g};
    save_replay(REPLAY_PATH, saved_replay, REPLAY_RUNS);
}

/* The loader accepts a replay cut short in its runs (playback feeds no
 * input after the end anyway), so the count and every run are checked
 * here. */
int32_t replay_generation_on_disk(void)
{
    REPLAY *r = load_replay(REPLAY_PATH);
    if (!r)
        return -1;
    int32_t g = r->seed;
    bool whole = r->count == REPLAY_RUNS;
    for (int i = 0; whole && i < REPLAY_RUNS; i++)
        whole = r->runs[i].bits == i % 64 && r->runs[i].repeat == g;
    free_replay(r);
    return whole ? g : -1;
}

const SAVED_FILE SETTINGS = {SETTINGS_FILE, SETTINGS_FILE ".new", save_settings_generation,
                             settings_generation_on_disk};
const SAVED_FILE REPLAY_SAVE = {REPLAY_PATH, "last_game.fwz.tmp", save_replay_generation,
                                replay_generation_on_disk};

/* A child saves generation first, first + 1, ... until it is killed with
 * SIGKILL, wait_us after it has begun.  False when the child did not
 * begin or did not die of the kill. */
bool kill_while_saving(const SAVED_FILE *file, int32_t first, unsigned wait_us)
{
    int begun[2];
    if (pipe(begun) != 0)
        return false;
    pid_t child = fork();
    if (child == 0) {
        close(begun[0]);
        char byte = 1;
        if (write(begun[1], &byte, 1) != 1)
            _exit(1);
        for (int32_t g = first;; g++)
            file->save(g);
    }
    close(begun[1]);
    char byte = 0;
    /* The end of the pipe is reached as well when the child dies first. */
    bool has_begun = child > 0 && read(begun[0], &byte, 1) == 1;
    close(begun[0]);
    if (child < 0)
        return false;
    if (has_begun)
        usleep(wait_us);
    kill(child, SIGKILL);
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return false;
    return has_begun && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

class KillWhileSaving : public SettingsDir {
protected:
    void SetUp() override
    {
        SettingsDir::SetUp();
        saved_replay = new_replay(REPLAY_RUNS);
        ASSERT_NE(saved_replay, nullptr);
    }
    void TearDown() override
    {
        free_replay(saved_replay);
        saved_replay = NULL;
        SettingsDir::TearDown();
    }

    void check_every_kill_leaves_a_whole_copy(const SAVED_FILE *file)
    {
        auto before = std::chrono::steady_clock::now();
        file->save(0);
        auto one_save = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - before);
        unsigned window = std::max(SHORTEST_WINDOW_US, 3 * (unsigned)one_save.count());
        std::mt19937 random(20261216);
        std::uniform_int_distribution<unsigned> wait_us(0, window);
        int32_t seen = file->generation_on_disk();
        ASSERT_EQ(seen, 0) << file->path << " does not read back after a plain save";
        int cut_short = 0;
        for (int k = 0; k < KILLS; k++) {
            ASSERT_TRUE(kill_while_saving(file, seen + 1, wait_us(random)))
                << "the saving child of kill " << k << " did not run until killed";
            cut_short += access(file->temporary, F_OK) == 0;
            int32_t now = file->generation_on_disk();
            ASSERT_GE(now, seen) << "after kill " << k << ", " << file->path
                                 << " is damaged, missing or older than before (" << now
                                 << ", was " << seen << ")";
            seen = now;
        }
        /* Without these the kills would have proved nothing. */
        EXPECT_GT(cut_short, 0) << "no kill landed in the middle of writing " << file->path;
        EXPECT_GT(seen, 0) << "no save of " << file->path << " went through between the kills";
    }
};

}  // namespace

TEST_F(KillWhileSaving, SettingsFileIsAlwaysAWholeCopy)
{
    ASSERT_NO_FATAL_FAILURE(check_every_kill_leaves_a_whole_copy(&SETTINGS));
    /* And the game's own loader takes what is left (the tables: the
     * loader puts a generation number beyond the start floors' range back
     * to its default). */
    int32_t seen = settings_generation_on_disk();
    best_scores->entry[0].score = -1;
    load_settings();
    EXPECT_EQ(best_scores->entry[0].score, seen);
}

TEST_F(KillWhileSaving, ReplayFileIsAlwaysAWholeCopy)
{
    check_every_kill_leaves_a_whole_copy(&REPLAY_SAVE);
}
