/* The game's own modal message box, with an optional yes/no question. */
#include "menu/menu_internal.h"

int message_box_width(const char *line1, const char *line2, FONT *font)
{
    int w1 = text_length(font, line1 ? line1 : " ");
    int w2 = text_length(font, line2 ? line2 : " ");
    int width = w1 > w2 ? w1 : w2;
    return width < 200 ? 200 : width;
}

void message_box_answer(MESSAGE_BOX_STATE *box, const CONTROLS *player, const CONTROLS *menu,
                        int esc_down)
{
    if (input_left(player) || input_left(menu))
        box->choice = -1;
    if (input_right(player) || input_right(menu))
        box->choice = 0;
    if (esc_down) {
        box->choice = 0;
        box->done = 1;
    }
    if (input_jump(player) || input_jump(menu) || input_select(menu))
        box->done = 1;
}

static void poll_both(void)
{
    poll_controls(&player_controls, 0);
    poll_controls(&menu_controls, 0);
}

/* The key that opened the box (or answered it) must not count again. */
static void wait_until_released(int enter_too)
{
    for (;;) {
        poll_both();
        if (!input_any(&player_controls) && !input_any(&menu_controls) && !back_held() && !pad_any_held() &&
            !(enter_too && key[KEY_ENTER]))
            break;
        rest(1);
    }
    clear_keybuf();
}

static void draw_box(const char *line1, const char *line2)
{
    FONT *title_font = data_font(OBJ_FONT_MEDIUM);
    FONT *text_font = data_font(OBJ_FONT_SMALL);
    int width = message_box_width(line1, line2, text_font ? text_font : font);
    dim_bitmap(screen_picture);
    if (data_bitmap(OBJ_DIALOG_PANEL))
        stretch_sprite(screen_picture, data_bitmap(OBJ_DIALOG_PANEL), 304 - width / 2, 140, width + 32, 100);
    if (title_font)
        textout_centre_ex(screen_picture, title_font, "FROSTWELL", 320, 130, -1, -1);
    if (text_font && line1)
        textout_centre_ex(screen_picture, text_font, line1, 320, 170, 15, -1);
    if (text_font && line2)
        textout_centre_ex(screen_picture, text_font, line2, 320, 190, 15, -1);
    show_screen_picture();
}

/* The bright box marks the answer chosen now. */
static void draw_answer_buttons(int choice)
{
    int yes_colour = choice ? 15 : 5;
    int no_colour = choice ? 5 : 15;
    vsync();
    rectfill(screen_picture, 241, 221, 273, 252, yes_colour);
    if (data_bitmap(OBJ_ICON_YES))
        draw_sprite(screen_picture, data_bitmap(OBJ_ICON_YES), 240, 220);
    rectfill(screen_picture, 366, 221, 398, 252, no_colour);
    if (data_bitmap(OBJ_ICON_NO))
        draw_sprite(screen_picture, data_bitmap(OBJ_ICON_NO), 365, 220);
    show_screen_picture();
}

/* The picture under the box, put back when it closes.  A copy of its
 * own: the screen the box is called from may keep its own frame in
 * back_buffer (the after-game menu draws over it again), and the box
 * must not leave its caller's dialog there. */
static BITMAP *picture_under_box(void)
{
    static BITMAP *under;
    if (!under)
        under = create_bitmap(640, 480);
    return under;
}

int message_box(const char *line1, const char *line2, int ask)
{
    MESSAGE_BOX_STATE box = {0, 0};
    BITMAP *under = picture_under_box();
    if (under)
        blit(screen_picture, under, 0, 0, 0, 0, 640, 480);
    draw_box(line1, line2);
    wait_until_released(0);
    while (!box.done) {
        logic_ticks = 0;
        poll_both();
        message_box_answer(&box, &player_controls, &menu_controls, back_held() || quit_requested());
        /* The player record's Enter does not answer, but the pad's Start,
         * which chooses everywhere, does. */
        if (pad_held(PAD_START))
            box.done = 1;
        if (ask)
            draw_answer_buttons(box.choice);
        wait_for_tick();
    }
    wait_until_released(1);
    if (under)
        blit(under, screen_picture, 0, 0, 0, 0, 640, 480);
    show_screen_picture();
    return box.choice;
}
