/* Whole games without a display: recorded from scripted input, or a
 * replay played back, through the same set-up and logic pass as the
 * game on screen.  Used by the replay tool, the tests and the bench. */
#ifndef HEADLESS_GAME_H
#define HEADLESS_GAME_H

#include "replay/replay_stream.h"

typedef struct GAME_RESULT {
    int score, floor, combo;
    int died;
    long ticks; /* passes run, counted from 1: the last is the one of the death */
    int runs;   /* runs recorded, run 0 included */
    int speed_ups;
} GAME_RESULT;

#define DEFAULT_TICK_LIMIT 10000000L

/* Gives the player record a home when no start-up has done so. */
void use_headless_player(void);

/* Plays `replay` back (it is used up) until the player dies or `limit`
 * passes have run. */
void play_back_headless(REPLAY *replay, long limit, GAME_RESULT *result);

/* Records a game with the given layout seed and ReJump setting, its
 * input taken from `source`, until the player dies or `limit` passes;
 * `current_replay` then holds the recording. */
void record_headless(int seed, int rejump, INPUT_SOURCE source, long limit, GAME_RESULT *result);

#endif
