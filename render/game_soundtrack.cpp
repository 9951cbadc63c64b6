/* The game tells its sound listener what it plays; the library's voice
 * checks and ramps that steer the game's music are answered here by the
 * mix itself. */
#include "render/game_soundtrack.h"

static GAME_SOUNDTRACK *heard;

/* What the game's keep_music_under_calls does to its music's voice. */
static void keep_music_under_calls_heard(GAME_SOUNDTRACK *t)
{
    DUCK_RAMP ramp;
    if (soundtrack_plays(&t->track, t->music) &&
        next_music_ramp(&t->duck, config.music_volume, soundtrack_plays(&t->track, t->call), &ramp))
        ramp_soundtrack_sample(&t->track, t->music, ramp.volume, ramp.ms);
}

static void sound_started(SAMPLE *s, int volume, int pan, int frequency, int loop)
{
    add_soundtrack_sample(&heard->track, s, volume, pan, frequency, loop);
    if (loop) {
        heard->music = s;
        heard->duck.volume = volume;
        keep_music_under_calls_heard(heard);
    }
}

static void call_started(SAMPLE *s)
{
    heard->call = s;
    keep_music_under_calls_heard(heard);
}

static void sound_stopped(SAMPLE *s)
{
    stop_soundtrack_sample(&heard->track, s);
}

void start_game_soundtrack(GAME_SOUNDTRACK *t)
{
    start_soundtrack(&t->track);
    t->music = t->call = NULL;
    heard = t;
    sound_listener.started = sound_started;
    sound_listener.stopped = sound_stopped;
    sound_listener.called = call_started;
    start_game_sounds();
}

void game_soundtrack_pass_done(GAME_SOUNDTRACK *t)
{
    keep_music_under_calls_heard(t);
}

void stop_game_soundtrack(void)
{
    sound_listener = SOUND_LISTENER();
    heard = NULL;
}
