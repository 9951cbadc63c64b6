/* A walk over a datafile's objects before the library loads it.  The
 * library's loader reads the end of a cut-short file as an object of type
 * -1 and calls the empty loader slot of that type, which crashes the
 * program; and it sizes what it allocates from each object's header.  So
 * every datafile the game opens is first checked to hold all the objects
 * its header announces, each whole and of the size its header gives.
 * Same packfile password rules as for loading: the caller sets it. */
#include "shell/datafile_objects.h"

/* One big-endian 32-bit value; 0 when the file ended before it. */
static int read_long(PACKFILE *f, long *value)
{
    *value = pack_mgetl(f);
    return !(*value == EOF && pack_feof(f));
}

/* The library looks up an object's loader in a table whose free slots
 * hold type 0 and no loader: an object of type 0 (or of the end marker's
 * type, which a cut-short file yields) calls that empty slot.  A nested
 * datafile is loaded with the same loop, where a cut-short inner list
 * crashes it just the same; no datafile of the game or of a character
 * holds one, so it is refused rather than walked. */
static int loadable_type(long value)
{
    int32_t type = (int32_t)value; /* as the library keeps it */
    return type != 0 && type != DAT_END && type != DAT_FILE;
}

/* The chunk is opened by the library's own chunk reader, as the loader
 * opens it: the loader goes by the unpacked size (stored in `todo`), not
 * by the stored one, and unpacks a packed chunk to its end when it is
 * closed, so the walk stays where the loader will be. */
static int object_intact(PACKFILE *f, int32_t type)
{
    PACKFILE *chunk = pack_fopen_chunk(f, FALSE);
    if (!chunk)
        return 0;
    CHUNK_READER r = {chunk, chunk->normal.todo};
    int intact = object_fits_chunk(&r, type) && take_bytes(&r, r.left);
    pack_fclose_chunk(chunk);
    return intact;
}

static int objects_intact(PACKFILE *f)
{
    long count, type, name, size;
    if (!read_long(f, &count) || count < 0)
        return 0;
    for (long loaded = 0; loaded < count;) {
        if (!read_long(f, &type) || !loadable_type(type))
            return 0;
        if (type == DAT_PROPERTY) {
            if (!read_long(f, &name) || !read_long(f, &size) || size < 0 || !skip_bytes(f, size))
                return 0;
            continue;
        }
        if (!object_intact(f, (int32_t)type))
            return 0;
        loaded++;
    }
    return 1;
}

int datafile_intact(const char *path)
{
    PACKFILE *f = pack_fopen(path, F_READ_PACKED);
    if (!f)
        return 0;
    long magic;
    int intact = read_long(f, &magic) && magic == DAT_MAGIC && objects_intact(f);
    pack_fclose(f);
    return intact;
}
