/* frostwell-screenshot: draws the title screen with the main menu as the
 * game shows it, without a display, for the package's AppStream
 * metadata.  Usage: frostwell-screenshot GAME_DIR /absolute/OUT.pcx (the
 * game folder is entered first, as the loaders read from there).  The
 * picture is drawn a moment into the title's animation, once the
 * climber is in the air and while the first high-score table is whole. */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>
#include "frostwell.h"

static const int TITLE_FRAMES = 20;

static int create_tables(void)
{
    HISCORE_TABLE **tables[] = {&best_scores, &best_floors, &best_combos};
    for (HISCORE_TABLE **t : tables) {
        *t = (HISCORE_TABLE *)malloc(sizeof(HISCORE_TABLE));
        if (!*t)
            return 0;
        reset_hiscore_table(*t, "QVN", 1000, 0);
    }
    return 1;
}

int main(int argc, char **argv)
{
    if (argc != 3 || argv[2][0] != '/') {
        fputs("usage: frostwell-screenshot GAME_DIR /absolute/OUT.pcx\n", stderr);
        return 2;
    }
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(8);
    if (chdir(argv[1]) != 0) {
        fprintf(stderr, "frostwell-screenshot: cannot enter %s\n", argv[1]);
        return 1;
    }
    back_buffer = create_bitmap(640, 480);
    if (!back_buffer || !create_tables() || load_game_data() != 0 || !find_characters()) {
        fprintf(stderr, "frostwell-screenshot: no game data or characters in %s\n", argv[1]);
        return 1;
    }
    for (int i = 0; i < PAL_SIZE; i++)
        game_palette[i] = characters[current_character].palette[i];
    create_color_tables();
    load_sound_datafile(); /* the version line names it */
    /* The display stays as it is: a window, as the settings say. */
    windowed_now = 1;
    config.fullscreen = 0;
    main_menu_state.font = data_font(OBJ_FONT_LARGE);
    main_menu_state.cursor = data_bitmap(OBJ_MENU_CURSOR);
    main_menu_state.data = game_data;
    reset_menu(main_menu, &main_menu_state, 0);
    for (int frame = 0; frame < TITLE_FRAMES; frame++)
        draw_title_screen();
    draw_menu(back_buffer, main_menu, &main_menu_state, 40, 280);
    if (save_bitmap(argv[2], back_buffer, game_palette) != 0) {
        fprintf(stderr, "frostwell-screenshot: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
