#include "tests/fuzz/fuzz_input.h"
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>
#include "frostwell.h"

void start_fuzz_target(void)
{
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        abort();
    set_color_depth(8);
    char pattern[] = "/tmp/frostwell-fuzz.XXXXXX";
    if (!mkdtemp(pattern) || chdir(pattern) != 0)
        abort();
}

void write_fuzz_input(const char *path, const uint8_t *data, size_t size)
{
    FILE *f = fopen(path, "wb");
    if (!f || fwrite(data, 1, size, f) != size || fclose(f) != 0)
        abort();
}
