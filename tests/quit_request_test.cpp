/* Requests to leave from the desktop.  The flag they raise cannot be
 * lowered again, so every case runs in a child process of its own. */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include "frostwell.h"

namespace {

/* Child exit codes: what the child saw before its last step. */
enum { STILL_RUNNING_AND_REQUESTED = 40, NOT_REQUESTED = 41, REQUESTED_TOO_EARLY = 42 };

/* Runs `child` in a new process and returns its wait status. */
int status_of_child(void (*child)(void))
{
    pid_t pid = fork();
    if (pid == 0) {
        child();
        _exit(STILL_RUNNING_AND_REQUESTED);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

/* A sequence of requests in one child: a signal number, CLOSE for the
 * close button, SAVE for the start of the final save. */
enum { CLOSE = -1, SAVE = -2, END = 0 };
const int *steps;

void run_steps(void)
{
    install_quit_handlers();
    if (quit_requested())
        _exit(REQUESTED_TOO_EARLY);
    for (const int *step = steps; *step != END; step++) {
        if (*step == CLOSE)
            request_quit();
        else if (*step == SAVE)
            begin_final_save();
        else
            raise(*step);
        if (*step != SAVE && quit_requested() != -1)
            _exit(NOT_REQUESTED);
    }
}

/* A logout sends TERM and HUP back to back; only a second Ctrl-C means
 * "now", and not once the final save has begun. */
TEST(QuitSignals, OnlyASecondInterruptCutsTheExitShort)
{
    static const struct {
        const char *what;
        int steps[5];
        int exit_code;
    } cases[] = {
        {"TERM", {SIGTERM}, STILL_RUNNING_AND_REQUESTED},
        {"HUP", {SIGHUP}, STILL_RUNNING_AND_REQUESTED},
        {"INT", {SIGINT}, STILL_RUNNING_AND_REQUESTED},
        {"TERM then HUP (logout)", {SIGTERM, SIGHUP}, STILL_RUNNING_AND_REQUESTED},
        {"HUP then TERM", {SIGHUP, SIGTERM}, STILL_RUNNING_AND_REQUESTED},
        {"TERM twice", {SIGTERM, SIGTERM}, STILL_RUNNING_AND_REQUESTED},
        {"INT then TERM", {SIGINT, SIGTERM}, STILL_RUNNING_AND_REQUESTED},
        {"TERM then INT", {SIGTERM, SIGINT}, STILL_RUNNING_AND_REQUESTED},
        {"close button then INT", {CLOSE, SIGINT}, STILL_RUNNING_AND_REQUESTED},
        {"INT twice", {SIGINT, SIGINT}, 128 + SIGINT},
        {"INT, HUP, INT", {SIGINT, SIGHUP, SIGINT}, 128 + SIGINT},
        {"INT twice during the save", {SAVE, SIGINT, SIGINT}, STILL_RUNNING_AND_REQUESTED},
        {"INT, then INT during the save", {SIGINT, SAVE, SIGINT}, STILL_RUNNING_AND_REQUESTED},
    };
    for (const auto &c : cases) {
        steps = c.steps;
        int status = status_of_child(run_steps);
        ASSERT_TRUE(WIFEXITED(status)) << c.what << ": killed by " << strsignal(WTERMSIG(status));
        EXPECT_EQ(WEXITSTATUS(status), c.exit_code) << c.what;
    }
}

} // namespace
