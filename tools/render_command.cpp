/* `render`: a replay as the game shows it while watching it, as an
 * animated GIF or, with --at, one frame as a PNG.  The game's own set-up,
 * logic and drawing run headlessly from the game folder's data and
 * characters, far faster than the game's 50 passes a second. */
#include <errno.h>
#include <fcntl.h>
#include <math.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <time.h>
#include <unistd.h>
#include "replay/headless_game.h"
#include "replay/headless_watch.h"
#include "replay/replay_file.h"
#include "tools/gif_file.h"
#include "tools/png_file.h"
#include "tools/replay_tool.h"

static const int PASSES_PER_SECOND = 50;
static const long HIGHLIGHT_BEFORE = 3 * 50, HIGHLIGHT_AFTER = 2 * 50, NO_COMBO_SPAN = 10 * 50;

/* What to render, in passes. */
typedef struct RENDER_PLAN {
    int png;
    long from, to, at;
    int step;  /* passes per GIF frame */
    int half;  /* 320x240 */
    int quiet;
    int eye_candy; /* -1: as the settings say */
} RENDER_PLAN;

static int refuse(const char *what, const char *detail)
{
    fprintf(stderr, "frostwell-replay: %s%s\n", what, detail ? detail : "");
    return 2;
}

static int ends_with(const char *text, const char *end)
{
    size_t n = strlen(text), m = strlen(end);
    return n > m && strcasecmp(text + n - m, end) == 0;
}

/* Seconds of game time as a pass; "end" (when allowed) as `end`. */
static int parse_seconds(const char *text, long end, int end_allowed, long *pass)
{
    if (end_allowed && strcmp(text, "end") == 0) {
        *pass = end;
        return 0;
    }
    char *stop;
    errno = 0;
    double seconds = strtod(text, &stop);
    if (errno || stop == text || *stop || !(seconds >= 0 && seconds <= 1e6))
        return -1;
    *pass = lround(seconds * PASSES_PER_SECOND);
    return 0;
}

static const char *const EYE_CANDY_NAMES[] = {"lots", "some", "none"};

/* Options that need no game: output kind, frame rate, eye candy. */
static int check_options(const OPTIONS *o, RENDER_PLAN *plan)
{
    if (o->files.size() != 1 || !o->out)
        return usage();
    *plan = RENDER_PLAN();
    plan->png = ends_with(o->out, ".png");
    if (!plan->png && !ends_with(o->out, ".gif"))
        return refuse("--out must name a .gif or a .png file: ", o->out);
    if (plan->png && !o->at)
        return refuse("a PNG is one frame: say which with --at SECONDS", NULL);
    if (!plan->png && o->at)
        return refuse("--at is for a PNG; a GIF takes --from and --to", NULL);
    if (plan->png && (o->from || o->to || o->fps))
        return refuse("--from, --to and --fps are for a GIF; a PNG takes --at", NULL);
    plan->step = 2;
    if (o->fps && strcmp(o->fps, "25") != 0 && strcmp(o->fps, "50") != 0)
        return refuse("--fps must be 25 or 50, not ", o->fps);
    if (o->fps && strcmp(o->fps, "50") == 0)
        plan->step = 1;
    plan->eye_candy = -1;
    for (int i = 0; o->eye_candy && i < 3; i++)
        if (strcmp(o->eye_candy, EYE_CANDY_NAMES[i]) == 0)
            plan->eye_candy = i;
    if (o->eye_candy && plan->eye_candy < 0)
        return refuse("--eye-candy must be lots, some or none, not ", o->eye_candy);
    plan->half = o->half != 0;
    plan->quiet = o->quiet != 0;
    return 0;
}

/* The passes to show: the options, else the highlight around the best
 * combo, else the first ten seconds; never beyond the game's end. */
