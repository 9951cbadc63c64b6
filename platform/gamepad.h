/* Gamepads through SDL's game-controller layer, which names the buttons
 * of known pads the same way and sees pads come and go; the library's
 * own joystick driver only when SDL cannot start. */
#ifndef FROSTWELL_GAMEPAD_H
#define FROSTWELL_GAMEPAD_H

#include <stdint.h>

/* Buttons by where they sit on the pad, in SDL's order. */
enum {
    PAD_A, PAD_B, PAD_X, PAD_Y, PAD_BACK, PAD_GUIDE, PAD_START,
    PAD_LEFT_STICK, PAD_RIGHT_STICK, PAD_LEFT_SHOULDER, PAD_RIGHT_SHOULDER,
    PAD_DPAD_UP, PAD_DPAD_DOWN, PAD_DPAD_LEFT, PAD_DPAD_RIGHT,
    PAD_BUTTON_COUNT
};
#define PAD_BIT(button) (1u << (button))

/* What every pad plugged in holds together. */
typedef struct PAD_READING {
    uint32_t buttons;        /* PAD_BIT of each button held */
    int32_t stick_x, stick_y; /* left stick, -32768..32767, the one pushed furthest */
    int32_t pads;            /* pads plugged in */
} PAD_READING;

/* Starts the pad driver and writes which one runs and the pads found to
 * the log.  Without SDL, the library's driver is kept only if it finds a
 * pad at once; it sees no pad plugged in later. */
void start_gamepads(void);
/* Reads every pad plugged in: the buttons held, and those pressed since
 * the last reading; a pad plugged in or pulled out is written to the
 * log. */
void read_gamepads(PAD_READING *reading);
void stop_gamepads(void);

#endif
