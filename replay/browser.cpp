/* The replay browser: walk directories, pick a replay to watch, delete
 * one or change the player's name stored in it. */
#include "replay/browser.h"
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include "replay/dialog.h"
#include "replay/naming.h"

enum { BROWSING, CHOSEN, CANCELLED };

/* The folder picker's first row: taking it takes the folder on show. */
static const char TAKE_THIS_FOLDER[] = "[ take this folder ]";

typedef struct BROWSER {
    char *dir; /* the caller's buffer of REPLAY_DIR_SIZE bytes */
    int picking_folder; /* the folder picker: folders only, a folder is chosen */
    BROWSER_LIST list;
    int cursor;
    int top;
    int visible;
    REPLAY *replay; /* the file under the cursor, read again every pass */
    int rescan;
    uint32_t pad_held;   /* pad buttons held at the last pass */
    int pad_repeat_tick; /* `timer_ticks` at which a held direction acts again */
    int outcome;
} BROWSER;

static void play_menu_sound(SAMPLE *s)
{
    if (s && config.sound_volume > 0)
        play_sample(s, config.sound_volume, 128, 1000, 0);
}

/* A pipe or device dressed up as a replay would block or never end. */
static int is_plain_file(const char *path)
{
    struct stat st;
    return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

static const BROWSER_ENTRY *entry_under_cursor(const BROWSER *b)
{
    return b->list.count > 0 ? &b->list.entries[b->cursor] : NULL;
}

static void load_entry_under_cursor(BROWSER *b)
{
    free_replay(b->replay);
    b->replay = NULL;
    const BROWSER_ENTRY *e = entry_under_cursor(b);
    if (e && !e->is_dir && is_plain_file(e->path))
        b->replay = load_replay(e->path);
}

static void move_up(BROWSER *b)
{
    if (b->cursor == 0)
        return;
    b->cursor--;
    if (b->cursor < b->top)
        b->top--;
    play_menu_sound(snd_menu_choose);
}

static void move_down(BROWSER *b)
{
    if (b->list.count == 0)
        return;
    if (b->cursor >= b->list.count - 1) {
        b->top = MAX(b->list.count - b->visible, 0);
        return;
    }
    b->cursor++;
    if (b->cursor >= b->top + b->visible)
        b->top++;
    play_menu_sound(snd_menu_choose);
}

static void enter_entry(BROWSER *b)
{
    const BROWSER_ENTRY *e = entry_under_cursor(b);
    if (!e)
        return;
    if (e->label == TAKE_THIS_FOLDER) {
        b->outcome = CHOSEN;
    } else if (e->is_dir) {
        canonicalize_filename(b->dir, e->path, REPLAY_DIR_SIZE);
        b->cursor = 0;
        b->top = 0;
    } else if (b->replay) {
        b->outcome = CHOSEN;
    }
    play_menu_sound(snd_menu_change);
    b->rescan = 1;
}

static void delete_entry(BROWSER *b)
{
    const BROWSER_ENTRY *e = entry_under_cursor(b);
    if (!e || !b->replay)
        return;
    char question[600];
    snprintf(question, sizeof question, "Do you really want to delete '%s'?", get_filename(e->path));
    play_menu_sound(snd_menu_change);
    if (message_box(question, "WARNING: It will be gone forever.", 1))
        delete_file(e->path);
    b->rescan = 1;
}

static void rename_entry(BROWSER *b)
{
    const BROWSER_ENTRY *e = entry_under_cursor(b);
    if (!e || !b->replay || !key[KEY_INSERT])
        return;
    draw_dialog_frame("Enter new name:", 140);
    char name[512] = "";
    if (text_entry(screen_picture, name, 340, data_font(OBJ_FONT_SMALL), 140, 220, 15, NULL) == 0)
        rename_replay(e->path, b->replay, name);
    b->rescan = 1;
}

static void run_browser(BROWSER *b, CONTROLS *controls);

/* The game's own picker, drawn and steered like the browser; the
 * browser's folder changes only when one is taken. */
static void change_directory(BROWSER *b, CONTROLS *controls)
{
    play_menu_sound(snd_menu_change);
    free_replay(b->replay);
    b->replay = NULL;
    BROWSER picker;
    memset(&picker, 0, sizeof picker);
    char dir[REPLAY_DIR_SIZE];
    snprintf(dir, sizeof dir, "%s", b->dir);
    picker.dir = dir;
    picker.picking_folder = 1;
    picker.visible = b->visible;
    picker.rescan = 1;
    picker.pad_held = b->pad_held;
    picker.outcome = BROWSING;
    run_browser(&picker, controls);
    /* The button that closed the picker does not act in the browser. */
    b->pad_held = game_pad.held;
    clear_browser_list(&picker.list);
    if (picker.outcome == CHOSEN) {
        snprintf(b->dir, REPLAY_DIR_SIZE, "%s", dir);
        b->cursor = 0;
        b->top = 0;
    }
    b->rescan = 1;
}

static void browser_key(BROWSER *b, int scancode, CONTROLS *controls);

/* The pad: a direction acts once on press and, held, again every
 * PAD_REPEAT_TICKS of the game's timer after PAD_DELAY_TICKS, however
 * fast the passes run; A or Start opens the entry, B leaves and Y opens
 * the folder picker, once for each press. */
#define PAD_DELAY_TICKS 20
#define PAD_REPEAT_TICKS 6
static void pad_keys(BROWSER *b, CONTROLS *controls)
{
    poll_controls(controls, 1);
    uint32_t held = game_pad.held;
    uint32_t pressed = held & ~b->pad_held;
    b->pad_held = held;
    if (pressed & (PAD_BIT(PAD_A) | PAD_BIT(PAD_START)))
        browser_key(b, KEY_ENTER, controls);
    if (pressed & PAD_BIT(PAD_B))
        browser_key(b, KEY_ESC, controls);
    if ((pressed & PAD_BIT(PAD_Y)) && b->outcome == BROWSING)
        browser_key(b, KEY_F1, controls);
    uint32_t vertical = PAD_BIT(PAD_DPAD_UP) | PAD_BIT(PAD_DPAD_DOWN);
    if (!(held & vertical) || b->outcome != BROWSING)
        return;
    int now = timer_ticks;
    if (pressed & vertical)
        b->pad_repeat_tick = now + PAD_DELAY_TICKS;
    else if (now - b->pad_repeat_tick >= 0)
        b->pad_repeat_tick = now + PAD_REPEAT_TICKS;
    else
        return;
    browser_key(b, (held & PAD_BIT(PAD_DPAD_UP)) ? KEY_UP : KEY_DOWN, controls);
}

static void browser_key(BROWSER *b, int scancode, CONTROLS *controls)
{
    /* Only moving, opening and leaving in the picker. */
    if (b->picking_folder && scancode != KEY_UP && scancode != KEY_DOWN && scancode != KEY_ENTER &&
        scancode != KEY_SPACE && scancode != KEY_ESC)
        return;
    switch (scancode) {
    case KEY_UP:
        move_up(b);
        break;
    case KEY_DOWN:
        move_down(b);
        break;
    case KEY_ENTER:
    case KEY_SPACE:
        enter_entry(b);
        break;
    case KEY_DEL:
        delete_entry(b);
        break;
    case KEY_F2:
        rename_entry(b);
        break;
    case KEY_F1:
        change_directory(b, controls);
        break;
    case KEY_ESC:
        free_replay(b->replay);
        b->replay = NULL;
        b->outcome = CANCELLED;
        play_menu_sound(snd_menu_change);
        break;
    }
}

/* The browser does not wait for the logic timer: it runs as fast as
 * drawing and reading the file under the cursor allow. */
static void browser_pass(BROWSER *b, CONTROLS *controls)
{
    if (b->rescan) {
        scan_replay_dir(&b->list, b->dir);
        if (b->picking_folder) {
            keep_folders_only(&b->list);
            insert_folder_row(&b->list, 0, b->dir, TAKE_THIS_FOLDER);
        }
        b->rescan = 0;
    }
    if (b->list.count > 0 && b->cursor >= b->list.count) {
        b->cursor = 0;
        b->top = 0;
        b->rescan = 1;
    }
    load_entry_under_cursor(b);
    pad_keys(b, controls);
    if (keypressed())
        browser_key(b, readkey() >> 8, controls);
    if (b->picking_folder)
        draw_folder_picker(back_buffer, &b->list, b->cursor, b->top, b->visible, b->dir, 120, 40);
    else
        draw_browser(back_buffer, b->replay, &b->list, b->cursor, b->top, b->visible, 120, 40);
    present_frame(back_buffer);
}

static void run_browser(BROWSER *b, CONTROLS *controls)
{
    while (b->outcome == BROWSING) {
        if (quit_requested())
            browser_key(b, KEY_ESC, controls);
        else
            browser_pass(b, controls);
    }
}

REPLAY *browse_replays(CONTROLS *controls, char *dir)
{
    BROWSER b;
    memset(&b, 0, sizeof b);
    b.dir = dir;
    FONT *old_font = font;
    if (data_font(OBJ_FONT_SMALL))
        font = data_font(OBJ_FONT_SMALL);
    b.visible = MAX(270 / text_height(font), 1);
    b.rescan = 1;
    /* The button that opened the browser does not act in it. */
    poll_controls(controls, 1);
    b.pad_held = game_pad.held;
    b.outcome = BROWSING;
    /* Keys left from the menu are not meant for the browser; keys typed
     * ahead in the browser are meant for the folder picker it opens. */
    clear_keybuf();
    run_browser(&b, controls);
    clear_browser_list(&b.list);
    font = old_font;
    REPLAY *chosen = b.outcome == CHOSEN ? b.replay : NULL;
    b.replay = NULL;
    return chosen;
}