static int plan_passes(const OPTIONS *o, const REPLAY_MOMENTS *m, RENDER_PLAN *plan)
{
    char end_text[64];
    snprintf(end_text, sizeof end_text, " (the game ends at %.2f s)", (double)m->end / PASSES_PER_SECOND);
    if (plan->png) {
        if (parse_seconds(o->at, m->end, 0, &plan->at) != 0)
            return refuse("--at must be seconds of game time, not ", o->at);
        if (plan->at > m->end)
            return refuse("--at lies after the end of the game", end_text);
        return 0;
    }
    if (m->best_combo > 0) {
        plan->from = m->best_combo_start - HIGHLIGHT_BEFORE;
        plan->to = m->best_combo_end + HIGHLIGHT_AFTER;
    } else {
        plan->from = 0;
        plan->to = NO_COMBO_SPAN;
    }
    if (o->from && parse_seconds(o->from, m->end, 0, &plan->from) != 0)
        return refuse("--from must be seconds of game time, not ", o->from);
    if (o->to && parse_seconds(o->to, m->end, 1, &plan->to) != 0)
        return refuse("--to must be seconds of game time or \"end\", not ", o->to);
    plan->from = plan->from < 0 ? 0 : plan->from;
    plan->to = plan->to > m->end ? m->end : plan->to;
    if (plan->from >= m->end)
        return refuse("--from lies at or after the end of the game", end_text);
    if (plan->from >= plan->to)
        return refuse("--to must come after --from", NULL);
    return 0;
}

/* The game folder beside the tool holds the data and the characters.
 * Installed as a system game, the data is read from where it was
 * installed, and the player's settings and own characters from the
 * player's folder when there is one (the tool never makes it). */
static int load_game_folder(const OPTIONS *o, const RENDER_PLAN *plan)
{
    char folder[1024], player[1024];
    ssize_t length = readlink("/proc/self/exe", folder, sizeof folder - 1);
    folder[length > 0 ? length : 0] = 0;
    replace_filename(folder, folder, "", sizeof folder);
    find_game_folders(folder, shipped_dir, sizeof shipped_dir, player, sizeof player);
    int entered = chdir(player) == 0 || (shipped_dir[0] && chdir(shipped_dir) == 0);
    const char *failed = entered ? open_game_folder(o->character) : "cannot enter";
    if (failed) {
        fprintf(stderr, "frostwell-replay: %s %s%s%s\n", failed, folder,
                o->character ? ": " : "", o->character ? o->character : "");
        return 2;
    }
    if (plan->eye_candy >= 0)
        config.eye_candy = plan->eye_candy;
    return 0;
}

/* An interrupted render leaves no file behind. */
static char partial_file[1100];

static void remove_partial_file(int signal_number)
{
    unlink(partial_file);
    _exit(128 + signal_number);
}

static void catch_interruptions(void)
{
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = remove_partial_file;
    sigaction(SIGINT, &action, NULL);
    sigaction(SIGTERM, &action, NULL);
    sigaction(SIGHUP, &action, NULL);
}

/* Every second pixel of every second line: the palette indices stay. */
static void halve(BITMAP *from, BITMAP *to)
{
    for (int y = 0; y < to->h; y++)
        for (int x = 0; x < to->w; x++)
            to->line[y][x] = from->line[2 * y][2 * x];
}

