/* uninit_game: saves the settings when start-up completed and releases
 * everything in reverse order; safe after a partial start-up.  When the
 * display goes away there is only time for the save. */
#include "frostwell.h"
#include "draw/title.h"
#include "platform/gamepad.h"
#include <stdlib.h>

static void free_table(HISCORE_TABLE **t)
{
    free(*t);
    *t = NULL;
}

/* The settings and tables, once start-up completed; no signal cuts this
 * short. */
static void save_before_exit(void)
{
    if (!init_done)
        return;
    begin_final_save();
    write_log("Saving config");
    save_settings();
}

void save_on_display_loss(void)
{
    write_log("\nThe display went away");
    save_before_exit();
    write_log("Done...");
}

void uninit_game(void)
{
    write_log("\nUNINIT");
    save_before_exit();
    if (!sound_data) {
        write_log("Freeing custom sound memory");
        free_loose_samples();
    }
    write_log("Freeing custom character memory");
    free_characters();
    write_log("Unloading datafile");
    if (game_data) {
        unload_datafile(game_data);
        game_data = NULL;
    }
    write_log("Unloading soundfile");
    if (sound_data) {
        unload_datafile(sound_data);
        sound_data = NULL;
    }
    write_log("Free buffer memory");
    if (back_buffer) {
        destroy_bitmap(back_buffer);
        back_buffer = NULL;
    }
    if (screen_picture) {
        destroy_bitmap(screen_picture);
        screen_picture = NULL;
    }
    if (background_strip) {
        destroy_bitmap(background_strip);
        background_strip = NULL;
    }
    free_title_backdrop();
    write_log("Free highscore tables");
    free_table(&best_scores);
    free_table(&best_floors);
    free_table(&best_combos);
    write_log("Free player");
    free(player_slots[player_slot]);
    player_slots[player_slot] = NULL;
    write_log("Exiting Allegro");
    stop_gamepads();
    allegro_exit();
}
