/* A walk over a datafile's object headers before the library loads it.
 * The library's loader reads the end of a cut-short file as an object of
 * type -1 and calls the empty loader slot of that type, which crashes the
 * program; so every datafile the game opens is first checked to hold all
 * the objects its header announces.  Same packfile password rules as for
 * loading: the caller sets it. */
#include "frostwell.h"

/* Reads and drops n bytes; 0 when the file ends first. */
static int skip_bytes(PACKFILE *f, long n)
{
    char buffer[4096];
    while (n > 0) {
        long part = n < (long)sizeof buffer ? n : (long)sizeof buffer;
        if (pack_fread(buffer, part, f) != part)
            return 0;
        n -= part;
    }
    return 1;
}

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

static int objects_intact(PACKFILE *f)
{
    long count, type, name, size, unpacked;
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
        /* The stored size, then the unpacked size (negative when the
         * chunk is packed on its own). */
        if (!read_long(f, &size) || !read_long(f, &unpacked) || size < 0 || !skip_bytes(f, size))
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
