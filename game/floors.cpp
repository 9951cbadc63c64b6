/* The visible stretch of the endless tower: 32 rows of 16 pixels, every
 * fifth row a floor.  Row 0 is at the bottom of the screen. */
#include "frostwell.h"

/* Floors get narrower as the tower rises, down to 7 columns at floor 241. */
static int floor_width_range(int floor_index)
{
    int range = (300 - floor_index) / 30;
    return range < 1 ? 1 : range;
}

/* Which row of the table lies under height y; the band does not move
 * with the fine scroll.  Arithmetic shift: rounds towards minus infinity. */
static int row_under(int y)
{
    return 29 - ((y + 1) >> 4);
}

void clear_floors(FLOOR_TABLE *t)
{
    for (int i = 0; i < FLOOR_ROWS; i++) {
        t->rows[i].empty = -1;
        t->rows[i].number = 0;
        t->rows[i].label = 0;
    }
    t->scrolled = 0;
}

void add_floor_row(FLOOR_TABLE *t)
{
    for (int i = 0; i < FLOOR_ROWS - 1; i++)
        t->rows[i] = t->rows[i + 1];
    FLOOR *top = &t->rows[FLOOR_ROWS - 1];
    int n = top->number;
    top->theme = n / 500 < 9 ? n / 500 : 9;
    if (n % 250 == 0) {
        top->empty = 0;
        top->left = 0;
        top->right = 40;
    } else if (n % 5 != 0) {
        top->empty = -1;
    } else {
        /* Width first, position second: the order of the draws is part
         * of every replay. */
        int width = 6 + layout_random() % floor_width_range((n + 1) / 5);
        top->left = 5 + layout_random() % (30 - width);
        top->right = top->left + width;
        top->empty = 0;
    }
    top->number = n + 1;
    top->label = n % 50 == 0 ? (n + 1) / 5 : 0;
}

int floor_hit(const FLOOR_TABLE *t, int x, int y)
{
    int i = row_under(y);
    if (i < 0 || i >= FLOOR_ROWS)
        return 0;
    const FLOOR *row = &t->rows[i];
    if (row->empty != 0)
        return 0;
    int column = x >> 4;
    if (column < row->left || column > row->right)
        return 0;
    return (i + 596) * 16 - t->scrolled % 16 + y;
}

int floor_number_at(const FLOOR_TABLE *t, int y)
{
    int i = row_under(y);
    if (i < 0 || i >= FLOOR_ROWS)
        return 0;
    return t->rows[i].number;
}
