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
int status_of_child(void (*child)(int), int signal_number)
{
    pid_t pid = fork();
    if (pid == 0) {
        child(signal_number);
        _exit(STILL_RUNNING_AND_REQUESTED);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

/* The first signal only raises the flag: the process runs on. */
void one_signal(int signal_number)
{
    install_quit_handlers();
    if (quit_requested())
        _exit(REQUESTED_TOO_EARLY);
    raise(signal_number);
    if (quit_requested() != -1)
        _exit(NOT_REQUESTED);
}

/* A second signal while leaving ends the process there and then. */
void two_signals(int signal_number)
{
    one_signal(signal_number);
    raise(signal_number);
}

/* The close button asks first; a signal after it ends the process. */
void close_button_then_signal(int signal_number)
{
    install_quit_handlers();
    if (quit_requested())
        _exit(REQUESTED_TOO_EARLY);
    request_quit();
    if (quit_requested() != -1)
        _exit(NOT_REQUESTED);
    raise(signal_number);
}

class QuitSignal : public ::testing::TestWithParam<int> {};

TEST_P(QuitSignal, FirstRaisesTheFlagSecondEndsAtOnce)
{
    int s = GetParam();
    int status = status_of_child(one_signal, s);
    ASSERT_TRUE(WIFEXITED(status)) << strsignal(s) << " killed the process";
    EXPECT_EQ(WEXITSTATUS(status), STILL_RUNNING_AND_REQUESTED) << strsignal(s);

    status = status_of_child(two_signals, s);
    ASSERT_TRUE(WIFEXITED(status)) << strsignal(s);
    EXPECT_EQ(WEXITSTATUS(status), 128 + s) << strsignal(s);

    status = status_of_child(close_button_then_signal, s);
    ASSERT_TRUE(WIFEXITED(status)) << strsignal(s);
    EXPECT_EQ(WEXITSTATUS(status), 128 + s) << strsignal(s);
}

INSTANTIATE_TEST_SUITE_P(DesktopSignals, QuitSignal, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(sigabbrev_np(info.param));
                         });

} // namespace
