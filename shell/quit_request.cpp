/* Leaving at the desktop's request: logout, `kill`, Ctrl-C or the
 * window's close button.  The request only raises a flag; every loop
 * that waits for the player looks at it and steps out as ESC would, so
 * the program leaves through its ordinary shutdown and saves the
 * settings.  Nothing is released inside a signal handler: the library's
 * own handlers would shut it down there, from whatever point the main
 * thread was interrupted at. */
#include "frostwell.h"
#include <signal.h>
#include <string.h>
#include <unistd.h>

static volatile sig_atomic_t quit_flag;
static volatile sig_atomic_t interrupts;
static volatile sig_atomic_t final_save_begun;

/* A logout sends SIGTERM and SIGHUP back to back, and a session manager
 * may repeat itself: none of that may cost the settings.  Only a player
 * at the terminal pressing Ctrl-C a second time means "now", and even
 * that waits for a save under way, which is short and would otherwise
 * leave no settings at all. */
static void on_quit_signal(int signal_number)
{
    if (signal_number == SIGINT)
        interrupts = interrupts + 1;
    if (interrupts >= 2 && !final_save_begun)
        _exit(128 + SIGINT);
    quit_flag = 1;
}

void begin_final_save(void)
{
    final_save_begun = 1;
}

void request_quit(void)
{
    quit_flag = 1;
}

int quit_requested(void)
{
    return quit_flag ? -1 : 0;
}

/* After the library's start: it installs handlers of its own for these
 * signals, which these replace. */
void install_quit_handlers(void)
{
    static const int QUIT_SIGNALS[] = {SIGTERM, SIGHUP, SIGINT};
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = on_quit_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : QUIT_SIGNALS)
        sigaction(s, &action, NULL);
}
