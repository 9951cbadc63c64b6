/*
 * Turns a loaded Allegro sample into one mono channel of doubles, then measures it in two ways:
 * K-weighted loudness in LUFS (either the whole-sound mean or the loudest 400 ms window, stepped
 * every 10 ms), and the dB level of back-to-back 5 ms windows for onset and lead. Call
 * signal_of_sample first; every measure then reads the signal and works on its own copy. Both
 * loudness measures go through k_weighted, which runs the shelf and then the high pass.
 */
#include "sound_measure.h"
#include <math.h>
#include <allegro.h>

SOUND_SIGNAL signal_of_sample(const SAMPLE *s)
{
    SOUND_SIGNAL out;
    out.rate = s->freq;
    int channels = s->stereo ? 2 : 1;
    out.samples.resize(s->len);
    for (unsigned long i = 0; i < s->len; i++) {
        double sum = 0;
        for (int c = 0; c < channels; c++) {
            // Channel data is interleaved, so channel c of frame i sits at i * channels + c.
            unsigned long k = i * channels + c;
            // 16-bit data is unsigned and centred on 0x8000, so 0x0000 maps to -1.0 and 0xC000 to
            // 0.5.
            if (s->bits == 16)
                sum += ((int)((const unsigned short *)s->data)[k] - 0x8000) / 32768.0;
            else
                sum += ((int)((const unsigned char *)s->data)[k] - 0x80) / 128.0;
        }
        out.samples[i] = sum / channels;
    }
    return out;
}

struct BIQUAD {
    double b0, b1, b2, a1, a2;
};

/* The two stages of the loudness meter's K-weighting (a high shelf near
 * 1.7 kHz, a high pass near 38 Hz), worked out for any sample rate. */
static void k_weighting(int rate, BIQUAD *shelf, BIQUAD *high_pass)
{
    double f0 = 1681.974450955533, gain_db = 3.999843853973347, q = 0.7071752369554196;
    double k = tan(M_PI * f0 / rate);
    double vh = pow(10.0, gain_db / 20.0);
    double vb = pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / q + k * k;
    *shelf = {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
              2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    f0 = 38.13547087602444;
    q = 0.5003270373238773;
    k = tan(M_PI * f0 / rate);
    a0 = 1.0 + k / q + k * k;
    *high_pass = {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

static void filter(std::vector<double> *x, const BIQUAD *f)
{
    // The filter state starts at zero on each call, so each pass begins from silence. The output
    // overwrites the input in place.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (double &v : *x) {
        double y = f->b0 * v + f->b1 * x1 + f->b2 * x2 - f->a1 * y1 - f->a2 * y2;
        x2 = x1;
        x1 = v;
        y2 = y1;
        y1 = y;
        v = y;
    }
}

static std::vector<double> k_weighted(const SOUND_SIGNAL *s)
{
    BIQUAD shelf, high_pass;
    k_weighting(s->rate, &shelf, &high_pass);
    std::vector<double> w = s->samples;
    filter(&w, &shelf);
    filter(&w, &high_pass);
    return w;
}

static double lufs_of_energy(double mean_square)
{
    // Silence returns -200 instead of the minus infinity that log10(0) would give.
    return mean_square > 0 ? -0.691 + 10.0 * log10(mean_square) : -200.0;
}

double mean_lufs(const SOUND_SIGNAL *s)
{
    std::vector<double> w = k_weighted(s);
    double sum = 0;
    for (double v : w)
        sum += v * v;
    return lufs_of_energy(w.empty() ? 0 : sum / (double)w.size());
}

double momentary_max_lufs(const SOUND_SIGNAL *s)
{
    std::vector<double> w = k_weighted(s);
    /* Running sums of squares, so each window costs two lookups. */
    std::vector<double> sums(w.size() + 1, 0.0);
    for (size_t i = 0; i < w.size(); i++)
        sums[i + 1] = sums[i] + w[i] * w[i];
    // At 44100 Hz the window is 17640 samples and the step is 441.
    size_t window = (size_t)s->rate * 4 / 10, step = (size_t)s->rate / 100;
    double loudest = 0;
    // The start == 0 test makes sure at least one window is measured, even for an empty signal.
    for (size_t start = 0; start == 0 || start < w.size(); start += step) {
        size_t end = start + window < w.size() ? start + window : w.size();
        // Dividing by the full window length rather than end - start means a 200 ms sound keeps
        // only half the energy, reading about 3 dB lower.
        double energy = (sums[end] - sums[start]) / (double)window;
        if (energy > loudest)
            loudest = energy;
    }
    return lufs_of_energy(loudest);
}

static std::vector<double> window_levels_db(const SOUND_SIGNAL *s)
{
    // At 44100 Hz integer division gives 220 samples per window. The last window may be shorter,
    // so n counts the samples it actually holds.
    size_t window = (size_t)s->rate / 200;
    std::vector<double> levels;
    for (size_t start = 0; start < s->samples.size(); start += window) {
        double sum = 0;
        size_t n = 0;
        for (size_t i = start; i < start + window && i < s->samples.size(); i++, n++)
            sum += s->samples[i] * s->samples[i];
        levels.push_back(sum > 0 ? 10.0 * log10(sum / (double)n) : -200.0);
    }
    return levels;
}

static size_t first_window_within(const SOUND_SIGNAL *s, double below_loudest_db)
{
    std::vector<double> levels = window_levels_db(s);
    double loudest = -200.0;
    for (double level : levels)
        loudest = level > loudest ? level : loudest;
    size_t i = 0;
    // An empty signal gives no levels, so this returns 0.
    while (i < levels.size() && levels[i] < loudest - below_loudest_db)
        i++;
    return i;
}

int onset_ms(const SOUND_SIGNAL *s, double below_loudest_db)
{
    // Adding 1 gives the end of the window: window 3 reports 20 ms.
    return (int)(first_window_within(s, below_loudest_db) + 1) * 5;
}

long first_strong_sample(const SOUND_SIGNAL *s, double below_loudest_db)
{
    // At 44100 Hz, window 2 begins at sample 440.
    return (long)first_window_within(s, below_loudest_db) * (s->rate / 200);
}
