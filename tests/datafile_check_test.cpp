/* datafile_intact: every cut-short copy of a datafile, and every object
 * whose header announces more than its chunk holds, is refused before the
 * library's loader sees it, whatever the packing. */
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include "frostwell.h"
#include "scratch_dir.h"

using DatafileCheck = ScratchDir;

static std::string read_file(const char *path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

static void write_file(const char *path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

TEST_F(DatafileCheck, RefusesEveryTruncationAndAcceptsTheWholeFile)
{
    std::string sfx = std::string(FROSTWELL_GAME_DIR) + "/sfx/";
    std::string copy = "cp '" + sfx + "step.wav' '" + sfx + "menu_choose.wav' .";
    ASSERT_EQ(system(copy.c_str()), 0);
    /* -c0 plain, -c1 each object packed, -c2 the whole file packed. */
    for (const char *packing : {"-c0", "-c1", "-c2"}) {
        SCOPED_TRACE(packing);
        std::string pack = std::string("dat -007 '") + FROSTWELL_DATA_PASSWORD + "' " + packing +
                           " whole.dat -a -t SAMP step.wav menu_choose.wav >/dev/null";
        ASSERT_EQ(system(pack.c_str()), 0);
        std::string whole = read_file("whole.dat");
        ASSERT_FALSE(whole.empty());

        packfile_password(FROSTWELL_DATA_PASSWORD);
        EXPECT_TRUE(datafile_intact("whole.dat"));
        for (size_t cut = 0; cut < whole.size(); cut += cut < 64 || whole.size() - cut < 64 ? 1 : 97) {
            write_file("cut.dat", whole.substr(0, cut));
            ASSERT_FALSE(datafile_intact("cut.dat")) << "cut at " << cut << " of " << whole.size();
        }
        packfile_password(NULL);
        /* Without the password the packed file is noise. */
        EXPECT_FALSE(datafile_intact("whole.dat"));
        unlink("whole.dat");
    }
    EXPECT_FALSE(datafile_intact("no such file.dat"));
}

/* A whole, unpacked datafile of one object of the given type, whose
 * chunk holds four bytes and announces `unpacked`. */
static std::string one_object_datafile(uint32_t type, uint32_t unpacked = 4)
{
    std::string bytes;
    auto put = [&bytes](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += (char)(v >> shift);
    };
    put(F_NOPACK_MAGIC);
    put(DAT_MAGIC);
    put(1);    /* objects */
    put(type);
    put(4);    /* stored size */
    put(unpacked);
    put(0x01020304);
    return bytes;
}

/* Types the library has no loader for at all (its free table slots hold
 * type 0 and no loader; -1 is what it reads at a file's end) crash its
 * loader, and so would a nested datafile cut short inside: refused. */
TEST_F(DatafileCheck, RefusesObjectTypesThatCrashTheLoader)
{
    const struct {
        uint32_t type;
        bool intact;
    } cases[] = {
        {DAT_ID('D', 'A', 'T', 'A'), true},
        {DAT_ID('X', 'Y', 'Z', ' '), true},
        {0, false},
        {(uint32_t)DAT_END, false},
        {DAT_FILE, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        write_file("one.dat", one_object_datafile(c.type));
        EXPECT_EQ(datafile_intact("one.dat") != 0, c.intact);
        if (c.intact) {
            DATAFILE *d = load_datafile("one.dat");
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d[0].size, 4);
            unload_datafile(d);
        }
    }
}

/* A plain datafile is read by the same loader that reads a datafile whose
 * chunk announces more than it holds: the loader would allocate what it
 * announces. */
TEST_F(DatafileCheck, RefusesAChunkThatAnnouncesMoreThanItHolds)
{
    write_file("one.dat", one_object_datafile(DAT_DATA, 0x7fffff00));
    EXPECT_FALSE(datafile_intact("one.dat"));
    write_file("one.dat", one_object_datafile(DAT_DATA, 5));
    EXPECT_FALSE(datafile_intact("one.dat"));
    /* Packed on its own (negative size): four bytes do not unpack to 2 GB. */
    write_file("one.dat", one_object_datafile(DAT_DATA, (uint32_t)-0x7fffff00));
    EXPECT_FALSE(datafile_intact("one.dat"));
}

/* The game's own datafiles and the built-in character's pass. */
TEST_F(DatafileCheck, AcceptsTheGamesDatafiles)
{
    std::string game = FROSTWELL_GAME_DIR;
    const struct {
        std::string path;
        const char *password;
    } files[] = {
        {game + "/data/data.dat", FROSTWELL_DATA_PASSWORD},
        {game + "/data/sfx12_44.dat", FROSTWELL_DATA_PASSWORD},
        {game + "/data/sfx12_22.dat", FROSTWELL_DATA_PASSWORD},
        {game + "/data/sfx12_11.dat", FROSTWELL_DATA_PASSWORD},
        {game + "/characters/frida/frida.dat", NULL},
    };
    for (const auto &f : files) {
        packfile_password(f.password);
        EXPECT_TRUE(datafile_intact(f.path.c_str())) << f.path;
    }
    packfile_password(NULL);
}

/* An 11x6 picture: glyph cells of 3x4 and 5x4 pixels (index 0 clear)
 * fenced by index 255, as the datafile tool cuts fonts; glyph pixels of
 * index 1, and of index 2 as well when `colours` is 2. */
static void save_glyph_picture(const char *path, int colours)
{
    BITMAP *b = create_bitmap_ex(8, 11, 6);
    PALETTE pal;
    for (int i = 0; i < PAL_SIZE; i++)
        pal[i].r = pal[i].g = pal[i].b = i / 4;
    clear_to_color(b, 255);
    rectfill(b, 1, 1, 3, 4, 0);
    rectfill(b, 5, 1, 9, 4, 0);
    putpixel(b, 2, 2, 1);
    putpixel(b, 6, 3, colours);
    putpixel(b, 9, 4, 1);
    save_pcx(path, b, pal);
    destroy_bitmap(b);
}

/* Packs `source` alone with the datafile tool, unpacked and without
 * properties, and gives back the object's body. */
static std::string dat_object_body(const std::string &options, const char *source)
{
    std::string command = "rm -f object.dat && dat -c0 -s2 " + options + " object.dat -a " + source + " >/dev/null";
    if (system(command.c_str()) != 0)
        return "";
    /* magic, count, type, stored size, unpacked size */
    std::string bytes = read_file("object.dat");
    return bytes.size() > 24 ? bytes.substr(24) : "";
}

/* A datafile of one object written through the library's own chunk
 * writer, which packs the chunk on its own when asked. */
static void write_object_datafile(const char *path, uint32_t type, const std::string &body, int packed)
{
    PACKFILE *f = pack_fopen(path, F_WRITE_NOPACK);
    ASSERT_NE(f, nullptr);
    pack_mputl(DAT_MAGIC, f);
    pack_mputl(1, f);
    pack_mputl(type, f);
    PACKFILE *chunk = pack_fopen_chunk(f, packed);
    ASSERT_NE(chunk, nullptr);
    ASSERT_EQ(pack_fwrite(body.data(), body.size(), chunk), (long)body.size());
    pack_fclose(pack_fclose_chunk(chunk));
}

struct RealObject {
    uint32_t type;
    std::string body;
};

/* One object of every type whose header sizes the loader's allocation,
 * made by the datafile tool from files this test writes. */
static std::map<std::string, RealObject> real_objects()
{
    save_glyph_picture("mono.pcx", 1);
    save_glyph_picture("colour.pcx", 2);
    write_file("mono.txt", "mono.pcx 0x41 0x42\n");
    write_file("colour.txt", "colour.pcx 0x41 0x42\nmono.pcx 0x61 0x62\n");
    /* Format 0, one track of a single end-of-track event. */
    write_file("tune.mid", std::string("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0\4\0\xff\x2f\0", 26));
    std::string copy = std::string("cp '") + FROSTWELL_GAME_DIR + "/sfx/step.wav' .";
    if (system(copy.c_str()) != 0)
        return {};
    return {
        {"bitmap8", {DAT_BITMAP, dat_object_body("-bpp 8 -t BMP", "colour.pcx")}},
        {"bitmap32", {DAT_BITMAP, dat_object_body("-bpp 32 -t BMP", "colour.pcx")}},
        {"rle", {DAT_RLE_SPRITE, dat_object_body("-bpp 8 -t RLE", "colour.pcx")}},
        {"sample", {DAT_SAMPLE, dat_object_body("-t SAMP", "step.wav")}},
        {"mono font", {DAT_FONT, dat_object_body("-t FONT", "mono.txt")}},
        {"colour font", {DAT_FONT, dat_object_body("-t FONT", "colour.txt")}},
        {"midi", {DAT_MIDI, dat_object_body("-t MIDI", "tune.mid")}},
    };
}

TEST_F(DatafileCheck, AcceptsWholeObjectsOfEveryType)
{
    std::map<std::string, RealObject> objects = real_objects();
    ASSERT_EQ(objects.size(), 7u);
    for (const auto &o : objects) {
        ASSERT_FALSE(o.second.body.empty()) << o.first;
        for (int packed : {0, 1}) {
            SCOPED_TRACE(o.first + (packed ? " packed" : " plain"));
            write_object_datafile("one.dat", o.second.type, o.second.body, packed);
            EXPECT_TRUE(datafile_intact("one.dat"));
            DATAFILE *d = load_datafile("one.dat");
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d[0].size, (long)o.second.body.size());
            unload_datafile(d);
        }
    }
}

/* Each real object with its header patched at `offset` (from the start
 * of the object's body) to announce what its chunk does not hold, or
 * what the loader crashes on. */
TEST_F(DatafileCheck, RefusesObjectHeadersThatAnnounceMoreThanTheirChunk)
{
    const struct {
        const char *what;
        const char *object;
        size_t offset;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"bitmap of 65535x65535 pixels", "bitmap8", 2, {0xff, 0xff, 0xff, 0xff}},
        {"true-colour bitmap 65535 rows high", "bitmap32", 4, {0xff, 0xff}},
        {"bitmap of a depth the loader crashes on", "bitmap8", 0, {0x00, 0x04}},
        {"bitmap of depth 0, whose pixels the loader never reads", "bitmap8", 0, {0x00, 0x00}},
        {"sprite of 2 GB of runs", "rle", 6, {0x7f, 0xff, 0xff, 0xff}},
        {"sample of 2^31 frames", "sample", 4, {0x80, 0x00, 0x00, 0x00}},
        {"mono sample made stereo", "sample", 0, {0xff, 0xf0}},
        {"mono glyph of 65535x65535 pixels", "mono font", 13, {0xff, 0xff, 0xff, 0xff}},
        {"colour glyph of 65535x65535 pixels", "colour font", 13, {0xff, 0xff, 0xff, 0xff}},
        {"second range's glyph 65535 wide", "colour font", 13 + 4 + 12 + 4 + 20 + 9, {0xff, 0xff}},
        {"range of 2^31 characters", "mono font", 9, {0x7f, 0xff, 0xff, 0xff}},
        {"range that ends before it begins", "mono font", 9, {0x00, 0x00, 0x00, 0x40}},
        {"range of a depth the loader crashes on", "colour font", 4, {0x02}},
        {"font without ranges", "mono font", 2, {0x00, 0x00}},
        {"old fixed font 32767 rows high", "mono font", 0, {0x7f, 0xff}},
        {"old proportional font of 32768 glyphs", "mono font", 0, {0x80, 0x00}},
        {"track of 2 GB", "midi", 2, {0x7f, 0xff, 0xff, 0xff}},
    };
    std::map<std::string, RealObject> objects = real_objects();
    for (const auto &c : cases) {
        ASSERT_EQ(objects.count(c.object), 1u) << c.object;
        RealObject o = objects[c.object];
        ASSERT_LE(c.offset + c.bytes.size(), o.body.size()) << c.what;
        o.body.replace(c.offset, c.bytes.size(), std::string(c.bytes.begin(), c.bytes.end()));
        for (int packed : {0, 1}) {
            SCOPED_TRACE(std::string(c.what) + (packed ? " packed" : " plain"));
            write_object_datafile("one.dat", o.type, o.body, packed);
            EXPECT_FALSE(datafile_intact("one.dat"));
        }
    }
}
