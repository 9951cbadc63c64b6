/* A helper of the end-to-end tests, run in the game's folder:
 *   settings_tool weaken   writes frostwell.cfg with default settings and
 *                          three tables of empty entries, so that any game
 *                          with a single point enters all three tables;
 *   settings_tool show     prints the three tables of frostwell.cfg, one
 *                          entry a line: table initials score floor combo,
 *                          then "max_start_floor N". */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "frostwell.h"

static HISCORE_TABLE tables[3];

static void weaken(void)
{
    for (HISCORE_TABLE &t : tables)
        reset_hiscore_table(&t, "QVN", 0, 0);
    reset_config(&config);
    init_controls(&player_controls);
    save_settings();
}

static void show(void)
{
    static const char *const names[3] = {"scores", "floors", "combos"};
    init_controls(&player_controls);
    load_settings();
    for (int i = 0; i < 3; i++)
        for (const HISCORE &h : tables[i].entry)
            printf("%s %.3s %d %d %d\n", names[i], h.name, h.score, h.floor, h.combo);
    printf("max_start_floor %d\n", config.max_start_floor);
}

int main(int argc, char **argv)
{
    if (argc != 2 || install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 2;
    best_scores = &tables[0];
    best_floors = &tables[1];
    best_combos = &tables[2];
    if (strcmp(argv[1], "weaken") == 0)
        weaken();
    else if (strcmp(argv[1], "show") == 0)
        show();
    else
        return 2;
    return exists("frostwell.cfg") ? 0 : 1;
}
