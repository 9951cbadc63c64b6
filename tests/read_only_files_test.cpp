/* A settings file or a replay the player made read-only is kept: saving
 * over it fails the way a file that cannot be written does.  Root may
 * write any file, so a test run as root saves from a child process that
 * has become an ordinary user, in a folder that user owns. */
#include <errno.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fstream>
#include <iterator>
#include <string>
#include "frostwell.h"
#include "settings_fixture.h"
#include "shell/settings.h"

namespace {

const int SAVE_FAILED = 1;
const int NO_ORDINARY_USER = 90;

uid_t ordinary_uid = 65534;
gid_t ordinary_gid = 65534;

std::string file_bytes(const char *path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ReadOnlyFiles : public SettingsDir {
protected:
    void SetUp() override
    {
        SettingsDir::SetUp();
        const struct passwd *nobody = getpwnam("nobody");
        if (nobody) {
            ordinary_uid = nobody->pw_uid;
            ordinary_gid = nobody->pw_gid;
        }
        if (geteuid() == 0) {
            ASSERT_EQ(chown(".", ordinary_uid, ordinary_gid), 0);
        }
    }
    /* A file of the player's, with these permissions. */
    static void hand_over(const char *path, mode_t mode)
    {
        if (geteuid() == 0) {
            ASSERT_EQ(chown(path, ordinary_uid, ordinary_gid), 0);
        }
        ASSERT_EQ(chmod(path, mode), 0);
    }
    /* 0 when `save` succeeded, SAVE_FAILED when it failed. */
    static int save_as_the_player(int (*save)(void))
    {
        if (geteuid() != 0)
            return save();
        pid_t child = fork();
        if (child == 0) {
            if (setgroups(0, NULL) != 0 || setgid(ordinary_gid) != 0 ||
                setuid(ordinary_uid) != 0)
                _exit(NO_ORDINARY_USER);
            _exit(save());
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    }
    static int save_other_settings(void)
    {
        create_log();
        config.sound_volume = 0;
        config.start_floor = 0;
        save_settings();
        return last_log_line == std::string("    *** failed") ? SAVE_FAILED : 0;
    }
    static int save_other_replay(void)
    {
        REPLAY *r = new_replay(2);
        r->seed = 2;
        int saved = save_replay("mine.fwz", r, 2);
        free_replay(r);
        return saved == 0 ? 0 : SAVE_FAILED;
    }
};

}  // namespace

TEST_F(ReadOnlyFiles, SettingsFileIsKeptAndTheFailureLogged)
{
    struct {
        mode_t mode;
        int result;
    } cases[] = {{0444, SAVE_FAILED}, {0400, SAVE_FAILED}, {0644, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        config.sound_volume = 200;
        config.max_start_floor = config.start_floor = 4;
        save_settings();
        hand_over(SETTINGS_FILE, c.mode);
        std::string before = file_bytes(SETTINGS_FILE);
        remove("log.txt"); /* the player's own log, not one root wrote */

        ASSERT_EQ(save_as_the_player(save_other_settings), c.result);
        EXPECT_EQ(file_bytes(SETTINGS_FILE) == before, c.result == SAVE_FAILED);
        EXPECT_FALSE(exists(SETTINGS_FILE ".new"));
        ASSERT_EQ(chmod(SETTINGS_FILE, 0644), 0);
        load_settings();
        EXPECT_EQ(config.sound_volume, c.result == SAVE_FAILED ? 200 : 0);
        remove(SETTINGS_FILE);
        remove("log.txt");
    }
}

/* What the save dialog does once the overwrite question was answered yes. */
TEST_F(ReadOnlyFiles, ReplayIsKeptWhenOverwritten)
{
    struct {
        mode_t mode;
        int result;
    } cases[] = {{0444, SAVE_FAILED}, {0644, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        REPLAY *r = new_replay(3);
        r->seed = 1;
        ASSERT_EQ(save_replay("mine.fwz", r, 3), 0);
        free_replay(r);
        hand_over("mine.fwz", c.mode);

        ASSERT_EQ(save_as_the_player(save_other_replay), c.result);
        EXPECT_FALSE(exists("mine.fwz.tmp"));
        REPLAY *back = load_replay("mine.fwz");
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->seed, c.result == SAVE_FAILED ? 1 : 2);
        free_replay(back);
        remove("mine.fwz");
    }
}
