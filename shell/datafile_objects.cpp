/* The library's loaders size what they allocate from each object's own
 * header: a bitmap of w*h pixels, a sample of `length` frames, a font of
 * its glyph ranges.  A damaged header in a chunk of a few bytes makes the
 * loader allocate gigabytes and spend seconds reading past the chunk's
 * end, and a few header values it does not know (bitmap depths, font
 * range depths, a font without ranges) crash it.  Each check here reads a
 * header the way the loader of its type does and refuses it when what it
 * announces does not fit into the chunk.  The layouts were measured on
 * datafiles written by this machine's `dat` and read back by its loader. */
#include "shell/datafile_objects.h"

/* A font of the oldest kind holds the characters 32 to 255. */
#define FIXED_FONT_GLYPHS 224

int skip_bytes(PACKFILE *f, int64_t n)
{
    char buffer[4096];
    while (n > 0) {
        long part = n < (int64_t)sizeof buffer ? (long)n : (long)sizeof buffer;
        if (pack_fread(buffer, part, f) != part)
            return 0;
        n -= part;
    }
    return 1;
}

int take_bytes(CHUNK_READER *r, int64_t n)
{
    if (n < 0 || n > r->left)
        return 0;
    r->left -= n;
    return skip_bytes(r->f, n);
}

/* An unsigned big-endian value of 1, 2 or 4 bytes. */
static int take_value(CHUNK_READER *r, int bytes, uint32_t *value)
{
    unsigned char b[4];
    if (bytes > r->left || pack_fread(b, bytes, r->f) != bytes)
        return 0;
    r->left -= bytes;
    *value = 0;
    for (int i = 0; i < bytes; i++)
        *value = *value << 8 | b[i];
    return 1;
}

/* Bytes of one stored pixel at a bitmap's depth (negative: with alpha);
 * 0 for a depth the loader does not read.  It crashes on most of those
 * (it frees the failed object twice) and leaves the pixels of depth 0
 * unread. */
static int pixel_bytes(int bits)
{
    switch (bits) {
    case 8:
    case -8:
        return 1;
    case 15:
    case 16:
        return 2;
    case 24:
    case 32: /* stored without its alpha byte */
        return 3;
    case -32:
        return 4;
    default:
        return 0;
    }
}

/* Depth, width, height, then the pixels: bitmaps and both compiled
 * sprite types. */
static int bitmap_fits(CHUNK_READER *r)
{
    uint32_t bits, w, h;
    if (!take_value(r, 2, &bits) || !take_value(r, 2, &w) || !take_value(r, 2, &h))
        return 0;
    int bytes = pixel_bytes((int16_t)bits);
    return bytes > 0 && take_bytes(r, (int64_t)w * h * bytes);
}

/* Depth, width, height and the size of the run-length data that follows. */
static int rle_sprite_fits(CHUNK_READER *r)
{
    uint32_t bits, w, h, size;
    return take_value(r, 2, &bits) && take_value(r, 2, &w) && take_value(r, 2, &h) &&
           take_value(r, 4, &size) && pixel_bytes((int16_t)bits) > 0 && take_bytes(r, size);
}

/* Bits (negative: stereo), rate, length in frames; 8-bit samples store a
 * byte a channel, all others two. */
static int sample_fits(CHUNK_READER *r)
{
    uint32_t bits, freq, length;
    if (!take_value(r, 2, &bits) || !take_value(r, 2, &freq) || !take_value(r, 4, &length))
        return 0;
    int depth = (int16_t)bits;
    int channels = depth < 0 ? 2 : 1;
    int bytes = abs(depth) == 8 ? 1 : 2;
    return take_bytes(r, (int64_t)length * channels * bytes);
}

/* Every track's length, then its events. */
static int midi_fits(CHUNK_READER *r)
{
    uint32_t divisions, length;
    if (!take_value(r, 2, &divisions))
        return 0;
    for (int track = 0; track < MIDI_TRACKS; track++)
        if (!take_value(r, 4, &length) || !take_bytes(r, length))
            return 0;
    return 1;
}

/* Bytes of one glyph of a font range; the range's depth byte is 1 (or
 * 255) for mono glyphs of one bit a pixel, 0 for 8-bit colour as older
 * writers store it, else a colour depth.  -1 for a depth the loader
 * crashes on. */
static int64_t glyph_bytes(uint32_t depth, uint32_t w, uint32_t h)
{
    if (depth == 1 || depth == 255)
        return (int64_t)(w + 7) / 8 * h;
    int bytes = pixel_bytes(depth == 0 ? 8 : (int)depth);
    return bytes > 0 ? (int64_t)w * h * bytes : -1;
}

/* Each glyph's width and height, then its pixels.  Every glyph takes at
 * least its four header bytes, so a count the chunk cannot hold ends the
 * loop early. */
static int glyphs_fit(CHUNK_READER *r, uint32_t depth, int64_t glyphs)
{
    uint32_t w, h;
    for (int64_t g = 0; g < glyphs; g++)
        if (!take_value(r, 2, &w) || !take_value(r, 2, &h) || !take_bytes(r, glyph_bytes(depth, w, h)))
            return 0;
    return 1;
}

/* A height of 0 starts today's font: its ranges, each a depth byte, the
 * first and last character, then the glyphs.  The loader crashes on a
 * font without ranges and on a range that ends before it begins.  Older
 * fonts give their height: positive for 8-pixel-wide mono glyphs of that
 * many rows, negative for that many 8-bit glyphs of their own sizes. */
static int font_fits(CHUNK_READER *r)
{
    uint32_t height, ranges, depth, begin, end;
    if (!take_value(r, 2, &height))
        return 0;
    int old_height = (int16_t)height;
    if (old_height > 0)
        return take_bytes(r, (int64_t)FIXED_FONT_GLYPHS * old_height);
    if (old_height < 0)
        return glyphs_fit(r, 8, -old_height);
    if (!take_value(r, 2, &ranges) || ranges == 0)
        return 0;
    for (uint32_t i = 0; i < ranges; i++) {
        if (!take_value(r, 1, &depth) || !take_value(r, 4, &begin) || !take_value(r, 4, &end))
            return 0;
        if ((int32_t)begin < 0 || (int32_t)end < (int32_t)begin ||
            !glyphs_fit(r, depth, (int64_t)(int32_t)end - (int32_t)begin + 1))
            return 0;
    }
    return 1;
}

/* Every other type is read whole (palettes are of fixed size): the walk
 * checks that the chunk holds all it announces. */
int object_fits_chunk(CHUNK_READER *r, int32_t type)
{
    switch (type) {
    case DAT_BITMAP:
    case DAT_C_SPRITE:
    case DAT_XC_SPRITE:
        return bitmap_fits(r);
    case DAT_RLE_SPRITE:
        return rle_sprite_fits(r);
    case DAT_SAMPLE:
        return sample_fits(r);
    case DAT_FONT:
        return font_fits(r);
    case DAT_MIDI:
        return midi_fits(r);
    default:
        return 1;
    }
}
