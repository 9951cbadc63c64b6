/* Whether a replay's header tells the truth: it is played back and the
 * score, floor and best combo it claims are compared with what the game
 * gives.  The replay tool's `verify` and the hall of fame share it. */
#ifndef VERIFICATION_H
#define VERIFICATION_H

#include <stddef.h>
#include "replay/headless_game.h"

enum { VERIFIED, MISMATCH, NO_DEATH, UNREADABLE };
extern const char *const VERIFICATION_RESULT_NAMES[];

typedef struct VERIFICATION {
    int result;
    const char *why; /* UNREADABLE: what is wrong with the file */
    int stored_score, stored_floor, stored_combo;
    char name[33], date[33]; /* as stored, terminated */
    GAME_RESULT game;
} VERIFICATION;

/* Uses `replay` up.  Not reentrant: the game logic is one set of globals. */
void verify_replay(REPLAY *replay, long limit, VERIFICATION *v);

void verify_replay_file(const char *path, long limit, VERIFICATION *v);
void verify_replay_bytes(const void *bytes, size_t size, long limit, VERIFICATION *v);

/* One line saying why a replay was refused, e.g. "mismatch stored=1/2/3
 * simulated=4/5/6"; empty for a verified one. */
void describe_refusal(const VERIFICATION *v, char *out, size_t size);

#endif
