/* The sound track of a game being watched: every sound the game starts
 * and stops goes into it, timed by the pass that plays it, and the music
 * dips under the calls as the game's does. */
#ifndef GAME_SOUNDTRACK_H
#define GAME_SOUNDTRACK_H

#include "render/soundtrack.h"

typedef struct GAME_SOUNDTRACK {
    SOUNDTRACK track;
    const SAMPLE *music, *call; /* the looped music and the latest call */
    MUSIC_DUCK duck;
} GAME_SOUNDTRACK;

/* From now on the game's sounds go into `t` (one at a time); starts the
 * sounds a game starts with. */
void start_game_soundtrack(GAME_SOUNDTRACK *t);
/* After each logic pass, as the game keeps its music under the calls. */
void game_soundtrack_pass_done(GAME_SOUNDTRACK *t);
void stop_game_soundtrack(void);

#endif
