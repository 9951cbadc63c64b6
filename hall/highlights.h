/* Highlights: an entry's best combo rendered by the game's own drawing,
 * made in the background after the upload by worker threads, each
 * render in a process of its own: this program started again with its
 * `highlight` command (the render changes the working folder and the
 * game's globals, which the server's other threads use, and a fork of a
 * process with threads may only call exec).  Each render works in a
 * folder of its own under the data folder's renders/, named by the hall
 * process's id: removed whole when the render ends, and at start when
 * the process that made it is gone. */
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
    std::string work_dir; /* the renders' folders */
    std::vector<std::thread> threads;
    std::mutex lock;
    std::condition_variable wake;
    int stopping, pending;
    std::set<pid_t> children;
};

/* Starts `count` workers (0: none) with their folders in `data_dir`;
 * 0, or -1 when no folder for their work could be made. */
int start_render_workers(RENDER_WORKERS *w, HALL *hall, int count, const std::string &data_dir);
/* Ends the renders under way and the workers. */
void stop_render_workers(RENDER_WORKERS *w);
/* Something waits to be rendered. */
void wake_render_workers(RENDER_WORKERS *w);

/* The `highlight` command: renders REPLAY's best combo to OUT as every
 * highlight is made; a render's exit code, its refusal on stderr. */
int highlight_command(const char *replay, const char *out);

#endif
