/* The two timer handlers run on the library's timer thread; the counters
 * they touch are shared without locks (they only pace loops and feed the
 * debug line, so a lost update is harmless). */
#include "frostwell.h"

static void second_tick(void)
{
    fps_shown = frames_drawn;
    frames_drawn = 0;
    lps_shown = updates_done;
    updates_done = 0;
}

static void logic_tick(void)
{
    logic_ticks = logic_ticks + 1;
    timer_ticks = timer_ticks + 1;
}

int install_timers(void)
{
    install_timer();
    install_int(second_tick, 1000);
    fps_shown = 0;
    frames_drawn = 0;
    logic_ticks = 0;
    install_int(logic_tick, 20);
    return -1;
}
