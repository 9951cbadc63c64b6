/* Font grids: every glyph sits in a cell of the font's line height, the
 * cells are framed by colour 255 as the importer expects.  The game
 * prints a few bytes with their own meaning: "}" and "{" are a full and
 * an empty bar segment (sliders, browser marks), 0xA4 is the delete mark
 * of the initials entry, and in the medium font "%" is the "done" mark
 * shown after the third initial. */
#include "pictures/fonts.h"
#include "pictures/kit.h"

#include <stdio.h>
#include <vector>

static const TEXT_STYLE large_font_style = {FACE_SANS_BOLD, 25, PAL_ICE, 15, 8, 2, PAL_SHADOW, 2, PAL_SHADOW, 0, 0};
static const TEXT_STYLE medium_font_style = {FACE_SANS_BOLD, 16, PAL_GOLD, 15, 8, 1, PAL_SHADOW, 1, PAL_SHADOW, 0, 0};
static const TEXT_STYLE small_font_style = {FACE_CONDENSED_BOLD, 11, PAL_WHITE, 0, 0, 0, 0, 0, 0, 1, 0};

typedef struct FONT_PLAN {
    const TEXT_STYLE *style;
    int line_height;   /* height of every cell */
    int top;           /* rows above the glyph's line box */
    unsigned percent;  /* code point drawn for "%" */
    int cut_to_ink;    /* 1: cells end where the outline and shadow end */
} FONT_PLAN;

/* At the medium size the face's side bearings, rounded to whole pixels,
 * leave between 3 and 6 pixels from letter to letter, enough to split
 * "HIGHSCORES" after its S; cells cut to their ink put every pair of
 * letters the outline and shadow apart. */
static const FONT_PLAN large_plan = {&large_font_style, 40, 3, '%', 0};
static const FONT_PLAN medium_plan = {&medium_font_style, 24, 1, 0x21B5, 1};
static const FONT_PLAN small_plan = {&small_font_style, 14, 0, '%', 0};

#define DELETE_MARK_CODE 0x2190 /* leftwards arrow */

/* A bar segment as tall as the capitals: full, or an empty frame. */
static BITMAP *bar_segment(const FONT_PLAN *plan, int full)
{
    const TEXT_STYLE *s = plan->style;
    int w = MAX(4, s->pixel_size * 9 / 20) + 2 * s->outline + s->shadow;
    BITMAP *cell = create_bitmap(w, plan->line_height);
    clear_bitmap(cell);
    int cap = s->pixel_size * 3 / 4;
    int bottom = plan->top + text_image_height(s) - s->shadow - s->outline - s->pixel_size / 4 - 1;
    int x1 = s->outline, x2 = w - 2 - s->outline - s->shadow;
    int y1 = bottom - cap + 1, y2 = bottom;
    if (s->shadow)
        rectfill(cell, x1 + s->shadow, y1 + s->shadow, x2 + s->shadow, y2 + s->shadow,
                 s->shadow_colour);
    if (s->outline)
        rectfill(cell, x1 - s->outline, y1 - s->outline, x2 + s->outline, y2 + s->outline,
                 s->outline_colour);
    if (s->mono) {
        if (full)
            rectfill(cell, x1, y1, x2, y2, s->ramp);
        else
            rect(cell, x1, y1, x2, y2, s->ramp);
        return cell;
    }
    for (int y = y1; y <= y2; y++) {
        int shade = full ? s->top_shade - (s->top_shade - s->bottom_shade) * (y - y1) / MAX(1, y2 - y1)
                         : 3;
        hline(cell, x1, y, x2, ramp_colour(s->ramp, shade));
    }
    if (!full)
        rect(cell, x1, y1, x2, y2, ramp_colour(s->ramp, 9));
    return cell;
}

/* The first and last column of b holding a pixel; 0 when it has none. */
static int ink_columns(BITMAP *b, int *first, int *last)
{
    *first = b->w;
    *last = -1;
    for (int x = 0; x < b->w; x++)
        for (int y = 0; y < b->h; y++)
            if (getpixel(b, x, y) != 0) {
                *first = MIN(*first, x);
                *last = x;
                break;
            }
    return *last >= 0;
}

static BITMAP *font_cell(const FONT_PLAN *plan, unsigned code)
{
    if (code == '}' || code == '{')
        return bar_segment(plan, code == '}');
    unsigned drawn = code == '%' ? plan->percent : code == 0xA4 ? DELETE_MARK_CODE : code;
    BITMAP *glyph = glyph_cell(plan->style, drawn);
    int first = 0, last = glyph ? glyph->w - 1 : plan->style->pixel_size / 3 - 1;
    if (glyph && plan->cut_to_ink && !ink_columns(glyph, &first, &last)) {
        first = 0;
        last = glyph->w - 1;
    }
    BITMAP *cell = create_bitmap(last - first + 1, plan->line_height);
    clear_bitmap(cell);
    if (glyph) {
        blit(glyph, cell, first, 0, 0, plan->top, last - first + 1, glyph->h);
        destroy_bitmap(glyph);
    }
    return cell;
}

/* Lays out cells 16 to a row, each framed by colour 255. */
static int write_grid(const char *path, const FONT_PLAN *plan, unsigned first, unsigned last)
{
    std::vector<BITMAP *> cells;
    for (unsigned code = first; code <= last; code++)
        cells.push_back(font_cell(plan, code));
    const int per_row = 16;
    int rows = ((int)cells.size() + per_row - 1) / per_row;
    int width = 1;
    for (int r = 0; r < rows; r++) {
        int row_width = 1;
        for (int i = r * per_row; i < MIN((int)cells.size(), (r + 1) * per_row); i++)
            row_width += cells[i]->w + 1;
        width = MAX(width, row_width);
    }
    BITMAP *grid = create_bitmap(width, 1 + rows * (plan->line_height + 1));
    clear_to_color(grid, PAL_SEPARATOR);
    int x = 1, y = 1;
    for (int i = 0; i < (int)cells.size(); i++) {
        if (i > 0 && i % per_row == 0) {
            x = 1;
            y += plan->line_height + 1;
        }
        blit(cells[i], grid, 0, 0, x, y, cells[i]->w, cells[i]->h);
        x += cells[i]->w + 1;
        destroy_bitmap(cells[i]);
    }
    int result = save_master_pcx(path, grid);
    destroy_bitmap(grid);
    return result;
}

static int write_font(const char *dir, const char *name, const FONT_PLAN *plan)
{
    char ascii[512], mark[512], script[512];
    snprintf(ascii, sizeof ascii, "%s/%s_ascii.pcx", dir, name);
    snprintf(mark, sizeof mark, "%s/%s_mark.pcx", dir, name);
    snprintf(script, sizeof script, "%s/%s.txt", dir, name);
    if (write_grid(ascii, plan, 32, 126) != 0 || write_grid(mark, plan, 0xA4, 0xA4) != 0)
        return -1;
    FILE *f = fopen(script, "w");
    if (!f)
        return -1;
    fprintf(f, "%s_ascii.pcx 0x20 0x7E\n%s_mark.pcx 0xA4 0xA4\n", name, name);
    return fclose(f) == 0 ? 0 : -1;
}

int write_game_font(const char *dir, const char *name, int which)
{
    static const FONT_PLAN *const plans[3] = {&large_plan, &medium_plan, &small_plan};
    return write_font(dir, name, plans[which]);
}
