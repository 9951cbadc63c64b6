/* Running a menu: the highlight, held keys, value changes, submenus. */
#include <stdio.h>
#include "menu/menu_internal.h"

/* A held control acts again after this many frames (0.8 s). */
#define MENU_REPEAT_FRAMES 40

static int last_entry(const MENU_ITEM *menu)
{
    int i = 0;
    while (!(menu[i].flags & MENU_LAST))
        i++;
    return i;
}

static int selected_entry(const MENU_ITEM *menu, int last)
{
    for (int i = 0; i <= last; i++)
        if (menu[i].flags & MENU_SELECTED)
            return i;
    return 0;
}

int menu_step(BITMAP *target, MENU_ITEM *menu, MENU_STATE *state, CONTROLS *player,
              int esc_down, int x, int y, void **item_target)
{
    int last = last_entry(menu);
    int old = selected_entry(menu, last);
    int sel = old;
    int code = 0;
    draw_menu(target, menu, state, x, y);
    if (player) {
        CONTROLS *m = &state->controls;
        if (input_up(player) || input_up(m))
            sel = sel - 1 < 0 ? last : sel - 1;
        if (input_down(player) || input_down(m))
            sel = sel + 1 > last ? 0 : sel + 1;
        /* The first ESC goes to the last entry, the second one takes it. */
        if (esc_down) {
            if (sel == last)
                code = menu[last].fire_code;
            else
                sel = last;
        }
        if (sel != old) {
            menu[old].flags &= ~MENU_SELECTED;
            menu[sel].flags |= MENU_SELECTED;
            play_menu_sound(snd_menu_choose);
        }
        if (input_jump(player) || input_select(m) || input_jump(m))
            code = menu[sel].fire_code;
        if (input_left(player) || input_left(m))
            code = menu[sel].left_code;
        if (input_right(player) || input_right(m))
            code = menu[sel].right_code;
    }
    *item_target = menu[sel].target;
    state->selected = sel;
    return code;
}

static int32_t lower(int32_t value, int32_t low)
{
    return value - 1 < low ? low : value - 1;
}

static int32_t raise(int32_t value, int32_t high)
{
    return value + 1 > high ? high : value + 1;
}

/* Codes that edit the highlighted entry's value in place.  Returns 0
 * when the code is not one of them. */
static int change_value(int code, void *target)
{
    MENU_SLIDER_VALUE *slider = (MENU_SLIDER_VALUE *)target;
    MENU_CHOICE_VALUE *choice = (MENU_CHOICE_VALUE *)target;
    MENU_RANGE *range = (MENU_RANGE *)target;
    MENU_CHARACTER_VALUE *character = (MENU_CHARACTER_VALUE *)target;
    int32_t *flag = (int32_t *)target;
    switch (code) {
    case 109:
        slider->value = slider->value + slider->step > slider->max ? slider->max
                                                                   : slider->value + slider->step;
        return 1;
    case 110:
        slider->value = slider->value - slider->step < slider->min ? slider->min
                                                                   : slider->value - slider->step;
        return 1;
    case 111:
        choice->index = lower(choice->index, 0);
        return 1;
    case 112:
        choice->index = raise(choice->index, choice->count - 1);
        return 1;
    case 113:
        *flag = *flag == 0 ? -1 : 0;
        return 1;
    case 118:
        range->value = lower(range->value, 0);
        return 1;
    case 119:
        range->value = raise(range->value, range->max);
        return 1;
    case 120:
        character->range.value = lower(character->range.value, 0);
        return 1;
    case 121:
        character->range.value = raise(character->range.value, character->range.max);
        return 1;
    }
    return 0;
}

static int returns_to_caller(int code)
{
    switch (code) {
    case 101: case 104: case 105: case 107: case 108: case 122: case 123: case 124:
        return 1;
    }
    return 0;
}

/* A control held since the menu opened: the press that left the screen
 * before (a replay, a game, a submenu) acts only once let go, never by
 * repeat. */
#define HELD_FROM_BEFORE (-1)

/* Hold and repeat: nothing acts while a control stays held, except once
 * every MENU_REPEAT_FRAMES frames.  Reads the bits of the latest poll. */
static void update_hold(const CONTROLS *player, const CONTROLS *menu, int esc_down, int *accept,
                        int *hold)
{
    if (input_any(player) || input_any(menu) || esc_down) {
        *accept = 0;
        if (*hold == HELD_FROM_BEFORE)
            return;
        if (*hold == 0)
            *hold = MENU_REPEAT_FRAMES;
        *hold -= 1;
        if (*hold == 0)
            *accept = 1;
    } else {
        *accept = 1;
        *hold = 0;
    }
}

int handle_menu(MENU_ITEM *menu, MENU_STATE *state, CONTROLS *controls, BITMAP *target,
                void (*painter)(void), int x, int y)
{
    reset_menu(menu, state, state->selected);
    int accept = 0;
    int hold = HELD_FROM_BEFORE;
    /* The bits left from the screen before say nothing of what is held
     * now: a press that was let go before their last reading, while the
     * same button is down again, would act at once. */
    poll_controls(controls, 1);
    poll_controls(&state->controls, 0);
    for (;;) {
        /* Leaving at the desktop's request takes the last entry ("Exit",
         * "Back", "Main Menu"), as two ESC presses would. */
        if (quit_requested())
            return menu[last_entry(menu)].fire_code;
        logic_ticks = 0;
        if (painter)
            painter();
        else
            clear_bitmap(target);
        /* ESC is read once a frame: read again after the frame was
         * presented, a press arriving in between would start the hold
         * without ever having acted.  The pad's B is ESC here. */
        int esc_down = back_held();
        void *item_target = NULL;
        int code = menu_step(target, menu, state, accept ? controls : NULL, esc_down, x, y,
                             &item_target);
        present_frame(target);
        update_hold(controls, &state->controls, esc_down, &accept, &hold);
        poll_controls(controls, 1);
        poll_controls(&state->controls, 0);
        if (code) {
            play_menu_sound(snd_menu_change);
            if (returns_to_caller(code))
                return code;
            if (code == 103 && item_target) {
                state->selected = 0;
                handle_menu((MENU_ITEM *)item_target, state, controls, target, painter, x, y);
                /* The painter has taken every change into the settings by
                 * now; keep them at once, not only at a shutdown that a
                 * lost display may never reach. */
                save_settings();
            } else if (code == 114 && item_target) {
                capture_key(&menu[state->selected], state);
            } else if (!item_target || !change_value(code, item_target)) {
                char line[64];
                snprintf(line, sizeof line, "unknown return value: %d", code);
                message_box("handle_menu", line, 0);
            }
        }
        if (!key[KEY_TAB])
            wait_for_tick();
    }
}
