/* Reading the level of a loaded 16-bit sample. */
#ifndef FROSTWELL_TESTS_SAMPLE_LEVEL_H
#define FROSTWELL_TESTS_SAMPLE_LEVEL_H

#include <math.h>
#include <stdint.h>
#include "frostwell.h"

/* Allegro keeps 16-bit samples unsigned, centred on 0x8000. */
static inline int sample_value(const SAMPLE *s, unsigned long i)
{
    return (int)((const uint16_t *)s->data)[i] - 0x8000;
}

/* Root mean square level in dB of full scale. */
static inline double sample_rms_db(const SAMPLE *s)
{
    double sum = 0;
    for (unsigned long i = 0; i < s->len; i++)
        sum += (double)sample_value(s, i) * sample_value(s, i);
    return 20 * log10(sqrt(sum / s->len) / 32768.0);
}

#endif
