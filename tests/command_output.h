/* Runs a shell command for a test and gives back what it printed. */
#ifndef FROSTWELL_TESTS_COMMAND_OUTPUT_H
#define FROSTWELL_TESTS_COMMAND_OUTPUT_H

#include <stdio.h>
#include <string>

/* Standard output of `command`; its wait status in *status. */
static inline std::string command_output(const std::string &command, int *status)
{
    std::string out;
    FILE *p = popen(command.c_str(), "r");
    if (!p)
        return out;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, p))
        out += buffer;
    *status = pclose(p);
    return out;
}

#endif
