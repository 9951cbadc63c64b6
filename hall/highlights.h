/* Highlights: an entry's best combo rendered by the game's own drawing,
 * made in the background after the upload by worker threads, each
 * render in a child process of its own (the render changes the working
 * folder and the game's globals, which the server's other threads use). */
#ifndef HALL_HIGHLIGHTS_H
#define HALL_HIGHLIGHTS_H

#include <sys/types.h>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>
#include "hall/hall.h"

/* The format of every highlight; the render chooses it by the extension. */
extern const char HIGHLIGHT_EXTENSION[];
extern const char HIGHLIGHT_TYPE[];

/* A claim older than this is taken to belong to a render that died. */
#define HIGHLIGHT_CLAIM_SECONDS 300

struct RENDER_WORKERS {
    HALL *hall;
    std::string work_dir; /* temporary files of the renders */
    std::vector<std::thread> threads;
    std::mutex lock;
    std::condition_variable wake;
    int stopping, pending;
    std::set<pid_t> children;
};

/* Starts `count` workers (0: none); 0, or -1 when no folder for their
 * work could be made. */
int start_render_workers(RENDER_WORKERS *w, HALL *hall, int count);
/* Ends the renders under way and the workers. */
void stop_render_workers(RENDER_WORKERS *w);
/* Something waits to be rendered. */
void wake_render_workers(RENDER_WORKERS *w);

/* Renders one entry's highlight and stores it: 0, or -1 with `*error`.
 * `w` (may be NULL) learns of the child process, to end it on a stop. */
int render_highlight(HALL *hall, const ENTRY *e, const std::string &work_dir,
                     RENDER_WORKERS *w, std::string *error);

#endif
