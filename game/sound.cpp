/* The one way game and dialog sounds are played. */
#include "frostwell.h"

int play_sound(SAMPLE *s, int random_pitch, int pan_by_player)
{
    /* A silent game draws no pitch: the effect generator's sequence
     * depends on the volume, the course of the game does not. */
    if (!s || config.sound_volume == 0)
        return -1;
    int pan = 128;
    if (pan_by_player)
        pan = (int)(the_player()->x * 0.0015625 * 192.0 + 32.0);
    int frequency = 1000;
    if (random_pitch)
        frequency = 900 + game_random() % 400;
    return play_sample(s, config.sound_volume, pan, frequency, 0);
}
