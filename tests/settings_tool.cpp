/* frostwell_settings: reads or edits frostwell.cfg in the current
 * directory for the end-to-end tests, through the game's own code.
 *   frostwell_settings show               one "field value" line each
 *   frostwell_settings set FIELD=VALUE... change fields and save
 *   frostwell_settings weaken             default settings and three tables
 *                                         of empty entries, so that any game
 *                                         with a point enters all three
 * Fields: the integer fields of CONFIG, character, and the integer
 * fields of the controls as use_joystick, key_left, ... key_select;
 * "show" also prints pad_jump (a pad button + 1, or 0).
 * "show" also prints config_ok and scores_ok/floors_ok/combos_ok (1 when
 * the check values matched) and every table entry as a line
 * "scores|floors|combos INITIALS score floor combo".  Exit code 2 on bad
 * use. */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "frostwell.h"
#include "shell/settings.h"

struct FIELD {
    const char *name;
    int32_t *value;
};

static const FIELD fields[] = {
    {"sound_volume", &config.sound_volume},   {"music_volume", &config.music_volume},
    {"rejump", &config.rejump},               {"window_scale", &config.window_scale},
    {"fullscreen", &config.fullscreen},       {"eye_candy", &config.eye_candy},
    {"max_start_floor", &config.max_start_floor}, {"start_floor", &config.start_floor},
    {"use_joystick", &player_controls.use_joystick}, {"key_left", &player_controls.key_left},
    {"key_right", &player_controls.key_right}, {"key_up", &player_controls.key_up},
    {"key_down", &player_controls.key_down},   {"key_jump", &player_controls.key_jump},
    {"key_select", &player_controls.key_select},
};

static HISCORE_TABLE tables[3];

static int show(void)
{
    PACKFILE *f = pack_fopen(SETTINGS_FILE, "rp");
    if (!f) {
        fprintf(stderr, "cannot open %s\n", SETTINGS_FILE);
        return 1;
    }
    int config_read = read_config(&config, f);
    int tables_ok[3];
    for (int i = 0; i < 3; i++)
        tables_ok[i] = read_hiscore_table(&tables[i], f);
    int controls_read = read_controls(&player_controls, f);
    pack_fclose(f);
    if (!config_read || !controls_read) {
        fprintf(stderr, "%s is cut short\n", SETTINGS_FILE);
        return 1;
    }
    for (const FIELD &field : fields)
        printf("%s %d\n", field.name, (int)*field.value);
    printf("pad_jump %d\n", player_controls.pad_jump);
    printf("character %s\n", config.character);
    printf("config_ok %d\n", config_check(&config) == (uint32_t)config.check);
    printf("scores_ok %d\nfloors_ok %d\ncombos_ok %d\n", tables_ok[0] != 0, tables_ok[1] != 0,
           tables_ok[2] != 0);
    static const char *const table_names[3] = {"scores", "floors", "combos"};
    for (int i = 0; i < 3; i++)
        for (const HISCORE &h : tables[i].entry)
            printf("%s %.3s %d %d %d\n", table_names[i], h.name, (int)h.score, (int)h.floor,
                   (int)h.combo);
    return 0;
}

static void use_own_tables(void)
{
    best_scores = &tables[0];
    best_floors = &tables[1];
    best_combos = &tables[2];
}

static int weaken(void)
{
    use_own_tables();
    for (HISCORE_TABLE &t : tables)
        reset_hiscore_table(&t, "QVN", 0, 0);
    reset_config(&config);
    init_controls(&player_controls);
    save_settings();
    return exists(SETTINGS_FILE) ? 0 : 1;
}

static int set_field(const char *assignment)
{
    const char *equals = strchr(assignment, '=');
    if (!equals)
        return 0;
    size_t length = (size_t)(equals - assignment);
    if (length == strlen("character") && strncmp(assignment, "character", length) == 0) {
        snprintf(config.character, sizeof config.character, "%s", equals + 1);
        return 1;
    }
    for (const FIELD &field : fields)
        if (strlen(field.name) == length && strncmp(assignment, field.name, length) == 0) {
            *field.value = (int32_t)strtol(equals + 1, NULL, 0);
            return 1;
        }
    return 0;
}

static int set(int count, char **assignments)
{
    use_own_tables();
    for (HISCORE_TABLE &t : tables)
        reset_hiscore_table(&t, "QVN", 1000, 0);
    init_controls(&player_controls);
    load_settings();
    for (int i = 0; i < count; i++)
        if (!set_field(assignments[i])) {
            fprintf(stderr, "unknown field in \"%s\"\n", assignments[i]);
            return 2;
        }
    save_settings();
    return 0;
}

int main(int argc, char **argv)
{
    set_library_conventions();
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 1;
    if (argc == 2 && strcmp(argv[1], "show") == 0)
        return show();
    if (argc >= 3 && strcmp(argv[1], "set") == 0)
        return set(argc - 2, argv + 2);
    if (argc == 2 && strcmp(argv[1], "weaken") == 0)
        return weaken();
    fprintf(stderr, "use: %s show | set FIELD=VALUE... | weaken\n", argv[0]);
    return 2;
}
