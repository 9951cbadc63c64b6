/* Mixing in floating point, resampled linearly from each sample's rate
 * and pitch.  Gains follow the library's meaning of the numbers: volume
 * 255 plays a sample as recorded, pan 128 plays it fully on both sides
 * and the sides fade linearly.  A limiter that acts at once and lets go
 * over a fifth of a second keeps pile-ups of loud sounds below full
 * scale instead of clipping them. */
#include <math.h>
#include <string.h>
#include "render/soundtrack.h"

static const float LIMIT = 0.89f;               /* about -1 dBFS */
static const float LET_GO = 1.0f / (0.2f * 44100); /* per frame */

void start_soundtrack(SOUNDTRACK *t)
{
    memset(t, 0, sizeof *t);
    t->limiter = 1.0f;
}

void add_soundtrack_sample(SOUNDTRACK *t, const SAMPLE *s, int volume, int pan, int frequency, int loop)
{
    if (!s || s->len <= 0 || s->freq <= 0)
        return;
    SOUNDTRACK_VOICE *free_voice = NULL;
    for (int i = 0; i < SOUNDTRACK_VOICES && !free_voice; i++)
        if (!t->voices[i].sample)
            free_voice = &t->voices[i];
    if (!free_voice)
        return; /* the library too drops a sound when every voice is busy */
    *free_voice = SOUNDTRACK_VOICE();
    free_voice->sample = s;
    free_voice->volume = volume / 255.0f;
    free_voice->position = 0;
    free_voice->step = (double)s->freq * frequency / 1000.0 / SOUNDTRACK_RATE;
    free_voice->left = fminf(1.0f, (255 - pan) / 127.5f);
    free_voice->right = fminf(1.0f, pan / 127.5f);
    free_voice->loop = loop;
}

void stop_soundtrack_sample(SOUNDTRACK *t, const SAMPLE *s)
{
    for (int i = 0; i < SOUNDTRACK_VOICES; i++)
        if (t->voices[i].sample == s)
            t->voices[i].sample = NULL;
}

int soundtrack_plays(const SOUNDTRACK *t, const SAMPLE *s)
{
    for (int i = 0; s && i < SOUNDTRACK_VOICES; i++)
        if (t->voices[i].sample == s)
            return 1;
    return 0;
}

void ramp_soundtrack_sample(SOUNDTRACK *t, const SAMPLE *s, int volume, int ms)
{
    long frames = (long)ms * SOUNDTRACK_RATE / 1000;
    for (int i = 0; i < SOUNDTRACK_VOICES; i++) {
        SOUNDTRACK_VOICE *v = &t->voices[i];
        if (v->sample != s)
            continue;
        v->ramp_end = volume / 255.0f;
        v->ramp_left = frames > 1 ? frames : 1;
        v->ramp_step = (v->ramp_end - v->volume) / v->ramp_left;
    }
}

/* Frame `i` of `s`, channel `c`, in -1..1 (the library's samples are
 * unsigned). */
static float sample_value(const SAMPLE *s, long i, int c)
{
    long index = s->stereo ? 2 * i + c : i;
    if (s->bits == 8)
        return (((const unsigned char *)s->data)[index] - 128) / 128.0f;
    return (((const unsigned short *)s->data)[index] - 32768) / 32768.0f;
}

/* Adds the voice's next `count` frames to `mix`; ends it at its end. */
static void mix_voice(SOUNDTRACK_VOICE *v, float *mix, int count)
{
    const SAMPLE *s = v->sample;
    long end = v->loop && s->loop_end > s->loop_start ? s->loop_end : s->len;
    long loop_start = v->loop ? s->loop_start : 0;
    for (int k = 0; k < count; k++) {
        if (v->position >= end) {
            if (!v->loop) {
                v->sample = NULL;
                return;
            }
            v->position = loop_start + fmod(v->position - loop_start, (double)(end - loop_start));
        }
        long i = (long)v->position;
        float fraction = (float)(v->position - i);
        long next = i + 1 < end ? i + 1 : v->loop ? loop_start : i;
        for (int c = 0; c < 2; c++) {
            int channel = s->stereo ? c : 0;
            float a = sample_value(s, i, channel), b = sample_value(s, next, channel);
            mix[2 * k + c] += (a + (b - a) * fraction) * v->volume * (c == 0 ? v->left : v->right);
        }
        v->position += v->step;
        if (v->ramp_left > 0)
            v->volume = --v->ramp_left > 0 ? v->volume + v->ramp_step : v->ramp_end;
    }
}

void mix_soundtrack(SOUNDTRACK *t, int16_t *stereo, int count)
{
    float mix[2 * 2048];
    while (count > 0) {
        int part = count < 2048 ? count : 2048;
        memset(mix, 0, sizeof(float) * 2 * part);
        for (int i = 0; i < SOUNDTRACK_VOICES; i++)
            if (t->voices[i].sample)
                mix_voice(&t->voices[i], mix, part);
        for (int k = 0; k < part; k++) {
            float peak = fmaxf(fabsf(mix[2 * k]), fabsf(mix[2 * k + 1]));
            t->limiter = fminf(1.0f, t->limiter + LET_GO);
            if (peak * t->limiter > LIMIT)
                t->limiter = LIMIT / peak;
            for (int c = 0; c < 2; c++)
                stereo[2 * k + c] = (int16_t)lrintf(mix[2 * k + c] * t->limiter * 32767.0f);
        }
        stereo += 2 * part;
        count -= part;
    }
}
