/* Prints frostwell.cfg of the current directory as the game reads it, one
 * "name value" line per setting, so that end-to-end tests can check what
 * the game saved.  Exits 1 when there is no settings file. */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include "frostwell.h"

int main(void)
{
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 2;
    if (!exists("frostwell.cfg")) {
        fprintf(stderr, "no frostwell.cfg in the current directory\n");
        return 1;
    }
    static HISCORE_TABLE scores, floors, combos;
    best_scores = &scores;
    best_floors = &floors;
    best_combos = &combos;
    init_controls(&player_controls);
    load_settings();
    printf("sound_volume %d\n", (int)config.sound_volume);
    printf("music_volume %d\n", (int)config.music_volume);
    printf("rejump %d\n", (int)config.rejump);
    printf("fullscreen %d\n", (int)config.fullscreen);
    printf("eye_candy %d\n", (int)config.eye_candy);
    printf("start_floor %d\n", (int)config.start_floor);
    printf("character %.63s\n", config.character);
    printf("key_left %d\n", (int)player_controls.key_left);
    printf("key_right %d\n", (int)player_controls.key_right);
    printf("key_jump %d\n", (int)player_controls.key_jump);
    return 0;
}
