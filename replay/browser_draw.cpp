/* The replay browser's picture: the list with its scroll bar and the
 * details of the replay under the cursor. */
#include "replay/browser.h"
#include <stdio.h>

// Height in pixels of the scroll track from y + 32, the span the thumb moves over; it fits inside
// the list box that draw_frames outlines.
#define LIST_HEIGHT 266

typedef struct BROWSER_COLOURS {
    int white, light_grey, grey, dark_grey;
} BROWSER_COLOURS;

// makecol's result depends on the current colour depth, so the four colours are worked out again
// on each draw.
static BROWSER_COLOURS browser_colours(void)
{
    return {makecol(255, 255, 255), makecol(200, 200, 200), makecol(155, 155, 155),
            makecol(55, 55, 55)};
}

// The dialog panel goes 15 pixels above and left of (x, y); then come the list box, the scroll
// track along its right edge and the details box under both, all outlined in white.
static void draw_frames(BITMAP *target, int x, int y, int white)
{
    BITMAP *panel = data_bitmap(OBJ_DIALOG_PANEL);
    if (panel)
        draw_sprite(target, panel, x - 15, y - 15);
    rect(target, x + 5, y + 30, x + 305, y + 300, white);
    rect(target, x + 295, y + 30, x + 305, y + 300, white);
    rect(target, x + 5, y + 310, x + 394, y + 394, white);
}

// The thumb's length is the visible share of the track, and its start moves with top until it
// reaches the bottom at top = count - visible. With 100 entries, 20 visible, top 40 and y 40: frac
// is 0.2, the thumb is 53.2 high and starts at 72 + 40 * 0.8 * 266 / 80 = 178.4, so it spans 178
// to 231. When every entry fits, an empty list included, it fills the track.
static void draw_scroll_thumb(BITMAP *target, int count, int top, int visible, int x, int y,
                              int colour)
{
    int thumb_top = y + 32, thumb_bottom = y + 32 + LIST_HEIGHT;
    if (count > visible) {
        double frac = (double)visible / count;
        double from = y + 32 + top * (1.0 - frac) * LIST_HEIGHT / (count - visible);
        thumb_top = (int)from;
        thumb_bottom = (int)(from + frac * LIST_HEIGHT);
    }
    rectfill(target, x + 297, thumb_top, x + 303, thumb_bottom, colour);
}

static void draw_pictures(BITMAP *target, const char *title, int x, int y)
{
    FONT *large = data_font(OBJ_FONT_LARGE);
    BITMAP *upper = data_bitmap(OBJ_BROWSER_UPPER);
    BITMAP *lower = data_bitmap(OBJ_BROWSER_LOWER);
    if (large)
        textout_ex(target, large, title, x + 10, y - 12, -1, -1);
    if (upper)
        draw_sprite(target, upper, x + 310, y + 34);
    if (lower)
        draw_sprite(target, lower, x + 310, y + 190);
}

/* Draws the rows; returns the cursor's entry when its row was shown. */
static const BROWSER_ENTRY *draw_rows(BITMAP *target, FONT *f, const BROWSER_LIST *list,
                                      int cursor, int top, int visible, int x, int y,
                                      const BROWSER_COLOURS *c)
{
    const BROWSER_ENTRY *shown_cursor = NULL;
    int line = text_height(f);
    // Clipped so a long name stops before the scroll track; this clip is still set when the
    // function returns.
    set_clip_rect(target, x + 6, 0, x + 290, target->h - 1);
    for (int i = 0; i < visible && top + i < list->count; i++) {
        const BROWSER_ENTRY *e = &list->entries[top + i];
        const char *text = browser_entry_text(e);
        char mark = e->is_dir ? '}' : '{';
        int ry = y + 32 + i * line;
        // The cursor's row gets a grey bar, dark text and a leading '>'; its entry is remembered
        // only here, so a cursor outside the shown rows gives NULL.
        if (top + i == cursor) {
            rectfill(target, x + 7, ry, x + 293, ry + line - 1, c->grey);
            textprintf_ex(target, f, x + 8, ry, c->dark_grey, -1, "> %c %s", mark, text);
            shown_cursor = e;
        } else {
            textprintf_ex(target, f, x + 8, ry, e->is_dir ? c->light_grey : c->white, -1,
                          "  %c %s", mark, text);
        }
    }
    return shown_cursor;
}

