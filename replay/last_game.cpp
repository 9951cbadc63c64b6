/* The end of a recorded game: its statistics go into the replay
 * header and the replay is saved with seven empty runs after the
 * recorded ones. */
#include "game/game_steps.h"

int save_last_game(const char *path)
{
    if (!current_replay)
        return -1;
    const PLAYER *p = the_player();
    current_replay->score = player_score(p);
    current_replay->floor = p->floor;
    current_replay->combo = p->best_combo;
    current_replay->rejump = game_rejump;
    return save_replay(path, current_replay, replay_run + 1 + REPLAY_TRAILING_RUNS);
}
