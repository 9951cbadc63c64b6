/* Where the game's files are.  Two layouts:
 * - a game folder (build/game/, or `cmake --install` into a folder of
 *   one's own): the program with data/ beside it; everything, the
 *   player's files included, lives in that folder;
 * - the system layout of the Debian package: the program in a bin folder
 *   (/usr/games) and its data in ../share/games/frostwell.  The data is
 *   read from there, and the player's own files (settings, log, replays,
 *   screenshots, characters of their own) live in
 *   $XDG_DATA_HOME/frostwell, by default ~/.local/share/frostwell.
 * The working directory is where the player's files go, so the files the
 * game writes keep their relative names; read-only data is found through
 * `shipped_dir`. */
#include "frostwell.h"
#include <errno.h>
#include <limits.h>
#include <pwd.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static const char SHIPPED_FROM_BIN[] = "../share/games/frostwell";
static const char DATA_PROBE[] = "data/data.dat";

static int file_exists(const char *dir, const char *name)
{
    char path[2048];
    int length = snprintf(path, sizeof path, "%s/%s", dir, name);
    struct stat st;
    return length > 0 && length < (int)sizeof path && stat(path, &st) == 0;
}

int player_folder(char *folder, int size)
{
    const char *data_home = getenv("XDG_DATA_HOME");
    int length;
    /* A relative XDG_DATA_HOME is invalid and ignored. */
    if (data_home && data_home[0] == '/') {
        length = snprintf(folder, size, "%s/frostwell", data_home);
    } else {
        const char *home = getenv("HOME");
        if (!home || !*home) {
            const struct passwd *pw = getpwuid(getuid());
            home = pw ? pw->pw_dir : NULL;
        }
        if (!home || !*home)
            return 0;
        length = snprintf(folder, size, "%s/.local/share/frostwell", home);
    }
    return length > 0 && length < size;
}

/* For this user alone, as the XDG base-directory rules ask of the data
 * folders. */
int make_folders(const char *path)
{
    char partial[1024];
    if (snprintf(partial, sizeof partial, "%s", path) >= (int)sizeof partial)
        return 0;
    for (char *slash = strchr(partial + 1, '/'); slash; slash = strchr(slash + 1, '/')) {
        *slash = '\0';
        if (mkdir(partial, 0700) != 0 && errno != EEXIST)
            return 0;
        *slash = '/';
    }
    if (mkdir(partial, 0700) != 0 && errno != EEXIST)
        return 0;
    struct stat st;
    return stat(partial, &st) == 0 && S_ISDIR(st.st_mode);
}

int find_game_folders(const char *program_dir, char *shipped, int shipped_size, char *player,
                      int player_size)
{
    shipped[0] = '\0';
    if (snprintf(player, player_size, "%s", program_dir) >= player_size)
        return GAME_FOLDER_LAYOUT;
    if (file_exists(program_dir, DATA_PROBE))
        return GAME_FOLDER_LAYOUT;
    char candidate[1024], resolved[PATH_MAX];
    snprintf(candidate, sizeof candidate, "%s/%s", program_dir, SHIPPED_FROM_BIN);
    if (!file_exists(candidate, DATA_PROBE) || !realpath(candidate, resolved))
        return GAME_FOLDER_LAYOUT;
    int length = snprintf(shipped, shipped_size, "%s/", resolved);
    if (length <= 0 || length >= shipped_size || !player_folder(player, player_size)) {
        shipped[0] = '\0';
        snprintf(player, player_size, "%s", program_dir);
        return GAME_FOLDER_LAYOUT;
    }
    return SYSTEM_LAYOUT;
}

int shipped_path(char *path, int size, const char *relative)
{
    int length = snprintf(path, size, "%s%s", shipped_dir, relative);
    return length >= 0 && length < size;
}

static char working_dir[1024];

void enter_game_folders(const char *program_dir)
{
    char player[1024];
    int layout = find_game_folders(program_dir, shipped_dir, sizeof shipped_dir, player, sizeof player);
    if (layout == SYSTEM_LAYOUT) {
        char replays[1100];
        snprintf(replays, sizeof replays, "%s/replays", player);
        if (!make_folders(replays))
            fprintf(stderr, "frostwell: cannot create %s (%s): settings, replays and the log are not kept\n",
                    replays, strerror(errno));
    }
    /* Should the folder be unreachable, the log names the folder the files
     * really go to. */
    if (chdir(player) != 0 && !getcwd(player, sizeof player))
        player[0] = '\0';
    snprintf(working_dir, sizeof working_dir, "%s", player);
}

void log_game_folders(void)
{
    write_log("Working directory is:\n   %s", working_dir);
    if (shipped_dir[0])
        write_log("Game data is read from:\n   %s", shipped_dir);
}
