/* The X server going away under the game: a logout usually ends the
 * session this way, before or instead of a signal.  The X library then
 * calls its IO error handler and ends the program when it returns, from
 * inside whatever call noticed, so nothing after it would run. */
#include "platform/platform.h"
#include <X11/Xlib.h>
#include <atomic>
#include <unistd.h>

static void (*display_lost)(void);
static std::atomic<int> loss_handled;

static int on_display_lost(Display *)
{
    /* The library's own thread and the main thread can both notice; the
     * first saves and ends the process, the other waits for that. */
    if (loss_handled.exchange(1)) {
        for (;;)
            pause();
    }
    if (display_lost)
        display_lost();
    _exit(1);
}

void route_display_loss(void (*on_loss)(void))
{
    display_lost = on_loss;
    XSetIOErrorHandler(on_display_lost);
}
