/* The music dips under a call and comes back after it, so the announcer
 * is heard over any tune.  The game ramps the music's voice with the
 * library; a rendered video's sound track asks `next_music_ramp` for the
 * same ramps. */
#include "frostwell.h"

static MUSIC_DUCK music_duck = {NULL, -1, NULL, -1, 0};

int next_music_ramp(MUSIC_DUCK *d, int music_volume, int call_playing, DUCK_RAMP *ramp)
{
    int wanted = call_playing ? (int)(music_volume * MUSIC_DUCK_GAIN) : music_volume;
    if (wanted == d->volume)
        return 0;
    /* Down fast under a call, back slowly; a slider moved follows at once. */
    ramp->ms = 1;
    if (call_playing && wanted < d->volume)
        ramp->ms = MUSIC_DUCK_ATTACK_MS;
    else if (!call_playing && d->volume == (int)(music_volume * MUSIC_DUCK_GAIN))
        ramp->ms = MUSIC_DUCK_RELEASE_MS;
    ramp->volume = wanted;
    d->volume = wanted;
    return 1;
}

static int voice_plays(int voice, SAMPLE *s)
{
    return voice >= 0 && s && voice_check(voice) == s && voice_get_position(voice) >= 0;
}

void keep_music_under_calls(void)
{
    MUSIC_DUCK *d = &music_duck;
    if (!voice_plays(d->music_voice, d->music))
        return;
    DUCK_RAMP ramp;
    if (next_music_ramp(d, config.music_volume, voice_plays(d->call_voice, d->call), &ramp))
        voice_ramp_volume(d->music_voice, ramp.ms, ramp.volume);
}

void start_music_loop(SAMPLE *music)
{
    MUSIC_DUCK *d = &music_duck;
    d->music = music;
    d->music_voice = play_sample(music, config.music_volume, 128, 1000, 1);
    if (sound_listener.started)
        sound_listener.started(music, config.music_volume, 128, 1000, 1);
    d->volume = config.music_volume;
    keep_music_under_calls();
}

void set_music_volume_now(int volume)
{
    MUSIC_DUCK *d = &music_duck;
    if (!voice_plays(d->music_voice, d->music))
        return;
    voice_set_volume(d->music_voice, volume);
    d->volume = volume;
}

void play_call(SAMPLE *s)
{
    int voice = play_sound(s, 0, 0);
    if (sound_listener.called && s)
        sound_listener.called(s);
    if (voice < 0)
        return;
    music_duck.call = s;
    music_duck.call_voice = voice;
    keep_music_under_calls();
}
