/* Size of each sound datafile and the time to check and load it as the
 * game does at start (warm file cache, fastest and slowest of five).
 * Usage: frostwell-sound-load-bench GAME_DIR */
#include <errno.h>
#include <stdio.h>
#include <sys/stat.h>
#include <string>
#include "bench/verify_timing.h"

int main(int argc, char **argv)
{
    if (argc != 2) {
        fputs("usage: frostwell-sound-load-bench GAME_DIR\n", stderr);
        return 2;
    }
    install_allegro(SYSTEM_NONE, &errno, atexit);
    packfile_password(FROSTWELL_DATA_PASSWORD);
    for (const char *rate : {"44", "22", "11"}) {
        std::string path = std::string(argv[1]) + "/data/sfx12_" + rate + ".dat";
        struct stat st;
        if (stat(path.c_str(), &st) != 0) {
            fprintf(stderr, "frostwell-sound-load-bench: no %s\n", path.c_str());
            return 1;
        }
        double fastest = 1e30, slowest = 0;
        for (int i = 0; i < 5; i++) {
            double start = now_ms();
            DATAFILE *d = datafile_intact(path.c_str()) ? load_datafile(path.c_str()) : NULL;
            double spent = now_ms() - start;
            if (!d) {
                fprintf(stderr, "frostwell-sound-load-bench: cannot load %s\n", path.c_str());
                return 1;
            }
            unload_datafile(d);
            fastest = spent < fastest ? spent : fastest;
            slowest = spent > slowest ? spent : slowest;
        }
        printf("sounds: sfx12_%s.dat %lld bytes, checked and loaded in %.0f-%.0f ms\n", rate,
               (long long)st.st_size, fastest, slowest);
    }
    return 0;
}
