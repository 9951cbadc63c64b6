/* The replay record and its file: a 98-byte little-endian header
 * followed by runs of equal input bits. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include "replay/replay_file.h"

REPLAY *new_replay(int runs)
{
    if (runs < 0)
        return NULL;
    REPLAY *r = (REPLAY *)calloc(1, sizeof(REPLAY));
    if (!r)
        return NULL;
    /* calloc leaves every run at bits 0, repeat 0. */
    r->runs = (REPLAY_RUN *)calloc(runs > 0 ? (size_t)runs : 1, sizeof(REPLAY_RUN));
    if (!r->runs) {
        free(r);
        return NULL;
    }
    memcpy(r->magic, REPLAY_MAGIC, REPLAY_MAGIC_SIZE);
    r->count = runs;
    snprintf(r->name, sizeof r->name, "%s", "bramko");
    snprintf(r->date, sizeof r->date, "%s", "no date");
    return r;
}

void free_replay(REPLAY *r)
{
    if (!r)
        return;
    free(r->runs);
    free(r);
}

/* FNV-1a over the statistics (as their file bytes) and all 64 bytes of
 * name and date, padding included. */
static uint32_t mix_bytes(uint32_t hash, const unsigned char *bytes, size_t size)
{
    for (size_t i = 0; i < size; i++) {
        hash ^= bytes[i];
        hash *= 16777619u;
    }
    return hash;
}

static void put_le32(unsigned char *out, int32_t value)
{
    uint32_t v = (uint32_t)value;
    out[0] = (unsigned char)v;
    out[1] = (unsigned char)(v >> 8);
    out[2] = (unsigned char)(v >> 16);
    out[3] = (unsigned char)(v >> 24);
}

static int32_t get_le32(const unsigned char *in)
{
    return (int32_t)((uint32_t)in[0] | (uint32_t)in[1] << 8 | (uint32_t)in[2] << 16 |
                     (uint32_t)in[3] << 24);
}

uint32_t replay_check(const REPLAY *r)
{
    unsigned char stats[20];
    put_le32(stats, r->score);
    put_le32(stats + 4, r->floor);
    put_le32(stats + 8, r->combo);
    put_le32(stats + 12, r->rejump);
    put_le32(stats + 16, r->seed);
    uint32_t hash = mix_bytes(2166136261u, stats, sizeof stats);
    hash = mix_bytes(hash, (const unsigned char *)r->name, sizeof r->name);
    return mix_bytes(hash, (const unsigned char *)r->date, sizeof r->date);
}

void format_replay_date(char *out, size_t size, const struct tm *when)
{
    static const char *const months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    int month = when->tm_mon >= 0 && when->tm_mon < 12 ? when->tm_mon : 0;
    snprintf(out, size, "%2d %3s %4d", when->tm_mday, months[month], when->tm_year + 1900);
}

/* Text fields go to the file with zeros after their terminator. */
static void copy_text_field(unsigned char *out, const char *text, size_t size)
{
    memset(out, 0, size);
    size_t length = strnlen(text, size - 1);
    memcpy(out, text, length);
}

static void encode_header(const REPLAY *r, unsigned char *h)
{
    memcpy(h, r->magic, REPLAY_MAGIC_SIZE);
    put_le32(h + 6, r->count);
    copy_text_field(h + 10, r->name, 32);
    copy_text_field(h + 42, r->date, 32);
    put_le32(h + 74, r->score);
    put_le32(h + 78, r->floor);
    put_le32(h + 82, r->combo);
    put_le32(h + 86, r->rejump);
    put_le32(h + 90, r->seed);
    put_le32(h + 94, (int32_t)r->check);
}

static int write_replay_file(FILE *f, const REPLAY *r, int runs)
{
    unsigned char header[REPLAY_HEADER_SIZE];
    encode_header(r, header);
    if (fwrite(header, sizeof header, 1, f) != 1)
        return -1;
    for (int i = 0; i < runs; i++) {
        unsigned char run[REPLAY_RUN_SIZE];
        put_le32(run, r->runs[i].repeat);
        run[4] = r->runs[i].bits;
        if (fwrite(run, sizeof run, 1, f) != 1)
            return -1;
    }
    return 0;
}

