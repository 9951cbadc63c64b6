/* The per-pass input stream of a game: recorded from a source of input
 * bits, or played back from `current_replay`. */
#ifndef REPLAY_STREAM_H
#define REPLAY_STREAM_H

#include "frostwell.h"

/* Fills `input` of the player's record for one pass of a recorded game.
 * The game polls the keyboard and joystick; the replay tool and the
 * tests feed scripted input through the very same recording path. */
typedef void (*INPUT_SOURCE)(CONTROLS *controls);
extern INPUT_SOURCE recorded_input_source;
void poll_player_input(CONTROLS *controls);

/* True in the first two passes of a playback: they stand for passes
 * that were never recorded and must not change the game. */
int replay_lead_in(void);

/* Appends one pass's input bits to `current_replay`. */
void record_input(uint8_t bits);

#endif
