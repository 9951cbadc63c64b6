/* The menu side of the program: setting up the main menu, its music, and
 * the loop that dispatches the main menu's choices until "Exit". */
#include "frostwell.h"

static const char WELCOME_TEXT[] =
    "Welcome to Frostwell!   Another game from Quorvane.    Help Bramko to climb as high as he "
    "can!       Use arrows to move and spacebar to jump.      Good luck!";

/* Action codes of the main menu's entries. */
enum { START_GAME = 101, INSTRUCTIONS = 104, EXIT = 107, LOAD_REPLAY = 122 };

static void start_menu_music(void)
{
    if (snd_bg_meny && config.music_volume)
        start_music_loop(snd_bg_meny);
}

static void stop_menu_music(void)
{
    if (snd_bg_meny)
        stop_sample(snd_bg_meny);
}

static void set_up_menus(void)
{
    set_palette(black_palette);
    write_log("Initiating scroller");
    if (data_font(OBJ_FONT_MEDIUM))
        init_scroller(&welcome_scroller, data_font(OBJ_FONT_MEDIUM), WELCOME_TEXT, 640, 30);
    main_menu_state.font = data_font(OBJ_FONT_LARGE);
    main_menu_state.cursor = data_bitmap(OBJ_MENU_CURSOR);
    main_menu_state.selected = 0;
    main_menu_state.data = game_data;
    write_log("Initiating menu controls");
    init_controls(&menu_controls);
    main_menu_state.controls = menu_controls;
    write_log("Resetting menu");
    reset_menu(main_menu, &main_menu_state, 0);
}

/* "Start Game": games follow one another while the after-game menu
 * answers "Play Again". */
static void start_game_entry(void)
{
    write_log(" new game selected");
    fade_out(8);
    stop_menu_music();
    int again;
    do {
        free_replay(current_replay);
        current_replay = NULL;
        init_new_game();
        again = play_game();
        fade_out(8);
    } while (again);
    start_menu_music();
    main_menu_state.selected = 0;
}

/* "Instructions": the music plays on; returns that the screen needs
 * fading in again. */
static int instructions_entry(void)
{
    write_log(" instructions selected");
    fade_out(8);
    show_instructions();
    main_menu_state.selected = 2;
    return 1;
}

/* "Load Replay": the browser, then the chosen replay; returns whether
 * the screen was faded out. */
static int load_replay_entry(void)
{
    write_log(" load replay selected");
    free_replay(current_replay);
    current_replay = browse_replays(&player_controls, replay_dir);
    main_menu_state.selected = 1;
    if (!current_replay)
        return 0;
    fade_out(8);
    stop_menu_music();
    play_replay(NULL);
    fade_out(8);
    start_menu_music();
    return 1;
}

/* Runs the main menu until "Exit" or a request to leave, then shows the
 * credits (on "Exit") and shuts the game down.  Returns the program's
 * exit code. */
int run_main_menu(void)
{
    set_up_menus();
    if (current_replay)
        play_replay(NULL); /* the one named on the command line */
    start_menu_music();
    write_log("\nMAIN MENU LOOP");
    int fade_in_wanted = 1;
    while (!quit_requested()) {
        draw_title_screen();
        draw_menu(back_buffer, main_menu, &main_menu_state, 40, 280);
        present_frame(back_buffer);
        if (fade_in_wanted)
            fade_in(game_palette, 8);
        int code = handle_menu(main_menu, &main_menu_state, &player_controls, back_buffer, draw_title_screen, 40, 280);
        if (code == EXIT)
            break;
        if (code == START_GAME) {
            start_game_entry();
            fade_in_wanted = 1;
        }
        if (code == LOAD_REPLAY)
            fade_in_wanted = load_replay_entry();
        if (code == INSTRUCTIONS)
            fade_in_wanted = instructions_entry();
    }
    /* Leaving at the desktop's request skips the credits: a logout or a
     * closed window wants the program gone. */
    if (quit_requested()) {
        write_log("\nLeaving at the desktop's request");
    } else {
        fade_out(16);
        write_log("\nShowing credits");
        show_credits();
    }
    stop_menu_music();
    uninit_game();
    write_log("\nDone...");
    return 0;
}
