/* The library's alert box, drawn into the screen picture so that it is
 * scaled like every other screen.  The library's own alert draws on the
 * display itself. */
#include "frostwell.h"

enum { ALERT_TEXT_LINES = 3, ALERT_MIN_WIDTH = 160 };

static int widest(const char *lines[ALERT_TEXT_LINES])
{
    int w = ALERT_MIN_WIDTH;
    for (int i = 0; i < ALERT_TEXT_LINES; i++)
        if (lines[i] && gui_strlen(lines[i]) + 32 > w)
            w = gui_strlen(lines[i]) + 32;
    return w > 640 ? 640 : w;
}

void picture_alert(const char *line1, const char *line2, const char *line3)
{
    if (!screen_picture)
        return;
    const char *lines[ALERT_TEXT_LINES] = {line1, line2, line3};
    int h = text_height(font);
    int w = widest(lines);
    int box_h = h * 4 + 44;
    int x = 320 - w / 2, y = 240 - box_h / 2;
    int fg = gui_fg_color, bg = gui_bg_color;
    DIALOG box[] = {
        {d_shadow_box_proc, x, y, w, box_h, fg, bg, 0, 0, 0, 0, NULL, NULL, NULL},
        {d_ctext_proc, 320, y + 8, 0, h, fg, bg, 0, 0, 0, 0, (void *)(line1 ? line1 : ""), NULL, NULL},
        {d_ctext_proc, 320, y + 8 + h, 0, h, fg, bg, 0, 0, 0, 0, (void *)(line2 ? line2 : ""), NULL,
         NULL},
        {d_ctext_proc, 320, y + 8 + 2 * h, 0, h, fg, bg, 0, 0, 0, 0, (void *)(line3 ? line3 : ""),
         NULL, NULL},
        {d_button_proc, 320 - 40, y + box_h - h - 20, 80, h + 12, fg, bg, 0, D_EXIT, 0, 0,
         (void *)"OK", NULL, NULL},
        {NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL},
    };
    /* Keys typed before the box came up (the menus read the keys' states,
     * not the buffer) must not answer it. */
    clear_keybuf();
    gui_set_screen(screen_picture);
    DIALOG_PLAYER *player = init_dialog(box, 4);
    while (update_dialog(player)) {
        show_screen_picture();
        rest(10);
    }
    shutdown_dialog(player);
    gui_set_screen(NULL);
    show_screen_picture();
}
