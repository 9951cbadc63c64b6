/* What start-up and a game start do with the settings, without a display:
 * the option menus' holders, a title-screen frame, the "Game Options" menu
 * with its sample floor and a game's first frame, drawn over a datafile
 * whose objects are all missing.  The datafile is on the heap, so that a
 * sanitized build or a fuzz target stops on a read just outside it.
 * Shared by the settings value tests and the settings fuzz target. */
#ifndef FROSTWELL_TESTS_SETTINGS_USE_H
#define FROSTWELL_TESTS_SETTINGS_USE_H

#include <stdlib.h>
#include "draw/title.h"
#include "frostwell.h"
#include "game/game_steps.h"
#include "replay/headless_game.h"

/* game_data, the menus' datafile, back_buffer (= the returned canvas),
 * the background strip and the player; undone by put_away_settings_use. */
inline BITMAP *prepare_settings_use(void)
{
    DATAFILE *objects = (DATAFILE *)calloc(OBJ_OBJECT_COUNT + 1, sizeof(DATAFILE));
    objects[OBJ_OBJECT_COUNT].type = DAT_END;
    game_data = objects;
    main_menu_state.data = game_data;
    back_buffer = create_bitmap(640, 480);
    background_strip = create_bitmap(640, 64);
    use_headless_player();
    return back_buffer;
}

inline void put_away_settings_use(void)
{
    free_replay(current_replay);
    current_replay = NULL;
    main_menu_state.data = NULL;
    free(game_data);
    game_data = NULL;
    destroy_bitmap(back_buffer);
    destroy_bitmap(background_strip);
    back_buffer = background_strip = NULL;
}

/* load_settings and all that follows it up to a game's first frame. */
inline void start_up_and_start_a_game(void)
{
    load_settings();
    copy_settings_to_menus();
    apply_title_options();
    MENU_ITEM *options = (MENU_ITEM *)main_menu[3].target;
    draw_menu(back_buffer, (MENU_ITEM *)options[0].target, &main_menu_state, 40, 280);
    int seed = 77;
    set_up_game_logic(0, &seed);
    draw_playfield(back_buffer);
    free_replay(current_replay);
    current_replay = NULL;
}

#endif
