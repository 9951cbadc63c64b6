/* Playback for the replay fuzz targets: as verify plays a game, without
 * the stars, and only for as long as the input itself has something to
 * say. */
#ifndef FROSTWELL_FUZZ_PLAYBACK_H
#define FROSTWELL_FUZZ_PLAYBACK_H

#include "frostwell.h"

/* Plays `r` back (it is used up and freed) until the player dies, a few
 * passes after its runs run out, or `cap` passes. */
void play_back_fuzzed(REPLAY *r, long cap);

#endif
