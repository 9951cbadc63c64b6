/* Per-update animation state; the drawing reads it. */
#include "frostwell.h"

void advance_combo_message(void)
{
    if (combo_message_timer > 60)
        combo_message_scale += 3277;
    if (combo_message_timer < 10)
        combo_message_scale -= 6554;
    combo_message_timer -= 1;
}

void advance_animations(void)
{
    PLAYER *p = the_player();
    if (combo_message_timer != 0)
        advance_combo_message();
    /* The game-over panel slides in with this value. */
    if (p->game_over != 0 && p->game_over < 300)
        p->game_over += 8;
    if (p->edge != 0)
        p->edge_timer += 1;
    if (updates_done % 10 == 0)
        p->run_frame += 1;
}