static double now_seconds(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

/* A bar with percent, frames and time left, redrawn in place. */
static void show_progress(long done, long total, double started)
{
    static double last_shown;
    double now = now_seconds();
    if (done < total && now - last_shown < 0.1)
        return;
    last_shown = now;
    const int width = 30;
    int filled = (int)(width * done / total);
    double left = done > 0 ? (now - started) * (total - done) / done : 0;
    fprintf(stderr, "\r[%.*s%*s] %3d%%  frame %ld/%ld  %3.0f s left ", filled,
            "##############################", width - filled, "", (int)(100 * done / total), done,
            total, left);
    if (done == total)
        fputc('\n', stderr);
}

static int write_animation(const RENDER_PLAN *plan, WATCHED_GAME *w, BITMAP *half)
{
    int width = half ? half->w : 640, height = half ? half->h : 480;
    GIF_FILE gif;
    if (open_gif(&gif, partial_file, width, height, 100 / PASSES_PER_SECOND * plan->step) != 0)
        return -1;
    long frames = (plan->to - plan->from + plan->step - 1) / plan->step;
    int progress = !plan->quiet && isatty(STDERR_FILENO);
    double started = now_seconds();
    int ok = 1;
    for (long k = 0; ok && k < frames; k++) {
        while (w->pass < plan->from + k * plan->step)
            watch_pass(w);
        if (half)
            halve(w->shown, half);
        ok = add_gif_frame(&gif, half ? half : w->shown, w->palette) == 0;
        if (progress)
            show_progress(k + 1, frames, started);
    }
    return close_gif(&gif) == 0 && ok ? 0 : -1;
}

static int write_still(const RENDER_PLAN *plan, WATCHED_GAME *w, BITMAP *half)
{
    while (w->pass < plan->at)
        watch_pass(w);
    if (half)
        halve(w->shown, half);
    return write_png(partial_file, half ? half : w->shown, half ? half->w : 640,
                     half ? half->h : 480, w->palette);
}

/* Writes the planned output of the game being watched, under its
 * temporary name first. */
static int write_output(const OPTIONS *o, const RENDER_PLAN *plan, WATCHED_GAME *w)
{
    if (snprintf(partial_file, sizeof partial_file, "%s.part", o->out) >= (int)sizeof partial_file)
        return refuse("--out names too long a path", NULL);
    catch_interruptions();
    BITMAP *half = plan->half ? create_bitmap(320, 240) : NULL;
    int written = (!plan->half || half) &&
                  (plan->png ? write_still(plan, w, half) : write_animation(plan, w, half)) == 0;
    if (half)
        destroy_bitmap(half);
    if (!replace_file(partial_file, o->out, written)) {
        fprintf(stderr, "frostwell-replay: cannot write %s\n", o->out);
        return 1;
    }
    if (plan->png)
        printf("rendered %s: the frame at %.2f s\n", o->out, (double)plan->at / PASSES_PER_SECOND);
    else
        printf("rendered %s: %.2f s to %.2f s, %ld frames\n", o->out,
               (double)plan->from / PASSES_PER_SECOND, (double)plan->to / PASSES_PER_SECOND,
               (plan->to - plan->from + plan->step - 1) / plan->step);
    return 0;
}

/* The replay is read twice: one copy is looked through for its moments,
 * the other is played; the caller frees both, whatever happened. */
static int render_replay(const OPTIONS *o, RENDER_PLAN *plan, REPLAY *looked_at, REPLAY *watched,
                         long limit)
{
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return refuse("cannot start the graphics library", NULL);
    set_color_depth(8);
    int here = open(".", O_RDONLY | O_DIRECTORY);
    if (here < 0)
        return refuse("cannot read the current folder", NULL);
    REPLAY_MOMENTS moments;
    find_replay_moments(looked_at, limit, &moments);
    WATCHED_GAME w = WATCHED_GAME();
    int refused = plan_passes(o, &moments, plan);
    if (!refused)
        refused = load_game_folder(o, plan);
    if (!refused && start_watching(watched, &w) != 0)
        refused = refuse("out of memory", NULL);
    if (fchdir(here) != 0 && !refused)
        refused = refuse("cannot go back to the current folder", NULL);
    close(here);
    int status = refused ? refused : write_output(o, plan, &w);
    stop_watching(&w);
    return status;
}

int command_render(const OPTIONS *o)
{
    RENDER_PLAN plan;
    int refused = check_options(o, &plan);
    long limit;
    if (refused || tick_limit(o, &limit) != 0)
        return refused ? refused : usage();
    const char *path = o->files[0];
    const char *why;
    REPLAY *looked_at = load_replay_why(path, &why);
    REPLAY *watched = looked_at ? load_replay(path) : NULL;
    int status;
    if (watched) {
        status = render_replay(o, &plan, looked_at, watched, limit);
    } else {
        fprintf(stderr, "frostwell-replay: %s %s\n", path, why ? why : "cannot be read twice");
        status = 2;
    }
    free_replay(looked_at);
    free_replay(watched);
    return status;
}
