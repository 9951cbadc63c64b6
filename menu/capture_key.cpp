/* Taking a new key for one of the player's bindings. */
#include <string.h>
#include "menu/menu_internal.h"

int captured_key(const volatile char *keys, const char *stale, int current)
{
    int candidate = 0;
    for (int k = 0; k < KEY_MAX; k++)
        if (keys[k] && !stale[k])
            candidate = k;
    return candidate == KEY_ESC ? current : candidate;
}

static void clear_key_states(void)
{
    for (int k = 0; k < KEY_MAX; k++)
        key[k] = 0;
}

/* The band the prompt stands in, darkest in its middle: the colours are
 * light levels of the darkening table. */
static void draw_capture_prompt(const MENU_ITEM *item, const MENU_STATE *state)
{
    color_map = &light_table;
    drawing_mode(DRAW_MODE_TRANS, NULL, 0, 0);
    for (int i = 0; i < 10; i++)
        rectfill(screen_picture, 0, 200 + i, 639, 260 - i, 200 - 5 * i);
    solid_mode();
    if (state->font)
        textprintf_centre_ex(screen_picture, state->font, 320, 210, -1, -1, "press key for %s",
                             item->label);
    show_screen_picture();
}

/* A key held before the prompt appeared counts once it is let go. */
static void forget_released(char *stale)
{
    for (int k = 0; k < KEY_MAX; k++)
        if (!key[k])
            stale[k] = 0;
}

static int fresh_key_held(const char *stale)
{
    for (int k = 0; k < KEY_MAX; k++)
        if (key[k] && !stale[k])
            return 1;
    return 0;
}

/* The pad buttons that may be bound (not the directions), pressed since
 * the prompt appeared; `stale` keeps those held before it until let go. */
static int fresh_pad_button(uint32_t *stale)
{
    poll_pad();
    *stale &= game_pad.held;
    uint32_t fresh = game_pad.held & ~*stale;
    for (int b = 0; b < PAD_DPAD_UP; b++)
        if (fresh & PAD_BIT(b))
            return b;
    return -1;
}

/* B cancels, as ESC does; any other pad button jumps as well from now on
 * when the binding is the jump's, and leaves the others as they are. */
static void take_pad_button(MENU_ITEM *item, int button)
{
    while (pad_held(button) && !quit_requested()) {
        rest(1);
        poll_pad();
    }
    if (button == PAD_B || item->target != &player_controls.key_jump)
        return;
    player_controls.pad_jump = (uint8_t)(button + 1);
    play_menu_sound(snd_menu_change);
}

/* The keyboard driver fills the key states from its own events, and its
 * key repeat may report a key again after the states were cleared.  So
 * a key that was down when the prompt appeared counts only once it has
 * been seen released, and the keys pressed for the capture must be let
 * go before the menu reads the keys again. */
void capture_key(MENU_ITEM *item, MENU_STATE *state)
{
    int32_t *binding = (int32_t *)item->target;
    char stale[KEY_MAX];
    draw_capture_prompt(item, state);
    for (int k = 0; k < KEY_MAX; k++)
        stale[k] = key[k] != 0;
    poll_pad();
    uint32_t stale_buttons = game_pad.held;
    int candidate, button;
    do {
        rest(1);
        forget_released(stale);
        candidate = captured_key(key, stale, *binding);
        button = fresh_pad_button(&stale_buttons);
    } while (candidate == 0 && button < 0 && !quit_requested());
    if (button >= 0 && candidate == 0)
        take_pad_button(item, button);
    if (candidate == 0)
        return;
    while (fresh_key_held(stale) && !quit_requested())
        rest(1);
    clear_key_states();
    *binding = candidate;
    play_menu_sound(snd_menu_change);
}
