/* The content build's sound meter:
 *
 *   frostwell_measure_sound loudness FILE.wav   momentary maximum, LUFS
 *   frostwell_measure_sound onset FILE.wav      ms to within 6 dB of the peak
 *   frostwell_measure_sound lead FILE.wav DB    seconds before the first 5 ms
 *                                               window within DB of the loudest */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <allegro.h>
#include "sound_measure.h"

int main(int argc, char **argv)
{
    if (argc != 3 && !(argc == 4 && strcmp(argv[1], "lead") == 0)) {
        fprintf(stderr, "usage: %s loudness|mean|onset FILE.wav, or lead FILE.wav DB\n", argv[0]);
        return 2;
    }
    install_allegro(SYSTEM_NONE, &errno, atexit);
    SAMPLE *sample = load_sample(argv[2]);
    if (!sample) {
        fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[2]);
        return 1;
    }
    SOUND_SIGNAL s = signal_of_sample(sample);
    destroy_sample(sample);
    if (strcmp(argv[1], "loudness") == 0)
        printf("%.2f\n", momentary_max_lufs(&s));
    else if (strcmp(argv[1], "mean") == 0)
        printf("%.2f\n", mean_lufs(&s));
    else if (strcmp(argv[1], "onset") == 0)
        printf("%d\n", onset_ms(&s, 6.0));
    else if (strcmp(argv[1], "lead") == 0 && argc == 4)
        printf("%.4f\n", (double)first_strong_sample(&s, atof(argv[3])) / s.rate);
    else {
        fprintf(stderr, "%s: unknown measure %s\n", argv[0], argv[1]);
        return 2;
    }
    return 0;
}
