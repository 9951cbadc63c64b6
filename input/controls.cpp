/* Key bindings and the input bits of the latest poll.  Game logic asks for
 * bits, never for keys, so that replays can write the same bits back. */
#include "frostwell.h"

void set_control_keys(CONTROLS *c, int up, int down, int left, int right, int jump)
{
    c->key_up = up;
    c->key_down = down;
    c->key_left = left;
    c->key_right = right;
    c->key_jump = jump;
}

void init_controls(CONTROLS *c)
{
    set_control_keys(c, KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_SPACE);
    c->key_select = KEY_ENTER;
    c->input = 0;
    c->pad_jump = 0;
    c->padding[0] = c->padding[1] = 0;
    c->use_joystick = 0;
}

/* A binding from a damaged settings file may be any number; only real
 * scancodes may index the key array. */
static int key_held(int32_t scancode)
{
    return scancode >= 0 && scancode < KEY_MAX && key[scancode];
}

int poll_controls(CONTROLS *c, int joystick_only)
{
    c->input = 0;
    /* Pads are read whatever the stored joystick switch says: one plugged
     * in at any time must work, and without one the reading is empty. */
    poll_pad();
    c->input |= pad_input_bits(&game_pad, c->pad_jump);
    if (joystick_only)
        return 0;
    if (key_held(c->key_up)) c->input |= INPUT_UP;
    if (key_held(c->key_down)) c->input |= INPUT_DOWN;
    if (key_held(c->key_left)) c->input |= INPUT_LEFT;
    if (key_held(c->key_right)) c->input |= INPUT_RIGHT;
    if (key_held(c->key_jump)) c->input |= INPUT_JUMP;
    if (key_held(c->key_select)) c->input |= INPUT_SELECT;
    return 0;
}

static int input_bit(const CONTROLS *c, int bits)
{
    return (c->input & bits) ? -1 : 0;
}

int input_left(const CONTROLS *c) { return input_bit(c, INPUT_LEFT); }
int input_right(const CONTROLS *c) { return input_bit(c, INPUT_RIGHT); }
int input_up(const CONTROLS *c) { return input_bit(c, INPUT_UP); }
int input_down(const CONTROLS *c) { return input_bit(c, INPUT_DOWN); }
int input_jump(const CONTROLS *c) { return input_bit(c, INPUT_JUMP); }
int input_select(const CONTROLS *c) { return input_bit(c, INPUT_SELECT); }
int input_any(const CONTROLS *c) { return input_bit(c, 0xFF); }
