/* The character frame that fits the player's movement. */
#include <math.h>
#include "draw/playfield.h"

// Indices into the character's frames; a running pose is FRAME_RUN plus run_frame, so it shows
// frames 1 to 4.
enum {
    FRAME_STAND = 0, FRAME_RUN = 1, FRAME_RISE = 5, FRAME_AIR = 6, FRAME_FALL = 7,
    FRAME_HOVER = 8, FRAME_IDLE_A = 9, FRAME_IDLE_B = 10, FRAME_LOW = 11,
    FRAME_SPIN = 12, FRAME_TEETER_A = 13, FRAME_TEETER_B = 14
};

// Later checks override earlier ones: on the ground only standing or running remain, and any
// airborne frame with |dx| below 0.01 becomes FRAME_HOVER.
static int movement_frame(const PLAYER *p)
{
    int f = p->jump_state != 0 ? FRAME_AIR : FRAME_STAND;
    if (p->jump_state == 3 && p->dy > 3.0)
        f = FRAME_FALL;
    if (p->jump_state == 2 && p->dy > 3.0)
        f = FRAME_FALL;
    if (p->jump_state == 1 && p->dy < -3.0)
        f = FRAME_RISE;
    if (p->jump_state == 0)
        f = fabs(p->dx) < 0.02 ? FRAME_STAND : FRAME_RUN;
    if ((f == FRAME_RISE || f == FRAME_AIR || f == FRAME_FALL) && fabs(p->dx) < 0.01)
        f = FRAME_HOVER;
    return f;
}

/* The idle fidget runs once a second on the update counter. */
static int standing_frame(const PLAYER *p, int scrolled, int updates)
{
    // With updates 0..11 the pose is FRAME_IDLE_A, 12..24 standing, 25..36 FRAME_IDLE_B, then
    // standing again.
    if (scrolled > 200 && p->y > 400.0)
        return FRAME_LOW;
    if (updates < 12)
        return FRAME_IDLE_A;
    if (updates < 25)
        return FRAME_STAND;
    if (updates < 37)
        return FRAME_IDLE_B;
    return FRAME_STAND;
}

void choose_character_pose(PLAYER *p, int scrolled, int updates, CHARACTER_POSE *pose)
{
    int f = movement_frame(p);
    // Below a speed of 0.2 the run shows frame 1 only; run_frame wraps at 4 so the frame stays
    // within 1..4.
    if (f == FRAME_RUN && fabs(p->dx) >= 0.2) {
        if (p->run_frame >= 4)
            p->run_frame = 0;
    } else {
        p->run_frame = 0;
    }

    int x = (int)p->x, y = (int)p->y;
    pose->base_frame = f;
    pose->x = x - 14;
    pose->y = y - 51;
    // A dx of zero counts as not moving right, so a still player is drawn mirrored.
    pose->mirrored = !(p->dx > 0);
    pose->rotated = 0;
    pose->angle = 0;
    if (f == FRAME_STAND && p->edge != 0) {
        // Bit 3 of updates switches the teeter frame every 8 updates.
        pose->frame = (updates & 8) ? FRAME_TEETER_A : FRAME_TEETER_B;
        pose->mirrored = p->edge == 2;
        pose->x = pose->mirrored ? x - 26 : x - 11;
        pose->y = y - 50;
    } else if (f == FRAME_STAND) {
        pose->frame = standing_frame(p, scrolled, updates);
    } else if (p->spinning) {
        pose->frame = FRAME_SPIN;
        pose->mirrored = 0;
        pose->rotated = 1;
        pose->angle = p->spin_angle;
    } else {
        pose->frame = f + p->run_frame;
    }
}
