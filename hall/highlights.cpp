#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include "hall/entries.h"
#include "hall/highlights.h"
#include "shell/whole_file.h"
#include "render/render.h"
#include "replay/headless_game.h"

/* A video at the game's own 640x480: pixel for pixel what the player
 * saw, a quarter of the pixels of the render's default size to encode
 * and send, and as wide as the entry page shows it. */
const char HIGHLIGHT_EXTENSION[] = "mp4";
const char HIGHLIGHT_TYPE[] = "video/mp4";

/* How often idle workers look for work another hall process left. */
static const int POLL_SECONDS = 30;

int highlight_command(const char *replay, const char *out)
{
    RENDER_REQUEST request = RENDER_REQUEST();
    request.replay = replay;
    request.out = out;
    request.scale = "1";
    request.tick_limit = DEFAULT_TICK_LIMIT;
    RENDER_RESULT result;
    int status = render_replay_file(&request, &result);
    if (status != RENDER_DONE)
        fprintf(stderr, "%s\n", result.error);
    return status;
}

static int write_whole_file(const std::string &path, const std::string &bytes)
{
    FILE *f = fopen(path.c_str(), "wb");
    if (!f)
        return -1;
    int written = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return fclose(f) == 0 && written ? 0 : -1;
}

/* A render's folder and everything the render left in it. */
static void remove_render_folder(const std::string &folder)
{
    DIR *d = opendir(folder.c_str());
    if (d) {
        while (struct dirent *entry = readdir(d)) {
            if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0)
                unlink((folder + "/" + entry->d_name).c_str());
        }
        closedir(d);
    }
    rmdir(folder.c_str());
}

/* The folders of renders whose hall process is gone: killed mid-render. */
static void sweep_render_folders(const std::string &work_dir)
{
    DIR *d = opendir(work_dir.c_str());
    if (!d)
        return;
    std::vector<std::string> left;
    while (struct dirent *entry = readdir(d)) {
        char *end;
        long pid = strtol(entry->d_name, &end, 10);
        if (pid > 0 && *end == '.' && (pid == (long)getpid() ||
                                       (kill((pid_t)pid, 0) != 0 && errno == ESRCH)))
            left.push_back(work_dir + "/" + entry->d_name);
    }
    closedir(d);
    for (const auto &folder : left)
        remove_render_folder(folder);
}

/* Runs this program's `highlight` command, its stderr into a pipe that
 * fills `error`: the render's exit status, or -1.  Between fork and exec
 * the child calls only what is safe in a process copied from one with
 * threads. */
