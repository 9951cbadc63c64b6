/* Every menu of the game as a table.  Only the highlight bit of the
 * entries changes at run time. */
#include "frostwell.h"

// An entry that only carries an action code: the two codes and the type after it are zero and it
// edits no target.
#define COMMAND(label, code) {label, code, 0, 0, 0, NULL}
// The same entry with MENU_LAST, which marks the end of every table here, so each table must close
// with one of these.
#define LAST_COMMAND(label, code) {label, code, 0, 0, MENU_LAST, NULL}
// Every submenu entry shares code 103 and tells which table to open only through its target.
#define SUBMENU(label, menu) {label, 103, 0, 0, 0, menu}

static MENU_ITEM game_options_menu[] = {
    {"Character", 0, 120, 121, MENU_CHARACTER, &character_range},
    {"Start floor", 0, 118, 119, MENU_FLOOR, &start_floor_range},
    LAST_COMMAND("Back", 108),
};

static MENU_ITEM gfx_options_menu[] = {
    {"Eye Candy", 0, 112, 111, MENU_CHOICE, &eye_candy_choice},
    {"Fullscreen", 113, 0, 0, MENU_TOGGLE, &config.fullscreen},
    {"Window Size", 0, 111, 112, MENU_CHOICE, &window_scale_choice},
    LAST_COMMAND("Back", 108),
};

// Both sliders share codes 110 and 109 and differ only in the slider their target points at.
static MENU_ITEM sound_options_menu[] = {
    {"Sound Vol", 0, 110, 109, MENU_SLIDER, &sound_volume_slider},
    {"Music Vol", 0, 110, 109, MENU_SLIDER, &music_volume_slider},
    LAST_COMMAND("Back", 108),
};

// The three key entries share code 114; the target handed back by menu_step tells which field of
// player_controls gets the captured key.
static MENU_ITEM controls_menu[] = {
    {"LEFT", 114, 0, 0, MENU_KEY, &player_controls.key_left},
    {"RIGHT", 114, 0, 0, MENU_KEY, &player_controls.key_right},
    {"JUMP", 114, 0, 0, MENU_KEY, &player_controls.key_jump},
    {"ReJump", 113, 0, 0, MENU_TOGGLE, &config.rejump},
    LAST_COMMAND("Back", 108),
};

static MENU_ITEM options_menu[] = {
    SUBMENU("Game Options", game_options_menu),
    SUBMENU("GFX OPTIONS", gfx_options_menu),
    SUBMENU("Sound Options", sound_options_menu),
    SUBMENU("Controls", controls_menu),
    LAST_COMMAND("Back", 108),
};

// Not static, unlike the tables above; "Start Game" and "Play Again" share code 101.
MENU_ITEM main_menu[] = {
    COMMAND("Start Game", 101),
    COMMAND("Load Replay", 122),
    COMMAND("Instructions", 104),
    SUBMENU("Options", options_menu),
    LAST_COMMAND("Exit", 107),
};

MENU_ITEM after_game_menu[] = {
    COMMAND("Play Again", 101),
    COMMAND("Watch Replay", 124),
    COMMAND("Save Replay", 123),
    LAST_COMMAND("Main Menu", 108),
};
