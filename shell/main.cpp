/* Program entry: run from the executable's directory, start the log, bring
 * the game up, run it and take it down again. */
#include "frostwell.h"

/* The fun-mode marker's name is not stored as such: start-up lowers the
 * four letters of this template by 1, 2, 3 and 4. */
static const char MARKER_TEMPLATE[12] = "fun.gtvx.on";

static void enter_program_directory(void)
{
    char path[1024];
    get_executable_name(path, sizeof path);
    replace_filename(exe_dir, path, "", sizeof exe_dir);
    enter_game_folders(exe_dir);
}

int main(int argc, char **argv)
{
    int status = read_command_line(argc, argv, stdout, stderr);
    if (status >= 0)
        return status;
    if (!start_platform(argv[0]))
        return 1;
    install_quit_handlers();
    route_display_loss(save_on_display_loss);
    enter_program_directory();
    create_log();
    write_log("Game started with the following commands:");
    for (int i = 0; i < argc; i++)
        write_log("   %s", argv[i]);
    log_game_folders();
    memcpy(marker_name, MARKER_TEMPLATE, sizeof marker_name);

    if (!init_game()) {
        if (!init_error_shown) {
            write_log("* Failed to initialize the game *");
            allegro_message("Failed to initialize the game.");
        }
        write_log("Cleaning up Allegro");
        uninit_game();
        write_log("Done...");
        return 1;
    }

    return run_main_menu();
}
END_OF_MAIN()