static int run_render(const std::string &replay, const std::string &out, RENDER_WORKERS *w,
                      std::string *error)
{
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return -1;
    const char *argv[] = {"frostwell-hall", "highlight", replay.c_str(), out.c_str(), NULL};
    pid_t child = fork();
    if (child == 0) {
        /* Gone when the server goes, at a lower priority than it. */
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        setpriority(PRIO_PROCESS, 0, 10);
        if (dup2(report[1], STDERR_FILENO) >= 0)
            execv("/proc/self/exe", (char *const *)argv);
        _exit(RENDER_NOT_WRITTEN);
    }
    close(report[1]);
    if (child < 0) {
        close(report[0]);
        return -1;
    }
    if (w) {
        std::lock_guard<std::mutex> hold(w->lock);
        w->children.insert(child);
    }
    char text[512];
    ssize_t n;
    while ((n = read(report[0], text, sizeof text)) > 0)
        error->append(text, (size_t)n);
    close(report[0]);
    while (!error->empty() && error->back() == '\n')
        error->pop_back();
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (w) {
        std::lock_guard<std::mutex> hold(w->lock);
        w->children.erase(child);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/* Renders one entry's highlight in a folder of its own and stores it: 0,
 * or -1 with `*error`. */
static int render_highlight(RENDER_WORKERS *w, const ENTRY *e, std::string *error)
{
    std::string folder = w->work_dir + "/" + std::to_string((long)getpid()) + ".XXXXXX";
    if (!mkdtemp(&folder[0])) {
        *error = "no folder for the render";
        return -1;
    }
    std::string replay_path = folder + "/replay.fwz";
    std::string out_path = folder + "/highlight." + HIGHLIGHT_EXTENSION;
    std::string bytes;
    STORE *store = w->hall->store;
    STORE_CONNECTION *c = store_acquire(store);
    int status = store_get_file(c, replay_file_name(e->id), &bytes);
    store_release(store, c);
    if (status != 0 || write_whole_file(replay_path, bytes) != 0) {
        *error = "the replay cannot be read from the store";
        status = -1;
    } else {
        status = run_render(replay_path, out_path, w, error);
    }
    if (status == RENDER_DONE && read_whole_file(out_path.c_str(), &bytes) == 0) {
        c = store_acquire(store);
        status = store_put_file(c, highlight_file_name(e->id), bytes);
        store_release(store, c);
        if (status != 0)
            *error = "the highlight cannot be stored";
    } else if (error->empty()) {
        *error = "the render failed";
        status = -1;
    }
    remove_render_folder(folder);
    return status == 0 ? 0 : -1;
}

/* Takes the next waiting entry no other worker has taken: 0, or 1 when
 * nothing waits. */
static int claim_next(RENDER_WORKERS *w, ENTRY *e, long long *claim)
{
    std::vector<ENTRY> waiting;
    time_t now = time(NULL);
    if (entries_waiting_for_highlight(w->hall->store, 8, now, &waiting) != 0)
        return 1;
    for (const auto &candidate : waiting) {
        if (claim_highlight(w->hall->store, candidate.id, now) == 0) {
            *e = candidate;
            *claim = now;
            return 0;
        }
    }
    return 1;
}

static void work(RENDER_WORKERS *w)
{
    for (;;) {
        {
            std::unique_lock<std::mutex> hold(w->lock);
            if (!w->pending && !w->stopping)
                w->wake.wait_for(hold, std::chrono::seconds(POLL_SECONDS));
            if (w->stopping)
                return;
            w->pending = 0;
        }
        ENTRY e;
        long long claim = 0;
        while (!w->stopping && claim_next(w, &e, &claim) == 0) {
            std::string error;
            int made = render_highlight(w, &e, &error) == 0;
            if (w->stopping && !made) {
                release_highlight_claim(w->hall->store, e.id, claim);
                return;
            }
            /* A replay the render refuses is not tried again and again. */
            set_highlight_state(w->hall->store, e.id, made ? HIGHLIGHT_READY : HIGHLIGHT_FAILED);
            if (!made)
                fprintf(stderr, "frostwell-hall: no highlight for %s: %s\n", e.id.c_str(),
                        error.c_str());
        }
    }
}

int start_render_workers(RENDER_WORKERS *w, HALL *hall, int count, const std::string &data_dir)
{
    w->hall = hall;
    w->stopping = 0;
    w->pending = 1;
    w->work_dir = data_dir + "/renders";
    /* Also a hall that renders nothing itself clears what a killed one
     * left in the data folder. */
    sweep_render_folders(w->work_dir);
    if (count == 0)
        return 0;
    if (!make_folders(w->work_dir.c_str()))
        return -1;
    for (int i = 0; i < count; i++)
        w->threads.emplace_back(work, w);
    return 0;
}

void stop_render_workers(RENDER_WORKERS *w)
{
    {
        std::lock_guard<std::mutex> hold(w->lock);
        w->stopping = 1;
        for (pid_t child : w->children)
            kill(child, SIGKILL);
    }
    w->wake.notify_all();
    for (auto &t : w->threads)
        t.join();
    w->threads.clear();
}

void wake_render_workers(RENDER_WORKERS *w)
{
    if (!w)
        return;
    {
        std::lock_guard<std::mutex> hold(w->lock);
        w->pending = 1;
    }
    w->wake.notify_all();
}
