/* The keys read by the game loop besides the player's controls: the
 * pause screen of a live game and the viewer's keys of a playback. */
#ifndef FROSTWELL_GAME_PLAY_KEYS_H
#define FROSTWELL_GAME_PLAY_KEYS_H

#include "frostwell.h"

void live_game_keys(PLAY_STATE *ps);
void viewer_keys(PLAY_STATE *ps);

#endif
