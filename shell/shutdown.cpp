/* uninit_game: saves the settings when start-up completed and releases
 * everything in reverse order; safe after a partial start-up. */
#include "frostwell.h"
#include <stdlib.h>

static void free_table(HISCORE_TABLE **t)
{
    free(*t);
    *t = NULL;
}

/* Samples loaded one by one from sfx files; those of a sound datafile
 * belong to the datafile. */
static void destroy_loose_samples(void)
{
    SAMPLE **slots[] = {&snd_good, &snd_sweet, &snd_great, &snd_super, &snd_wow,
                        &snd_amazing, &snd_extreme, &snd_fantastic, &snd_splendid,
                        &snd_unbelievable, &snd_bg_beat, &snd_bg_meny, &snd_hurryup,
                        &snd_gameover, &snd_tryagain, &snd_aight, &snd_ring, &snd_splat,
                        &snd_menu_change, &snd_menu_choose, &snd_cheer, &snd_step};
    for (SAMPLE **s : slots) {
        if (*s)
            destroy_sample(*s);
        *s = NULL;
    }
}

void uninit_game(void)
{
    write_log("\nUNINIT");
    if (init_done) {
        write_log("Saving config");
        save_settings();
    }
    if (!sound_data) {
        write_log("Freeing custom sound memory");
        destroy_loose_samples();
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
    if (background_strip) {
        destroy_bitmap(background_strip);
        background_strip = NULL;
    }
    write_log("Free highscore tables");
    free_table(&best_scores);
    free_table(&best_floors);
    free_table(&best_combos);
    write_log("Free player");
    free(player_slots[player_slot]);
    player_slots[player_slot] = NULL;
    write_log("Exiting Allegro");
    allegro_exit();
}
