/* datafile_intact: every cut-short copy of a datafile is refused before
 * the library's loader sees it, whatever the packing. */
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>
#include <fstream>
#include <sstream>
#include <string>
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

/* A whole, unpacked datafile of one object of the given type. */
static std::string one_object_datafile(uint32_t type)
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
    put(4);    /* unpacked size */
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
