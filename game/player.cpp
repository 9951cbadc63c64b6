/* The player's physics, in screen pixels and pixels per tick with y
 * growing downwards.  Every operation is a plain IEEE double in the
 * order written: replays depend on it bit for bit. */
#include <math.h>
#include "replay/replay_stream.h"

/* The feet are probes this far left and right of the centre. */
static const int FOOT_OFFSET = 11;
static const double SPIN_JUMP_SPEED = -22.0;
static const double MEDIUM_JUMP_SPEED = -15.0;

void reset_player(PLAYER *p)
{
    double x = p->x, y = p->y;
    int32_t spin_angle = p->spin_angle;
    *p = PLAYER();
    p->x = x;
    p->y = y;
    p->spin_angle = spin_angle;
    p->jump_latch = 1;
}

int start_jump(PLAYER *p)
{
    if (p->jump_state != 0)
        return 0;
    p->jump_state = 1;
    double push = 2 * fabs(p->dx);
    p->dy = -(push > 12.0 ? push : 12.0);
    if (p->dy < SPIN_JUMP_SPEED)
        p->spinning = -1;
    p->spin_angle = 0;
    return -1;
}

void play_jump_sound(PLAYER *p)
{
    SAMPLE *s = active_character.snd_jumplo;
    if (p->dy < SPIN_JUMP_SPEED)
        s = active_character.snd_jumphi;
    else if (p->dy < MEDIUM_JUMP_SPEED)
        s = active_character.snd_jumpmed;
    play_sound(s, 1, 1);
}

static void steer_horizontally(PLAYER *p, const CONTROLS *c)
{
    if (input_left(c)) {
        if (p->dx > 0)
            p->dx = p->dx * 0.7;
        p->dx = p->dx - 0.3;
    } else if (input_right(c)) {
        if (p->dx < 0)
            p->dx = p->dx * 0.7;
        p->dx = p->dx + 0.3;
    } else {
        p->dx = p->dx * 0.9;
    }
}

void steer_player(CONTROLS *c)
{
    PLAYER *p = the_player();
    replay_step(c);
    steer_horizontally(p, c);
    if (game_rejump) {
        if (input_jump(c) && start_jump(p))
            play_jump_sound(p);
        return;
    }
    /* Without ReJump the jump input must be released between jumps.  The
     * lead-in of a playback stands for passes before the recording began,
     * so it must not release a jump that was held from the start. */
    if (replay_lead_in())
        return;
    if (input_jump(c) && p->jump_latch == 0 && start_jump(p)) {
        p->jump_latch = -1;
        play_jump_sound(p);
    }
    if (!input_jump(c))
        p->jump_latch = 0;
}

static double limit_speed(double speed, double lowest)
{
    if (speed < lowest)
        return lowest;
    if (speed >= 12)
        return 12;
    return speed;
}

void move_player(PLAYER *p)
{
    p->dy = limit_speed(p->dy, -100);
    p->dx = limit_speed(p->dx, -12);
    p->x = p->x + p->dx;
    p->y = p->y + p->dy;
    if (p->y > 1000)
        p->y = 1000;
    if (p->x > 555) {
        p->x = 555;
        p->dx = -0.9 * p->dx;
    }
    if (p->x < 85) {
        p->x = 85;
        p->dx = -0.9 * p->dx;
    }
    if (p->jump_state != 0)
        p->dy = p->dy + 0.8;
    if (p->jump_state == 1 && p->dy > 0)
        p->jump_state = 2;
}

void land_player(void)
{
    PLAYER *p = the_player();
    int xi = (int)p->x, yi = (int)p->y;
    int left = floor_hit(&floor_table, xi - FOOT_OFFSET, yi);
    int right = floor_hit(&floor_table, xi + FOOT_OFFSET, yi);
    if (left == 0 && right == 0) {
        if (p->jump_state == 2 || p->jump_state == 0)
            p->jump_state = 3;
        return;
    }
    /* Rising, or in the very pass the rise ends: no landing, so a
     * player can fall back through the floor his jump ended in. */
    if (p->jump_state == 1 || p->jump_state == 2)
        return;
    if (p->jump_state == 3)
        play_sound(snd_step, 1, 1);
    p->jump_state = 0;
    p->dy = 0.0;
    p->y = p->y - ((left ? left : right) - 9999);
    p->spinning = 0;
    if (left == right)
        p->edge = 0;
    else
        p->edge = left ? 1 : 2;
}
