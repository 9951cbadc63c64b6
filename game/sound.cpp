/* The one way game and dialog sounds are played. */
#include "frostwell.h"

SOUND_LISTENER sound_listener;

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
    int voice = play_sample(s, config.sound_volume, pan, frequency, 0);
    if (sound_listener.started)
        sound_listener.started(s, config.sound_volume, pan, frequency, 0);
    return voice;
}

void stop_sound(SAMPLE *s)
{
    stop_sample(s);
    if (sound_listener.stopped)
        sound_listener.stopped(s);
}
