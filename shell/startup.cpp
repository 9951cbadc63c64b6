/* init_game: brings every facility up in a fixed order, each stage
 * announced in the log.  A failed stage leaves graphics, shows what went
 * wrong and returns 0; main then cleans up and exits with code 1. */
#include "frostwell.h"
#include "draw/display.h"
#include "platform/gamepad.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static const int FUN_MARKER_LETTERS = 4;

static int fail_start(const char *message)
{
    set_text_mode();
    allegro_message("%s", message);
    return 0;
}

/* From the installation of the timers on, every stage line also advances
 * the loading screen. */
static void log_stage(const char *line)
{
    write_log("%s", line);
    loading_step();
}

static int create_hiscore_tables(void)
{
    best_scores = (HISCORE_TABLE *)malloc(sizeof(HISCORE_TABLE));
    best_floors = (HISCORE_TABLE *)malloc(sizeof(HISCORE_TABLE));
    best_combos = (HISCORE_TABLE *)malloc(sizeof(HISCORE_TABLE));
    if (!best_scores || !best_floors || !best_combos)
        return 0;
    reset_hiscore_table(best_scores, "QVN", 1000, 0);
    reset_hiscore_table(best_floors, "QVN", 1000, 0);
    reset_hiscore_table(best_combos, "QVN", 1000, 0);
    return 1;
}

/* Windowed when the settings ask for it and the window can be had,
 * otherwise full screen; a failed window is remembered in the settings. */
static int choose_graphics_mode(void)
{
    read_desktop_size(&display_state.desktop_width, &display_state.desktop_height);
    if (config.fullscreen == 0) {
        DISPLAY_LAYOUT l = wanted_layout(1);
        write_log("Setting windowed mode %dx%d", l.width, l.height);
        if (open_display(1, set_display_mode) == 0)
            return 1;
        write_log(" *** failed");
        config.fullscreen = -1;
    }
    DISPLAY_LAYOUT l = wanted_layout(0);
    write_log("Setting fullscreen mode %dx%d", l.width, l.height);
    if (open_display(0, set_display_mode) == 0)
        return 1;
    write_log(" *** failed");
    return 0;
}

static void unveil_marker_name(void)
{
    for (int i = 0; i < FUN_MARKER_LETTERS; i++)
        marker_name[4 + i] = (char)(marker_name[4 + i] - (i + 1));
}

/* Menus and still screens show the chosen character's colours. */
static void take_character_palette(void)
{
    const CHARACTER *chosen = &characters[current_character];
    write_log(" getting palette from <(%d) %s>", current_character, chosen->name);
    for (int i = 0; i < PAL_SIZE; i++) {
        game_palette[i].r = chosen->palette[i].r;
        game_palette[i].g = chosen->palette[i].g;
        game_palette[i].b = chosen->palette[i].b;
    }
}

int init_game(void)
{
    /* 1 */
    init_done = 0;
    write_log("\nINIT GAME");

    /* 2 */
    route_close_button(request_quit);
    packfile_password(NULL);
    set_window_title("Frostwell v" FROSTWELL_VERSION);

    /* 3: the replay named on the command line, played right after start-up. */
    if (command_line.replay) {
        write_log("Loading %s", command_line.replay);
        current_replay = load_replay(command_line.replay);
        if (!current_replay) {
            char message[1100];
            snprintf(message, sizeof message, "The file\n<%s>\nis not a valid Frostwell replay.",
                     get_filename(command_line.replay));
            fprintf(stderr, "frostwell: %s: %s\n", command_line.replay,
                    unplayable_replay_reason(command_line.replay));
            fail_start(message);
            write_log("*** Failed!");
            init_error_shown = -1;
            return 0;
        }
    }

    /* 4 */
    write_log("Creating hiscore tables");
    if (!create_hiscore_tables()) {
        write_log(" *** failed");
        return fail_start("Failed reserve memory for highscore table.");
    }

    /* 5 */
    write_log("Initiating controls");
    init_controls(&player_controls);

    /* 6 */
    write_log("Loading config file");
    load_settings();

    /* 7: the options show the settings, and this run's display choices
     * from the command line are in effect. */
    take_run_display_choices(&command_line);
    copy_settings_to_menus();

    /* 8 */
    strcpy(replay_dir, "replays");

    /* 9 */
    set_color_depth(8);
    if (!choose_graphics_mode())
        return fail_start("Failed to set graphics mode.");
    screen_picture = create_bitmap(640, 480);
    if (!screen_picture)
        return fail_start("Failed reserve memory screen buffers.");
    clear_bitmap(screen_picture);

    /* 10 */
    show_loading_banner();

    /* 11 */
    seed_layout_random((unsigned)time(NULL));

    /* 12 */
    log_stage("Installing timers");
    install_timers();

    /* 13 */
    log_stage("Installing keyboard");
    install_keyboard();

    /* 14: the result does not matter; without a driver samples are silent. */
    log_stage("Installing sound");
    install_platform_sound();

    /* 15 */
    log_stage("Installing joystick/gamepad");
    start_gamepads();

    /* 16 */
    log_stage("Reserving memory");
    back_buffer = create_bitmap(640, 480);
    background_strip = create_bitmap(640, 64);
    if (!back_buffer || !background_strip) {
        write_log(" *** failed");
        return fail_start("Failed reserve memory screen buffers.");
    }

    /* 17 */
    unveil_marker_name();

    /* 18 */
    log_stage("Loading data");
    if (load_game_data() != 0) {
        write_log(" *** failed");
        return fail_start("Failed to load datafile.");
    }

    /* 19: the player record sits in a slot of its table chosen at random. */
    log_stage("Initiating player");
    player_slot = layout_random() % PLAYER_SLOTS;
    player_slots[player_slot] = (PLAYER *)calloc(1, sizeof(PLAYER));
    if (!player_slots[player_slot]) {
        write_log(" *** failed");
        return fail_start("Failed to allocate memory for player.");
    }

    /* 20: the first sound datafile that loads, or none. */
    log_stage("Loading SFX");
    load_sound_datafile();

    /* 21 */
    packfile_password(NULL);
    create_color_tables();

    /* 22 */
    log_stage("Checking available characters");
    if (!find_characters()) {
        write_log(" *** no characters available");
        return fail_start("No characters available.\nPlease reinstall game or add custom "
                          "characters.\nRefer to readme.txt.");
    }

    /* 23 */
    take_character_palette();

    /* 24 */
    fill_sample_slots();

    /* 25 */
    log_stage("Cleaning up");
    if (exists(marker_name)) {
        fun_mode = -1;
        write_log("FUN MODE IS ON");
    }

    /* 26 */
    set_running_mode();

    /* 27 */
    seed_game_random(layout_random() % 2367);

    /* 28 */
    clear_bitmap(screen_picture);
    show_screen_picture();
    vsync();
    set_palette(game_palette);

    /* 29 */
    init_done = -1;
    return -1;
}
