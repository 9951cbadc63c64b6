/* The sound track of a watched replay: the samples the game starts and
 * stops, mixed as the sound library plays them (every start a new copy,
 * stopping a sample stops all its copies, looped samples repeat), at
 * 44.1 kHz stereo. */
#ifndef SOUNDTRACK_H
#define SOUNDTRACK_H

#include <stdint.h>
#include "frostwell.h"

static const int SOUNDTRACK_RATE = 44100;
static const int SOUNDTRACK_VOICES = 64;

typedef struct SOUNDTRACK_VOICE {
    const SAMPLE *sample;  /* NULL: free */
    double position;       /* in the sample's frames */
    double step;           /* sample frames per output frame */
    float left, right;     /* the pan's gains on each side */
    float volume;          /* 1: as recorded */
    float ramp_step;       /* added to the volume each frame of a ramp */
    long ramp_left;        /* frames of the ramp still to go */
    float ramp_end;
    int loop;
} SOUNDTRACK_VOICE;

typedef struct SOUNDTRACK {
    SOUNDTRACK_VOICE voices[SOUNDTRACK_VOICES];
    float limiter; /* the gain that keeps loud moments below full scale */
} SOUNDTRACK;

void start_soundtrack(SOUNDTRACK *t);
/* A copy of `s` at the library's volume and pan (0..255) and relative
 * frequency (1000: as recorded). */
void add_soundtrack_sample(SOUNDTRACK *t, const SAMPLE *s, int volume, int pan, int frequency, int loop);
void stop_soundtrack_sample(SOUNDTRACK *t, const SAMPLE *s);
/* Whether a copy of `s` still sounds. */
int soundtrack_plays(const SOUNDTRACK *t, const SAMPLE *s);
/* Every copy of `s` slides to `volume` (0..255) in `ms`, as the
 * library's voice ramps do. */
void ramp_soundtrack_sample(SOUNDTRACK *t, const SAMPLE *s, int volume, int ms);
/* The next `count` frames of the mix, interleaved left and right. */
void mix_soundtrack(SOUNDTRACK *t, int16_t *stereo, int count);

#endif
