/* What every fuzz target shares: Allegro brought up without a display, a
 * private scratch directory as the working directory (the readers take
 * file names relative to it), and the fuzzer's bytes written to a file. */
#ifndef FROSTWELL_FUZZ_INPUT_H
#define FROSTWELL_FUZZ_INPUT_H

#include <stddef.h>
#include <stdint.h>

/* Allegro without a display, 8-bit colour, cwd a fresh scratch directory. */
void start_fuzz_target(void);
/* Writes the input to `path` (relative to the scratch directory). */
void write_fuzz_input(const char *path, const uint8_t *data, size_t size);

#endif
