/* Setting up a game: a recorded game draws a fresh layout seed, a
 * playback takes the seed and ReJump setting stored in its replay. */
#include <stddef.h>
#include "game/game_steps.h"

static void set_up_replay(int announce, const int *recording_seed)
{
    replay_run = 0;
    if (current_replay) {
        if (announce)
            write_log(" preparing to show replay");
        recording = 0;
        game_rejump = current_replay->rejump;
        game_seed = current_replay->seed;
        return;
    }
    if (announce)
        write_log(" setting up for replay recording");
    recording = 1;
    game_rejump = config.rejump;
    game_seed = recording_seed ? *recording_seed : layout_random();
    /* Without memory for a replay the game is still played, unrecorded. */
    current_replay = new_replay(REPLAY_RECORD_RUNS);
    if (current_replay)
        current_replay->seed = game_seed;
}

void set_up_game_logic(int announce, const int *recording_seed)
{
    if (announce)
        write_log(" init new game");
    seed_game_random(layout_random());
    set_up_replay(announce, recording_seed);
    seed_layout_random((unsigned)game_seed);
    if (announce)
        write_log(" creating map layout");
    clear_floors(&floor_table);
    for (int i = 0; i < 30; i++)
        add_floor_row(&floor_table);
    PLAYER *p = the_player();
    reset_player(p);
    p->x = 200.0;
    p->y = 431.0;
    p->jump_state = 0;
    combo_message_timer = 0;
    hurry_banner_y = 480;
    clear_stars();
}

void init_new_game(void)
{
    set_up_game_logic(-1, NULL);
    make_background_strip();
    load_active_character();
    /* Cycled colours are restored from this copy. */
    for (int i = 0; i < PAL_SIZE; i++) {
        play_palette[i].r = active_character.palette[i].r;
        play_palette[i].g = active_character.palette[i].g;
        play_palette[i].b = active_character.palette[i].b;
    }
}
