/*
 * Checks that create_log truncates log.txt to its two header lines, that write_log appends each
 * formatted line with a newline, and that last_log_line keeps the latest line, cut to 255
 * characters. It also checks that a log that cannot be written leaves last_log_line alone.
 */
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <fstream>
#include <sstream>
#include <string>
#include "frostwell.h"
#include "scratch_dir.h"

using LogTest = ScratchDir;

static std::string read_file(const char *path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(LogTest, EveryStartReplacesTheLogWithItsHeader)
{
    create_log();
    write_log("first run");
    // The second start drops "first run": only its header and the later lines remain.
    create_log();
    write_log("\nINIT GAME");
    write_log(" step %d of %s", 3, "start-up");
    EXPECT_EQ(read_file("log.txt"),
              "Frostwell v1.2.1b - log file\n"
              "----------------------------\n"
              "\nINIT GAME\n"
              " step 3 of start-up\n");
    EXPECT_STREQ(last_log_line, " step 3 of start-up");
}

TEST_F(LogTest, LongLineIsWrittenWholeButKeptCut)
{
    create_log();
    std::string line(300, 'x');
    line[299] = 'y';
    write_log("%s", line.c_str());
    std::string file = read_file("log.txt");
    EXPECT_NE(file.find(line + "\n"), std::string::npos);
    // The file keeps all 300 characters, and the y at the end proves the tail arrived.
    // last_log_line stops at 255.
    EXPECT_EQ(strlen(last_log_line), 255u);
    EXPECT_EQ(std::string(last_log_line), line.substr(0, 255));
}

TEST_F(LogTest, UnwritableLogChangesNothing)
{
    /* A directory in the log's place cannot be opened for writing, even by
     * root, which ignores file permissions. */
    ASSERT_EQ(mkdir("log.txt", 0755), 0);
    strcpy(last_log_line, "before");
    create_log();
    write_log("after");
    EXPECT_STREQ(last_log_line, "before");
}