static void draw_details(BITMAP *target, FONT *f, const REPLAY *r,
                         const BROWSER_ENTRY *shown_cursor, int x, int y,
                         const BROWSER_COLOURS *c)
{
    // The heading may be a long file name, so it is cut at the details box's right edge, and then
    // the clip goes back to the whole bitmap.
    set_clip_rect(target, x + 6, 0, x + 390, target->h - 1);
    textprintf_ex(target, f, x + 10, y + 315, c->white, -1, "< %s >",
                  shown_cursor ? (shown_cursor->label ? shown_cursor->label : get_filename(shown_cursor->path)) : "n/a");
    set_clip_rect(target, 0, 0, target->w - 1, target->h - 1);

    textout_ex(target, f, "NAME", x + 10, y + 335, c->grey, -1);
    textout_right_ex(target, f, "SCORE", x + 180, y + 335, c->grey, -1);
    textout_right_ex(target, f, "FLOOR", x + 230, y + 335, c->grey, -1);
    textout_right_ex(target, f, "COMBO", x + 280, y + 335, c->grey, -1);
    textout_ex(target, f, "DATE ", x + 300, y + 335, c->grey, -1);

    int line_y = y + 350;
    // No replay means the cursor rests on a folder, on a file that did not load as a replay, or on
    // an empty list; the column headings still show above the reason.
    if (!r) {
        const char *why = shown_cursor && shown_cursor->is_dir ? "This is a directory."
                                                               : "Not a valid Frostwell replay.";
        textout_ex(target, f, why, x + 10, line_y, c->white, -1);
        return;
    }
    /* The texts of a file need not be terminated: print at most a field. */
    set_clip_rect(target, x + 9, 0, x + 133, target->h - 1);
    // The 31-character limit and the clip at x + 133 keep a long name from running into the score
    // column.
    textprintf_ex(target, f, x + 10, line_y, c->white, -1, "%.31s", r->name);
    set_clip_rect(target, 0, 0, target->w - 1, target->h - 1);
    textprintf_right_ex(target, f, x + 180, line_y, c->white, -1, "%6d", r->score);
    textprintf_right_ex(target, f, x + 230, line_y, c->white, -1, "%4d", r->floor);
    textprintf_right_ex(target, f, x + 280, line_y, c->white, -1, "%3d", r->combo);
    /* A date no game wrote would run out of the panel. */
    set_clip_rect(target, x + 6, 0, x + 390, target->h - 1);
    textprintf_ex(target, f, x + 300, line_y, c->white, -1, "%.31s ", r->date);
    set_clip_rect(target, 0, 0, target->w - 1, target->h - 1);
}

/* The frame, list and pictures both screens share; returns the cursor's
 * entry when its row was shown. */
static const BROWSER_ENTRY *draw_list_screen(BITMAP *target, FONT *f, const char *title,
                                             const BROWSER_LIST *list, int cursor, int top,
                                             int visible, int x, int y, const BROWSER_COLOURS *c)
{
    draw_frames(target, x, y, c->white);
    draw_scroll_thumb(target, list->count, top, visible, x, y, c->grey);
    draw_pictures(target, title, x, y);
    return draw_rows(target, f, list, cursor, top, visible, x, y, c);
}

void draw_browser(BITMAP *target, const REPLAY *r, const BROWSER_LIST *list, int cursor,
                  int top, int visible, int x, int y)
{
    // Falls back to the current global font when the data file has no small font.
    FONT *f = data_font(OBJ_FONT_SMALL) ? data_font(OBJ_FONT_SMALL) : font;
    BROWSER_COLOURS c = browser_colours();
    // The shown entry is passed on so the details heading reads n/a when the cursor's row is not
    // among the shown rows.
    const BROWSER_ENTRY *shown_cursor = draw_list_screen(target, f, "SELECT REPLAY", list, cursor, top, visible, x, y, &c);
    draw_details(target, f, r, shown_cursor, x, y, &c);
}

void draw_folder_picker(BITMAP *target, const BROWSER_LIST *list, int cursor, int top, int visible,
                        const char *dir, int x, int y)
{
    FONT *f = data_font(OBJ_FONT_SMALL) ? data_font(OBJ_FONT_SMALL) : font;
    BROWSER_COLOURS c = browser_colours();
    // The cursor's entry is not needed, because the picker's heading line shows the folder path
    // instead.
    draw_list_screen(target, f, "SELECT FOLDER", list, cursor, top, visible, x, y, &c);
    /* A long path shows its end, the part that tells folders apart. */
    set_clip_rect(target, x + 6, 0, x + 390, target->h - 1);
    int width = text_length(f, dir), room = 375;
    // When the path is wider than the 375-pixel room, it starts left of the box and the clip cuts
    // its beginning: a 500-pixel path starts at x - 115, so its end lands at x + 385.
    textout_ex(target, f, dir, width > room ? x + 10 + room - width : x + 10, y + 315, c.white, -1);
    set_clip_rect(target, 0, 0, target->w - 1, target->h - 1);
    textout_ex(target, f, "Up, Down: move    Enter: open the folder", x + 10, y + 340, c.light_grey, -1);
    textout_ex(target, f, "or take the one shown    Esc: cancel", x + 10, y + 355, c.light_grey, -1);
}
