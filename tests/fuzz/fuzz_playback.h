/* What the targets that read replays share: playback as verify plays
 * a game, without the stars, and only for as long as the input itself
 * has something to say; and headers whose check value holds. */
#ifndef FROSTWELL_FUZZ_PLAYBACK_H
#define FROSTWELL_FUZZ_PLAYBACK_H

#include <stdint.h>
#include "frostwell.h"

/* Plays `r` back (it is used up and freed) until the player dies, a few
 * passes after its runs run out, or `cap` passes. */
void play_back_fuzzed(REPLAY *r, long cap);

/* Writes the check value of the replay header at `header` (of
 * REPLAY_HEADER_SIZE bytes) into it: the check only guards the header's
 * statistics, and without it hardly any mutation would get past the
 * reader to the runs and the playback. */
void seal_replay_header(uint8_t *header);

#endif
