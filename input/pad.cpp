/* Pad readings to the game's input bits.  The pad feeds the same bits as
 * the keyboard, so a replay cannot tell them apart. */
#include "input/pad.h"
#include <allegro.h>
#include "frostwell.h"


/* One axis of the stick: `low` and `high` are the bits of its two
 * directions, held or not in `stick` from before. */
static uint32_t stick_axis(uint32_t stick, int32_t value, uint32_t low, uint32_t high)
{
    uint32_t bits = 0;
    // Hysteresis, traced on one axis: at -10000 the low bit stays set only if the stick held it
    // before, while a stick pushed from rest needs -12000 to set it.
    if (value <= -PAD_STICK_PRESS || (value <= -PAD_STICK_RELEASE && (stick & low)))
        bits |= low;
    if (value >= PAD_STICK_PRESS || (value >= PAD_STICK_RELEASE && (stick & high)))
        bits |= high;
    return bits;
}

void update_pad(PAD_STATE *pad, const PAD_READING *reading)
{
    // Both axes read the stick bits from the previous reading, and their results are joined into
    // the new ones.
    pad->stick = stick_axis(pad->stick, reading->stick_x, PAD_BIT(PAD_DPAD_LEFT), PAD_BIT(PAD_DPAD_RIGHT)) |
                 stick_axis(pad->stick, reading->stick_y, PAD_BIT(PAD_DPAD_UP), PAD_BIT(PAD_DPAD_DOWN));
    // Merging the stick into held lets every check of D-pad bits answer for the stick too.
    pad->held = reading->buttons | pad->stick;
    // A falling pad count sets the flag, which stays set until pad_unplugged reads and clears it.
    if (reading->pads < pad->pads)
        pad->unplugged = 1;
    pad->pads = reading->pads;
}

uint8_t pad_input_bits(const PAD_STATE *pad, int bound_jump)
{
    static const struct {
        int button;
        uint8_t bit;
    } directions[] = {{PAD_DPAD_UP, INPUT_UP}, {PAD_DPAD_DOWN, INPUT_DOWN},
                      {PAD_DPAD_LEFT, INPUT_LEFT}, {PAD_DPAD_RIGHT, INPUT_RIGHT}};
    uint8_t bits = 0;
    for (const auto &d : directions)
        if (pad->held & PAD_BIT(d.button))
            bits |= d.bit;
    uint32_t jump = PAD_BIT(PAD_A) | PAD_BIT(PAD_X) | PAD_BIT(PAD_Y);
    // Outside a game, B is left to back_held, so it goes back instead of jumping.
    if (pad->playing)
        jump |= PAD_BIT(PAD_B);
    // bound_jump counts buttons from 1 so that 0 means none: a value of 1 adds PAD_BIT(0).
    if (bound_jump > 0 && bound_jump <= PAD_BUTTON_COUNT)
        jump |= PAD_BIT(bound_jump - 1);
    if (pad->held & jump)
        bits |= INPUT_JUMP;
    if (!pad->playing && (pad->held & PAD_BIT(PAD_START)))
        bits |= INPUT_SELECT;
    return bits;
}

PAD_STATE game_pad;

void poll_pad(void)
{
    PAD_READING reading;
    read_gamepads(&reading);
    update_pad(&game_pad, &reading);
}

int pad_held(int button)
{
    return (game_pad.held & PAD_BIT(button)) != 0;
}

int pad_any_held(void)
{
    return game_pad.held != 0;
}

int back_held(void)
{
    poll_pad();
    // Polling here first lets a menu loop that only calls this see the pad change without polling
    // on its own.
    return key[KEY_ESC] || (!game_pad.playing && pad_held(PAD_B));
}

int pad_unplugged(void)
{
    int unplugged = game_pad.unplugged;
    game_pad.unplugged = 0;
    return unplugged;
}

const char *pad_button_name(int button)
{
    static const char *const names[PAD_BUTTON_COUNT] = {
        "PAD A", "PAD B", "PAD X", "PAD Y", "PAD BACK", "PAD GUIDE", "PAD START", "PAD L3", "PAD R3",
        "PAD LB", "PAD RB", "PAD UP", "PAD DOWN", "PAD LEFT", "PAD RIGHT"};
    // Any number outside the table gets an empty name.
    return button >= 0 && button < PAD_BUTTON_COUNT ? names[button] : "";
}
