/* Watching a replay, and the menu after a recorded game with its dialog
 * for keeping the last game under a name. */
#include "frostwell.h"
#include "replay/dialog.h"
#include "replay/naming.h"
#include <time.h>

#define LAST_GAME_PATH "replays/last_game.fwz"

/* Action codes of the after-game menu. */
#define CHOSE_PLAY_AGAIN 101
#define CHOSE_MAIN_MENU 108
#define CHOSE_SAVE_REPLAY 123
#define CHOSE_WATCH_REPLAY 124

#define TEXT_ANSWER_OK 0
#define TEXT_ANSWER_ESC (-1)

enum { FIELD_NAME, FIELD_FILE_NAME, FIELD_SAVE, DIALOG_CLOSED };

void play_replay(const char *path)
{
    if (path) {
        free_replay(current_replay);
        current_replay = load_replay(path);
    }
    if (!current_replay)
        return;
    /* A replay does not store the start floor: it always starts at the
     * bottom of the tower. */
    int start_floor = config.start_floor;
    config.start_floor = 0;
    init_new_game();
    play_game();
    config.start_floor = start_floor;
}

static void draw_field(const char *label, const char *text, int y)
{
    FONT *small = data_font(OBJ_FONT_SMALL);
    rectfill(screen_picture, 139, y + 14, 480, y + 33, 3);
    if (!small)
        return;
    textout_ex(screen_picture, small, label, 140, y, 15, -1);
    textout_ex(screen_picture, small, text, 140, y + 15, 10, -1);
}

static void draw_save_dialog(const char *name, const char *file_name)
{
    draw_dialog_frame("SAVE REPLAY", 200);
    draw_field("Your name:", name, 205);
    draw_field("Filename:", file_name, 245);
}

static int edit_field(char *text, int y, const char *pad_default)
{
    return text_entry(screen_picture, text, 340, data_font(OBJ_FONT_SMALL), 140, y, 15, pad_default);
}

/* The file name field also steps back to the name field on Tab, up and
 * down; Enter goes on to saving. */
static int next_field(int field, int answer)
{
    if (answer == TEXT_ANSWER_ESC)
        return DIALOG_CLOSED;
    if (field == FIELD_NAME)
        return FIELD_FILE_NAME;
    return answer == TEXT_ANSWER_OK ? FIELD_SAVE : FIELD_NAME;
}

/* Saves the last game under the typed names; returns the field to go
 * back to, or DIALOG_CLOSED once saved. */
static int try_to_save(const char *name, const char *file_name)
{
    if (name[0] == '\0')
        return FIELD_NAME;
    if (file_name[0] == '\0')
        return FIELD_FILE_NAME;
    free_replay(current_replay);
    current_replay = load_replay(LAST_GAME_PATH);
    if (!current_replay) {
        message_box("Failed to save replay.", "Temporary file not found.", 0);
        return FIELD_FILE_NAME;
    }
    set_replay_name(current_replay, name, SAVED_NAME_CHARS);
    char path[600];
    if (replay_save_path(file_name, path, sizeof path) != 0) {
        message_box("Failed to save replay.", path, 0);
        return FIELD_FILE_NAME;
    }
    if (exists(path) && !message_box("The file exists.", "Do you want to overwrite it?", 1))
        return FIELD_FILE_NAME;
    if (save_replay(path, current_replay, current_replay->count) != 0) {
        message_box("Failed to save replay.", path, 0);
        return FIELD_FILE_NAME;
    }
    message_box("Replay saved.", NULL, 0);
    return DIALOG_CLOSED;
}

static void save_dialog(void)
{
    char name[512] = "", file_name[512] = "";
    /* What a player with only a pad, who cannot type, saves under. */
    char default_file_name[64];
    dated_replay_name(default_file_name, sizeof default_file_name, time(NULL));
    int field = FIELD_NAME;
    while (field != DIALOG_CLOSED) {
        draw_save_dialog(name, file_name);
        if (field == FIELD_NAME)
            field = next_field(field, edit_field(name, 220, "Player"));
        else if (field == FIELD_FILE_NAME)
            field = next_field(field, edit_field(file_name, 260, default_file_name));
        else
            field = try_to_save(name, file_name);
    }
}

static void watch_last_game(void)
{
    fade_out(8);
    play_replay(LAST_GAME_PATH);
    /* Without a valid last game nothing faded the menu back in. */
    if (!current_replay)
        fade_in(active_character.palette, 8);
}

int replay_menu(void)
{
    write_log(" replay_menu launched");
    restore_cycled_colours();
    for (;;) {
        int code = handle_menu(after_game_menu, &main_menu_state, &player_controls, back_buffer,
                               draw_replay_menu_backdrop, 180, 160);
        switch (code) {
        case CHOSE_PLAY_AGAIN:
            write_log("  play again selected");
            return 1;
        case CHOSE_WATCH_REPLAY:
            write_log("  view replay selected");
            watch_last_game();
            break;
        case CHOSE_SAVE_REPLAY:
            write_log("  save replay selected");
            save_dialog();
            break;
        case CHOSE_MAIN_MENU:
            return 0;
        }
    }
}
