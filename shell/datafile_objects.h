/* What the header of one datafile object asks of the chunk that holds it,
 * for the datafile check (shell/datafile_check.cpp) and its tests. */
#ifndef FROSTWELL_DATAFILE_OBJECTS_H
#define FROSTWELL_DATAFILE_OBJECTS_H

#include <stdint.h>
#include "frostwell.h"

/* One object's chunk as the library's loader reads it: `left` counts the
 * bytes the chunk still holds. */
typedef struct CHUNK_READER {
    PACKFILE *f;
    int64_t left;
} CHUNK_READER;

/* Reads and drops n bytes; 0 when the file ends first. */
int skip_bytes(PACKFILE *f, int64_t n);
/* Reads and drops n bytes of the chunk; 0 when it holds fewer. */
int take_bytes(CHUNK_READER *r, int64_t n);
/* Reads the object's header as the library's loader of that type does;
 * non-zero when everything the header announces fits into the chunk and
 * the loader knows how to read it. */
int object_fits_chunk(CHUNK_READER *r, int32_t type);

#endif
