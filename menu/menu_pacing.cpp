/* What every menu and dialog frame shares: its sounds and its pace. */
#include "menu/menu_internal.h"

void play_menu_sound(SAMPLE *sample)
{
    if (sample && config.sound_volume)
        play_sample(sample, config.sound_volume, 128, 1000, 0);
}

void wait_for_tick(void)
{
    while (logic_ticks == 0)
        rest(1);
}
