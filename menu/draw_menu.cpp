/* Placing the highlight and drawing a menu's entries with their values. */
#include <stdio.h>
#include <string.h>
#include "menu/menu_internal.h"

void reset_menu(MENU_ITEM *menu, MENU_STATE *state, int entry)
{
    for (int i = 0;; i++) {
        if (i == entry)
            menu[i].flags |= MENU_SELECTED;
        else
            menu[i].flags &= ~MENU_SELECTED;
        if (menu[i].flags & MENU_LAST)
            break;
    }
    state->line_height = state->font ? text_height(state->font) : 0;
}

/* "}" is a full and "{" an empty segment in the menu font. */
static void slider_text(const MENU_ITEM *item, char *text, int size)
{
    const MENU_SLIDER_VALUE *s = (const MENU_SLIDER_VALUE *)item->target;
    int segments = s->step > 0 ? (s->max - s->min) / s->step : 0;
    int filled = s->step > 0 ? (s->value - s->min) / s->step : 0;
    if (filled < 0)
        filled = 0;
    if (filled > segments)
        filled = segments;
    int len = snprintf(text, size, "%s:", item->label);
    for (int i = 0; i < segments && len + 1 < size; i++, len++)
        text[len] = i < filled ? '}' : '{';
    if (len < size)
        text[len] = '\0';
}

void menu_item_text(const MENU_ITEM *item, char *text, int size)
{
    if (item->flags & MENU_SLIDER) {
        slider_text(item, text, size);
    } else if (item->flags & MENU_CHOICE) {
        const MENU_CHOICE_VALUE *c = (const MENU_CHOICE_VALUE *)item->target;
        int valid = c->index >= 0 && c->index < c->count;
        snprintf(text, size, "%s: %s", item->label, valid ? c->texts[c->index] : "");
    } else if (item->flags & MENU_TOGGLE) {
        snprintf(text, size, "%s: %s", item->label, *(const int32_t *)item->target ? "YES" : "NO");
    } else if (item->flags & MENU_KEY) {
        char name[13];
        key_name(*(const int32_t *)item->target, name);
        if (item->target == &player_controls.key_jump && player_controls.pad_jump)
            snprintf(text, size, "%s: (%s, %s)", item->label, name,
                     pad_button_name(player_controls.pad_jump - 1));
        else
            snprintf(text, size, "%s: (%s)", item->label, name);
    } else if (item->flags & (MENU_FLOOR | MENU_CHARACTER)) {
        snprintf(text, size, "%s:", item->label);
    } else {
        snprintf(text, size, "%s", item->label);
    }
}

/* A short floor in the style of the chosen start floor. */
static void draw_floor_sample(BITMAP *target, const MENU_STATE *state, int x, int ty)
{
    static const int tile_x[3] = {275, 296, 312};
    int first = state->floor_image;
    if (!state->data || first < OBJ_FLOOR_TILES || first + 2 >= OBJ_FONT_LARGE)
        return;
    for (int k = 0; k < 3; k++) {
        BITMAP *tile = (BITMAP *)state->data[first + k].dat;
        if (tile)
            draw_sprite(target, tile, x + tile_x[k], ty + 10);
    }
}

/* The chosen character standing on the next entry's line; the screen
 * takes its colours at once.  The holder gets its preview and colours
 * together: without a preview its colours were never filled in.  The
 * whole palette is written without waiting for the retrace, which would
 * cost more than a menu frame. */
static void draw_character_preview(BITMAP *target, const MENU_ITEM *item, int x, int ty,
                                   int spacing)
{
    MENU_CHARACTER_VALUE *c = (MENU_CHARACTER_VALUE *)item->target;
    if (!c->preview)
        return;
    draw_sprite(target, c->preview, x + 290, ty + 10 + spacing - c->preview->h);
    set_palette_range(c->palette, 0, PAL_SIZE - 1, FALSE);
    get_palette(game_palette);
}

void draw_menu(BITMAP *target, MENU_ITEM *menu, MENU_STATE *state, int x, int y)
{
    int spacing = state->line_height - 12;
    for (int i = 0;; i++) {
        MENU_ITEM *item = &menu[i];
        int ty = y + i * spacing;
        char text[MENU_TEXT_SIZE];
        menu_item_text(item, text, sizeof text);
        if ((item->flags & MENU_SELECTED) && state->cursor)
            draw_sprite(target, state->cursor, x - state->cursor->w, ty - 8);
        if (state->font)
            textout_ex(target, state->font, text, x, ty, -1, -1);
        if (item->flags & MENU_FLOOR)
            draw_floor_sample(target, state, x, ty);
        if (item->flags & MENU_CHARACTER)
            draw_character_preview(target, item, x, ty, spacing);
        if (item->flags & MENU_LAST)
            break;
    }
}
