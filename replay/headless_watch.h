/* Watching a replay without a display: the same set-up, logic passes,
 * frames and palette cycling as the game's playback, with the picture
 * the screen would show kept in a bitmap of its own.  The replay tool
 * turns these pictures into animations. */
#ifndef HEADLESS_WATCH_H
#define HEADLESS_WATCH_H

#include "frostwell.h"

typedef struct WATCHED_GAME {
    PLAY_STATE ps;
    BITMAP *shown;   /* 640x480: the screen after the latest pass */
    PALETTE palette; /* the colours it is shown in */
    long pass;       /* passes run; 0 is the frame shown before the first */
} WATCHED_GAME;

/* When a watched replay has something to show, in passes. */
typedef struct REPLAY_MOMENTS {
    int died;
    long end;               /* the panel stands, the fall and shake are over, one second on */
    int best_combo;         /* 0 when the replay has no combo */
    long best_combo_start;  /* the pass of its first landing */
    long best_combo_end;    /* the pass in which it paid */
    int score, floor, combo; /* the game's figures at the death, else at the end */
} REPLAY_MOMENTS;

/* Loads what a watched game needs from the game's folders (the working
 * directory and `shipped_dir`): data/data.dat, the settings and the characters,
 * with the character of that folder name when one is given (else the
 * one the settings choose, else the first), and the sounds.  NULL, or
 * what failed; close_game_folder frees it all either way. */
const char *open_game_folder(const char *character);
void close_game_folder(void);

/* Runs the logic of `replay` (used up) without stars or pictures. */
void find_replay_moments(REPLAY *replay, long limit, REPLAY_MOMENTS *moments);

/* Sets up the playback of `replay` (it becomes current_replay and is used
 * up) and shows its first frame.  Needs the game folder opened and still
 * the working directory (the character is loaded here).  The effects
 * are seeded from the replay, so the same replay always looks the same.
 * 0, or -1 without memory. */
int start_watching(REPLAY *replay, WATCHED_GAME *w);

/* One pass of the game and the frame the screen shows after it. */
void watch_pass(WATCHED_GAME *w);

void stop_watching(WATCHED_GAME *w);

#endif
