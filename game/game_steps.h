/* The steps of one logic pass that live in their own files. */
#ifndef GAME_STEPS_H
#define GAME_STEPS_H

#include "frostwell.h"

void reward_keys(PLAY_STATE *ps);
void spin_trail_and_stars(const PLAYER *p);
void update_stars(void); /* every live star, in slot order */
void advance_combo_timer(PLAYER *p);
void track_floor(PLAYER *p);
void celebrate_floor_milestone(PLAY_STATE *ps, const PLAYER *p);
/* The fall after death until the splat; it goes on behind the initials
 * entry too. */
void fall_to_splat(PLAY_STATE *ps, PLAYER *p);
/* The hurry-up banner rises while it is on screen. */
void move_hurry_banner(void);

/* The steps of a game's set-up that decide its course, without the
 * background, the character or the palette.  The game announces them in
 * the log and draws a recorded game's layout seed from the running
 * layout sequence; the tools run quietly and may choose the seed. */
void set_up_game_logic(int announce, const int *recording_seed);

/* The score of a game; never stored while playing. */
static inline int player_score(const PLAYER *p)
{
    return 10 * p->floor + p->combo_points;
}

#endif
