/* Rendering a replay as the game shows it while watching it: an animated
 * GIF of a window of passes, or one frame as a PNG.  One call does the
 * whole job from a replay file to the finished output file; it prints
 * nothing except, when asked, a progress bar on standard error, so the
 * replay tool and a server can both use it. */
#ifndef RENDER_H
#define RENDER_H

#include <stddef.h>

typedef struct RENDER_REQUEST {
    const char *replay; /* the replay file */
    const char *out;    /* the output; its extension chooses the format */
    /* As typed by the player, NULL for the default: seconds of game time
     * ("end" allowed for `to`), "25" or "50", "lots", "some" or "none",
     * a character's folder name. */
    const char *from, *to, *at, *fps, *eye_candy, *character;
    int half;        /* 320x240 */
    int progress;    /* a progress bar on standard error */
    long tick_limit; /* passes the replay may run at most */
} RENDER_REQUEST;

typedef struct RENDER_RESULT {
    int still;             /* a PNG of the frame at pass `at` */
    long from, to, at;     /* the window rendered, in passes */
    long frames;
    char warning[256];     /* something the player should know, or empty */
    char error[512];       /* why it failed, one line, or empty */
} RENDER_RESULT;

/* Exit codes of a render. */
enum { RENDER_DONE = 0, RENDER_NOT_WRITTEN = 1, RENDER_REFUSED = 2 };

/* Renders as `request` says and fills `result`: RENDER_DONE, or
 * RENDER_REFUSED for bad options or an unreadable replay, or
 * RENDER_NOT_WRITTEN when the output could not be written; both leave
 * no file behind and say why in result->error.  Needs the game folder
 * beside the running program; the working directory is the same after. */
int render_replay_file(const RENDER_REQUEST *request, RENDER_RESULT *result);

/* Removes the unfinished output of a render under way; safe in a signal
 * handler, which must then end the process. */
void remove_unfinished_render(void);

#endif
