/* Games run to the player's death with nothing drawn and nothing waited for. */
#include "game/game_steps.h"
#include "replay/headless_game.h"

void use_headless_player(void)
{
    // Static, so it outlives the call; it is installed only when the_player() gives none, so a
    // player record set by start-up is left in place.
    static PLAYER headless_player;
    if (!the_player())
        player_slots[player_slot] = &headless_player;
}

static void run_to_death(long limit, GAME_RESULT *result)
{
    PLAY_STATE ps;
    init_play_state(&ps);
    const PLAYER *p = the_player();
    result->died = 0;
    while (!result->died && ps.pass_count < limit) {
        game_pass(&ps);
        // Read after every pass, so the loop stops on the pass of the death and `ticks` counts
        // that pass.
        result->died = p->game_over != 0;
    }
    result->ticks = ps.pass_count;
    result->score = player_score(p);
    result->floor = p->floor;
    result->combo = p->best_combo;
    result->runs = replay_run + 1;
    result->speed_ups = ps.hurry_index;
}

void play_back_headless(REPLAY *replay, long limit, GAME_RESULT *result)
{
    use_headless_player();
    current_replay = replay;
    set_up_game_logic(0, NULL);
    run_to_death(limit, result);
}

void record_headless(int seed, int rejump, INPUT_SOURCE source, long limit, GAME_RESULT *result)
{
    use_headless_player();
    free_replay(current_replay);
    current_replay = NULL;
    config.rejump = rejump;
    INPUT_SOURCE keyboard = recorded_input_source;
    recorded_input_source = source;
    set_up_game_logic(0, &seed);
    run_to_death(limit, result);
    // The caller's source is put back afterwards, so later games read the usual input again.
    recorded_input_source = keyboard;
}
