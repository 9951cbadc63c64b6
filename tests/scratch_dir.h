/* A fixture that runs each test in a fresh empty directory, so that the
 * files the game writes into its working directory (log.txt,
 * frostwell.cfg) never touch the source tree or other tests. */
#ifndef FROSTWELL_TESTS_SCRATCH_DIR_H
#define FROSTWELL_TESTS_SCRATCH_DIR_H

#include <gtest/gtest.h>
#include <algorithm>
#include <fstream>
#include <limits.h>
#include <stdlib.h>
#include <string>
#include <unistd.h>
#include <vector>

class ScratchDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        char pattern[] = "/tmp/frostwell-test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        ASSERT_EQ(chdir(dir.c_str()), 0);
    }
    void TearDown() override
    {
        ASSERT_EQ(chdir(previous), 0);
        std::string command = "rm -rf '" + dir + "'";
        ASSERT_EQ(system(command.c_str()), 0);
    }
    /* The log without its two header lines. */
    std::vector<std::string> log_lines()
    {
        std::ifstream in("log.txt");
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(in, line))
            lines.push_back(line);
        lines.erase(lines.begin(), lines.begin() + std::min<size_t>(2, lines.size()));
        return lines;
    }
    char previous[PATH_MAX];
    std::string dir;
};

#endif
