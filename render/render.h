/* Rendering a replay as the game shows it while watching it: a window of
 * passes as an MP4 or WebM video with the game's sound or an animated
 * GIF, or one frame as a PNG.  One call does the whole job from a replay
 * file to the finished output file; it prints nothing except, when
 * asked, a progress bar on standard error, so the replay tool and a
 * server can both use it. */
#ifndef RENDER_H
#define RENDER_H

#include <stddef.h>
#include "frostwell.h"

typedef struct RENDER_REQUEST {
    const char *replay; /* the replay file */
    const char *out;    /* .gif, .png, .mp4 or .webm: the extension chooses */
    /* As typed by the player, NULL for the default: seconds of game time
     * ("end" allowed for `to` and `at`), "25" or "50", "lots", "some" or
     * "none", a character's folder name, "1" to "4" (videos only). */
    const char *from, *to, *at, *fps, *eye_candy, *character, *scale;
    int mute;        /* a video without sound */
    int progress;    /* a progress bar on standard error */
    long tick_limit; /* passes the replay may run at most */
} RENDER_REQUEST;

typedef struct RENDER_RESULT {
    int still;             /* a PNG of the frame at pass `at` */
    long from, to, at;     /* what was rendered, in passes */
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
