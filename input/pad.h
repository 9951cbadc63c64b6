/* The pads as the game reads them: the buttons held, the stick turned
 * into D-pad directions, and which buttons feed which input bits. */
#ifndef FROSTWELL_PAD_H
#define FROSTWELL_PAD_H

#include <stdint.h>
#include "platform/gamepad.h"

/* Past this the stick holds a direction; it lets go only back inside the
 * smaller release zone, so a stick resting near the edge does not
 * flicker. */
#define PAD_STICK_PRESS 12000
#define PAD_STICK_RELEASE 8000

typedef struct PAD_STATE {
    uint32_t held;      /* PAD_BIT of each button held; the stick adds D-pad bits */
    uint32_t stick;     /* the D-pad bits the stick holds */
    int32_t pads;       /* pads plugged in at the last reading */
    int32_t unplugged;  /* a pad was pulled out since `pad_unplugged` last asked */
    int32_t playing;    /* a live game runs: B jumps instead of going back */
} PAD_STATE;

extern PAD_STATE game_pad;

/* Takes a new reading into the state (no driver involved). */
void update_pad(PAD_STATE *pad, const PAD_READING *reading);
/* The input bits the pad holds: stick or D-pad run and climb; A, X, Y
 * and the bound button (`bound_jump`, a pad button + 1, or 0) jump, B
 * too in a game; Start chooses in menus. */
uint8_t pad_input_bits(const PAD_STATE *pad, int bound_jump);

/* Reads the pads into `game_pad`. */
void poll_pad(void);
int pad_held(int button);
int pad_any_held(void);
/* Esc, or the pad's B outside a game: what goes back in every menu,
 * list and dialog.  Reads the pads first. */
int back_held(void);
/* Once for each time pads were pulled out. */
int pad_unplugged(void);

/* Button names as the menus show them. */
const char *pad_button_name(int button);

#endif
