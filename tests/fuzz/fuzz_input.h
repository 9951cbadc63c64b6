/* What every fuzz target shares: the library brought up without a display
 * but otherwise as the game sets it up before it reads any file, a private
 * scratch directory as the working directory (the readers take file names
 * relative to it), and the fuzzer's bytes written to a file. */
#ifndef FROSTWELL_FUZZ_INPUT_H
#define FROSTWELL_FUZZ_INPUT_H

#include <stddef.h>
#include <stdint.h>

/* The game's library conventions (text format first), no display, 8-bit
 * colour, no packfile password, silent sound; cwd a fresh scratch
 * directory. */
void start_fuzz_target(void);
/* Writes the input to `path` (relative to the scratch directory). */
void write_fuzz_input(const char *path, const uint8_t *data, size_t size);

/* The little-endian 32-bit numbers of the game's files. */
int32_t fuzz_get_le32(const uint8_t *p);
void fuzz_put_le32(uint8_t *p, uint32_t value);

#endif
