#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include "hall/entries.h"
#include "hall/highlights.h"
#include "shell/whole_file.h"
#include "hall/upload.h"
#include "render/render.h"
#include "replay/headless_game.h"

const char HIGHLIGHT_EXTENSION[] = "gif";
const char HIGHLIGHT_TYPE[] = "image/gif";

/* How often idle workers look for work another hall process left. */
static const int POLL_SECONDS = 30;

static int write_whole_file(const std::string &path, const std::string &bytes)
{
    FILE *f = fopen(path.c_str(), "wb");
    if (!f)
        return -1;
    int written = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return fclose(f) == 0 && written ? 0 : -1;
}

/* The child: the best combo at half size, at a lower priority than the
 * server, and gone when the server goes. */
static void render_in_child(const std::string &replay, const std::string &out, int report)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    setpriority(PRIO_PROCESS, 0, 10);
    RENDER_REQUEST request = RENDER_REQUEST();
    request.replay = replay.c_str();
    request.out = out.c_str();
    request.half = 1;
    request.tick_limit = DEFAULT_TICK_LIMIT;
    RENDER_RESULT result;
    int status = render_replay_file(&request, &result);
    if (write(report, result.error, strlen(result.error)) < 0)
        status = RENDER_NOT_WRITTEN;
    _exit(status);
}

/* Runs the render in a child process: its exit status, or -1. */
static int run_render(const std::string &replay, const std::string &out, RENDER_WORKERS *w,
                      std::string *error)
{
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return -1;
    pid_t child;
    {
        /* No thread is inside the game's logic while the child is made,
         * so it starts from a whole state. */
        std::lock_guard<std::mutex> hold(game_logic_lock());
        child = fork();
    }
    if (child == 0)
        render_in_child(replay, out, report[1]);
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
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (w) {
        std::lock_guard<std::mutex> hold(w->lock);
        w->children.erase(child);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int render_highlight(HALL *hall, const ENTRY *e, const std::string &work_dir, RENDER_WORKERS *w,
                     std::string *error)
{
    static std::atomic<unsigned long> counter(0);
    std::string base = work_dir + "/" + std::to_string(counter++) + "-" + e->id;
    std::string replay_path = base + ".fwz", out_path = base + "." + HIGHLIGHT_EXTENSION;
    std::string bytes;
    STORE_CONNECTION *c = store_acquire(hall->store);
    int status = store_get_file(c, replay_file_name(e->id), &bytes);
    store_release(hall->store, c);
    if (status != 0 || write_whole_file(replay_path, bytes) != 0) {
        *error = "the replay cannot be read from the store";
        unlink(replay_path.c_str());
        return -1;
    }
    status = run_render(replay_path, out_path, w, error);
    unlink(replay_path.c_str());
    if (status == RENDER_DONE && read_whole_file(out_path.c_str(), &bytes) == 0) {
        c = store_acquire(hall->store);
        status = store_put_file(c, highlight_file_name(e->id), bytes);
        store_release(hall->store, c);
        if (status != 0)
            *error = "the highlight cannot be stored";
    } else if (error->empty()) {
        *error = "the render failed";
        status = -1;
    }
    unlink(out_path.c_str());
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
        long long claim;
        while (!w->stopping && claim_next(w, &e, &claim) == 0) {
            std::string error;
            int made = render_highlight(w->hall, &e, w->work_dir, w, &error) == 0;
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

int start_render_workers(RENDER_WORKERS *w, HALL *hall, int count)
{
    w->hall = hall;
    w->stopping = 0;
    w->pending = 1;
    if (count == 0)
        return 0;
    const char *tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/frostwell-hall.XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data()))
        return -1;
    w->work_dir = name.data();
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
    if (!w->work_dir.empty())
        rmdir(w->work_dir.c_str());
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
