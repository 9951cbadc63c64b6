/* The pieces of a playfield frame, shared by the drawing files and their
 * tests. */
#ifndef FROSTWELL_DRAW_PLAYFIELD_H
#define FROSTWELL_DRAW_PLAYFIELD_H

#include "frostwell.h"

/* Which character frame is shown, where and how. */
typedef struct CHARACTER_POSE {
    int base_frame; /* the movement's frame before the running step is added */
    int frame;      /* index into the character's frames */
    int x, y;       /* top-left corner of the drawn frame */
    int mirrored;   /* drawn facing left */
    int rotated;    /* spinning jump: turned by `angle` */
    fixed angle;
} CHARACTER_POSE;

/* Chooses the frame for the player's state; also wraps or resets its
 * running step, the one thing drawing changes in the player. */
void choose_character_pose(PLAYER *p, int scrolled, int updates, CHARACTER_POSE *pose);
fixed clock_hand_angle(int clock);
static inline int shown_score(const PLAYER *p) { return 10 * p->floor + p->combo_points; }

/* Objects of data/data.dat, drawn only when present. */
void draw_object(BITMAP *target, int index, int x, int y);
/* The same, its top edge's middle at (centre_x, y). */
void draw_object_centred(BITMAP *target, int index, int centre_x, int y);
FONT *hud_font(int index);
/* rotate_scaled_sprite that also takes a position left of or above the
 * target's origin. */
void draw_turned_sprite(BITMAP *target, BITMAP *sprite, int x, int y, fixed angle, fixed scale);

void draw_hurry_banner(BITMAP *target);
void draw_combo_meter(BITMAP *target);
void draw_clock(BITMAP *target);
void draw_gameover_panel(BITMAP *target);
void draw_score_line(BITMAP *target);
void draw_replay_marker(BITMAP *target);
void draw_debug_overlay(BITMAP *target, const CHARACTER_POSE *pose);

#endif
