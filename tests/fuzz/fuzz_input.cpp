/*
 * Brings a fuzz target up once and hands its bytes to the readers as files. start_fuzz_target must
 * run before any write_fuzz_input, because its mkdtemp directory becomes the working directory
 * that relative paths resolve against.
 */
#include "tests/fuzz/fuzz_input.h"
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>
#include "frostwell.h"

void start_fuzz_target(void)
{
    set_library_conventions();
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        abort();
    set_color_depth(8);
    packfile_password(NULL);
    install_sound(DIGI_NONE, MIDI_NONE, NULL);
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

int32_t fuzz_get_le32(const uint8_t *p)
{
    // Byte 0 is the lowest, so bytes 01 00 00 00 give 1; the shifts are done unsigned and cast to
    // int32_t only at the end.
    return (int32_t)((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 |
                     (uint32_t)p[3] << 24);
}

void fuzz_put_le32(uint8_t *p, uint32_t value)
{
    for (int i = 0; i < 4; i++)
        p[i] = (uint8_t)(value >> (8 * i));
}
