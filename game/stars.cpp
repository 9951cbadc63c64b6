/* Star particles shared by every effect.  They live in screen space and
 * draw only from the effect generator. */
#include "frostwell.h"

static const int STAR_GRAVITY = 19661; /* about 0.3 pixel per tick per tick */

/* No star lives at or above this slot: most passes have few stars or
 * none, and the update need not look at all 512 slots. */
static int star_slots_in_use;

void clear_stars(void)
{
    for (int i = 0; i < STAR_SLOTS; i++)
        stars[i].life = 0;
    star_slots_in_use = 0;
}

void update_stars(void)
{
    if (!stars_wanted)
        return;
    int in_use = 0;
    for (int i = 0; i < star_slots_in_use; i++) {
        if (stars[i].life == 0)
            continue;
        update_star(&stars[i]);
        in_use = i + 1;
    }
    star_slots_in_use = in_use;
}

int spawn_star(int x, int y)
{
    if (!stars_wanted)
        return -1;
    for (int i = 0; i < STAR_SLOTS; i++) {
        STAR *s = &stars[i];
        if (s->life != 0)
            continue;
        s->x = x * 65536;
        s->y = y * 65536;
        s->dx = ((game_random() % 50) - 25) * 65536 / 10;
        s->dy = ((game_random() % 50) - 25) * 65536 / 50;
        s->life = 255;
        s->kind = game_random() % 8;
        if (i >= star_slots_in_use)
            star_slots_in_use = i + 1;
        return i;
    }
    return -1;
}

void update_star(STAR *s)
{
    s->x += s->dx;
    s->y += s->dy;
    s->dy += STAR_GRAVITY;
    s->life -= 1;
    if (game_random() % 5 == 1)
        s->kind = game_random() % 8;
}
