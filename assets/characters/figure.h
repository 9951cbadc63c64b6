/* The built-in characters are drawn from poses: a pose places the limbs
 * of a small climber in a winter coat, and the figure renderer turns it
 * into a shaded, outlined 8-bit frame in the character colours 32..95 of
 * the master palette. */
#ifndef FROSTWELL_ASSETS_FIGURE_H
#define FROSTWELL_ASSETS_FIGURE_H

#include <allegro.h>

/* The colours of one character: each is the first index of an
 * eight-colour ramp of the character range, dark to light. */
typedef struct OUTFIT {
    int skin, hair, coat, trousers, boots, cap, scarf, mittens, pompom;
    int backpack; /* a ramp, or 0 for none */
    int braids;   /* non-zero: two braids hang below the cap */
} OUTFIT;

enum { FACE_SMILE, FACE_SHOUT, FACE_GRIN };
enum { EYES_OPEN, EYES_CLOSED, EYES_WIDE };

/* Limb angles are in degrees from straight down, positive towards the
 * way the character faces (90 points forward, 180 straight up).
 * Index 0 is the near limb, 1 the far one. */
typedef struct POSE {
    double lean;        /* torso tilt, positive leaning forward */
    double crouch;      /* hip lowered by this many pixels */
    double thigh[2], shin[2];
    double upper_arm[2], forearm[2];
    double head_x, head_y; /* head moved against the shoulders */
    int face, eyes;
    double scarf_lift;  /* how far the scarf's tail is blown up */
    int breath;         /* a puff of breath before the mouth */
    int sweat;          /* a drop of sweat beside the head */
} POSE;

/* How a frame is framed: its size; the column of the point the game
 * stands on, which is the hip for most frames and the near foot for the
 * teetering ones (anchor_on_foot); and whether the figure is centred
 * (for the frame drawn rotated) instead of standing on the bottom row. */
typedef struct FRAMING {
    int width, height;
    double anchor_x;
    int anchor_on_foot;
    int centred;
} FRAMING;

/* Draws the pose into a new 8-bit bitmap: colour 0 is transparent, the
 * figure is outlined in colour 1.  Returns NULL when out of memory. */
BITMAP *draw_figure(const POSE *pose, const OUTFIT *outfit, const FRAMING *framing);

#endif