int save_replay(const char *path, REPLAY *r, int runs)
{
    time_t now = time(NULL);
    struct tm local;
    if (localtime_r(&now, &local))
        format_replay_date(r->date, sizeof r->date, &local);
    /* The check covers the bytes as they will be read back: zeros after
     * the terminators. */
    char name[32], date[32];
    copy_text_field((unsigned char *)name, r->name, sizeof name);
    copy_text_field((unsigned char *)date, r->date, sizeof date);
    memcpy(r->name, name, sizeof name);
    memcpy(r->date, date, sizeof date);
    r->count = runs;
    r->check = (int32_t)replay_check(r);

    /* Write beside the target and rename over it, so that a failed
     * write never destroys the previous file. */
    char temporary[1100];
    if (snprintf(temporary, sizeof temporary, "%s.tmp", path) >= (int)sizeof temporary)
        return -1;
    FILE *f = fopen(temporary, "wb");
    if (!f)
        return -1;
    int written = write_replay_file(f, r, runs) == 0;
    written = fclose(f) == 0 && written;
    return replace_file(temporary, path, written) ? 0 : -1;
}

static long file_size(FILE *f)
{
    struct stat info;
    if (fstat(fileno(f), &info) != 0)
        return -1;
    return (long)info.st_size;
}

/* The replay in an open file of `size` bytes; the caller closes it. */
static REPLAY *read_replay(FILE *f, long size, const char **why)
{
    unsigned char header[REPLAY_HEADER_SIZE];
    *why = "is shorter than a replay header";
    if (size < REPLAY_HEADER_SIZE || fread(header, sizeof header, 1, f) != 1)
        return NULL;
    *why = "is not a Frostwell replay (wrong magic)";
    if (memcmp(header, REPLAY_MAGIC, REPLAY_MAGIC_SIZE) != 0)
        return NULL;
    /* A count beyond the runs the file really holds would only add
     * runs of no input, which is what playback feeds after the end
     * anyway: keep the runs that are there, and never allocate for more. */
    int32_t count = get_le32(header + 6);
    long present = (size - REPLAY_HEADER_SIZE) / REPLAY_RUN_SIZE;
    *why = "has a negative run count";
    if (count < 0)
        return NULL;
    if (count > present)
        count = (int32_t)present;
    REPLAY *r = new_replay(count);
    *why = "does not fit in memory";
    if (!r)
        return NULL;
    memcpy(r->name, header + 10, 32);
    memcpy(r->date, header + 42, 32);
    r->score = get_le32(header + 74);
    r->floor = get_le32(header + 78);
    r->combo = get_le32(header + 82);
    r->rejump = get_le32(header + 86);
    r->seed = get_le32(header + 90);
    r->check = get_le32(header + 94);
    for (int i = 0; i < count; i++) {
        unsigned char run[REPLAY_RUN_SIZE];
        if (fread(run, sizeof run, 1, f) != 1)
            break;
        r->runs[i].repeat = get_le32(run);
        r->runs[i].bits = run[4];
    }
    *why = "fails its check value (damaged or changed)";
    if (replay_check(r) != (uint32_t)r->check) {
        free_replay(r);
        return NULL;
    }
    *why = NULL;
    return r;
}

REPLAY *load_replay(const char *path)
{
    const char *why;
    return load_replay_why(path, &why);
}

REPLAY *load_replay_why(const char *path, const char **why)
{
    /* Directories, pipes and devices are refused before opening: a pipe
     * would block the open. */
    struct stat info;
    *why = "is not a file";
    if (stat(path, &info) == 0 && !S_ISREG(info.st_mode))
        return NULL;
    *why = "cannot be opened";
    FILE *f = fopen(path, "rb");
    if (!f)
        return NULL;
    REPLAY *r = read_replay(f, file_size(f), why);
    fclose(f);
    return r;
}

REPLAY *replay_from_bytes(const void *bytes, size_t size, const char **why)
{
    *why = "is shorter than a replay header";
    if (size < REPLAY_HEADER_SIZE)
        return NULL;
    *why = "does not fit in memory";
    FILE *f = fmemopen((void *)bytes, size, "rb");
    if (!f)
        return NULL;
    REPLAY *r = read_replay(f, (long)size, why);
    fclose(f);
    return r;
}
