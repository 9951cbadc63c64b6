/* The menus' program-wide state set to known values for one test, with
 * a memory bitmap standing in for the screen; restored afterwards.  Runs
 * in a scratch directory: leaving a submenu writes the settings. */
#ifndef FROSTWELL_MENU_FIXTURE_H
#define FROSTWELL_MENU_FIXTURE_H

#include <gtest/gtest.h>
#include <string.h>
#include "frostwell.h"
#include "scratch_dir.h"
#include "screen_fixture.h"

inline void release_all_keys()
{
    for (int k = 0; k < KEY_MAX; k++)
        key[k] = 0;
}

class MenuFixture : public ScratchDir {
protected:
    StandInScreen stand_in;
    CONFIG old_config;
    CONTROLS old_controls;
    HISCORE_TABLE tables[3];
    HISCORE_TABLE *old_tables[3];

    void SetUp() override
    {
        ScratchDir::SetUp();
        old_tables[0] = best_scores;
        old_tables[1] = best_floors;
        old_tables[2] = best_combos;
        for (HISCORE_TABLE &t : tables)
            reset_hiscore_table(&t, "QVN", 1000, 0);
        best_scores = &tables[0];
        best_floors = &tables[1];
        best_combos = &tables[2];
        old_config = config;
        old_controls = player_controls;
        stand_in.set_up();
        back_buffer = create_bitmap(640, 480);
        init_controls(&player_controls);
        memset(&main_menu_state, 0, sizeof main_menu_state);
        main_menu_state.font = font;
        init_controls(&main_menu_state.controls);
        sound_volume_slider = {150, 0, 250, 25};
        music_volume_slider = {150, 0, 250, 25};
        eye_candy_choice.index = 0;
        start_floor_range = {0, 3};
        character_range.range = {0, 2};
        config.fullscreen = 1;
        config.rejump = 0;
    }

    void TearDown() override
    {
        release_all_keys();
        destroy_bitmap(back_buffer);
        back_buffer = NULL;
        stand_in.tear_down();
        config = old_config;
        player_controls = old_controls;
        best_scores = old_tables[0];
        best_floors = old_tables[1];
        best_combos = old_tables[2];
        ScratchDir::TearDown();
    }

    /* The submenus hang off "Options" of the main menu. */
    static MENU_ITEM *options() { return (MENU_ITEM *)main_menu[3].target; }
    static MENU_ITEM *submenu(int i) { return (MENU_ITEM *)options()[i].target; }
};

#endif
