/* Loudness and onset of a sound, measured the same way by the content
 * build (which sets every sound to its role's level) and by the tests
 * (which check the packed result). */
#ifndef FROSTWELL_SOUND_MEASURE_H
#define FROSTWELL_SOUND_MEASURE_H

#include <vector>

struct SOUND_SIGNAL {
    std::vector<double> samples; /* mono, full scale = 1 */
    int rate;
};

struct SAMPLE;
/* The samples of a loaded 8- or 16-bit sample, channels averaged. */
SOUND_SIGNAL signal_of_sample(const SAMPLE *s);

/* Loudest K-weighted 400 ms window (the meter's momentary loudness),
 * in LUFS, stepping 10 ms.  A sound shorter than a window is measured
 * as if followed by silence, so a short blip reads as quieter than a
 * long line of the same peak, as the ear hears it. */
double momentary_max_lufs(const SOUND_SIGNAL *s);

/* K-weighted mean over the whole sound, ungated, in LUFS: the level a
 * music loop holds over its length. */
double mean_lufs(const SOUND_SIGNAL *s);

/* The milliseconds from the start to the end of the first 5 ms window
 * within below_loudest_db of the loudest 5 ms window: with 6 dB, how
 * late the sound is heard at full strength; with 20, when it starts. */
int onset_ms(const SOUND_SIGNAL *s, double below_loudest_db);

/* Where the sound's first 5 ms window within below_loudest_db of its
 * loudest begins, in samples: what is before it is breath or silence. */
long first_strong_sample(const SOUND_SIGNAL *s, double below_loudest_db);

#endif
