/* A replay rendered as the game shows it while watching it.  The game's
 * own set-up, logic and drawing run headlessly from the game folder's
 * data and characters, far faster than the game's 50 passes a second. */
#include <errno.h>
#include <fcntl.h>
#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <time.h>
#include <unistd.h>
#include "render/gif_file.h"
#include "render/png_file.h"
#include "render/render.h"
#include "render/game_soundtrack.h"
#include "replay/headless_game.h"
#include "replay/headless_watch.h"
#include "replay/replay_file.h"
#include "video/video_file.h"

// Passes are the game's logic steps; every time in this file is counted in them, so one second of
// game time is 50 passes.
static const int PASSES_PER_SECOND = 50;
// Highlight margins and the default window, in passes: 3 s before the best combo, 2 s after it,
// and 10 s when the game has no combo.
static const long HIGHLIGHT_BEFORE = 3 * 50, HIGHLIGHT_AFTER = 2 * 50, NO_COMBO_SPAN = 10 * 50;

// The order must match EXTENSIONS, since check_options stores the index of the matching extension
// as the format.
enum { OUT_GIF, OUT_PNG, OUT_MP4, OUT_WEBM };
static const char *const EXTENSIONS[] = {".gif", ".png", ".mp4", ".webm"};
// Sound frames mixed per pass, so each pass adds its own share of sound to the video.
static const int SOUND_PER_PASS = SOUNDTRACK_RATE / PASSES_PER_SECOND;

/* What to render, in passes. */
typedef struct RENDER_PLAN {
    // One of the OUT_ values, chosen by the extension of --out.
    int format;
    // from and to bound a video or GIF, to excluded; at is the one pass of a PNG.
    long from, to, at;
    int step;  /* passes per frame */
    int scale; /* of a video */
    int mute;
    int progress;
    int eye_candy; /* -1: as the settings say */
} RENDER_PLAN;

// Writes the message into result->error, cut to fit its buffer, and returns RENDER_REFUSED so
// callers can return it directly.
static int refuse(RENDER_RESULT *result, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    vsnprintf(result->error, sizeof result->error, format, args);
    va_end(args);
    return RENDER_REFUSED;
}

static int ends_with(const char *text, const char *end)
{
    size_t n = strlen(text), m = strlen(end);
    // n > m means a name that is only the extension, such as ".gif", is not accepted; case is
    // ignored, so "OUT.GIF" works.
    return n > m && strcasecmp(text + n - m, end) == 0;
}

/* Seconds of game time as a pass; "end" as `end`. */
static int parse_seconds(const char *text, long end, long *pass)
{
    if (strcmp(text, "end") == 0) {
        *pass = end;
        return 0;
    }
    char *stop;
    errno = 0;
    double seconds = strtod(text, &stop);
    // The range test is written so NaN fails it too; trailing text, an empty string and an
    // overflow are all rejected.
    if (errno || stop == text || *stop || !(seconds >= 0 && seconds <= 1e6))
        return -1;
    *pass = lround(seconds * PASSES_PER_SECOND);
    return 0;
}

static const char *const EYE_CANDY_NAMES[] = {"lots", "some", "none"};

/* Options that need no game: output kind, frame rate, scale, eye candy. */
static int check_options(const RENDER_REQUEST *r, RENDER_PLAN *plan, RENDER_RESULT *result)
{
    *plan = RENDER_PLAN();
    plan->format = -1;
    // Tried against every extension; a name with none of them leaves format at -1.
    for (int i = 0; i < 4; i++)
        if (ends_with(r->out, EXTENSIONS[i]))
            plan->format = i;
    if (plan->format < 0)
        return refuse(result, "--out must end in .mp4, .webm, .gif or .png: %s", r->out);
    int png = plan->format == OUT_PNG, video = plan->format == OUT_MP4 || plan->format == OUT_WEBM;
    if (png && !r->at)
        return refuse(result, "a PNG is one frame: say which with --at SECONDS");
    if (!png && r->at)
        return refuse(result, "--at is for a PNG; a video or GIF takes --from and --to");
    if (png && (r->from || r->to || r->fps))
        return refuse(result, "--from, --to and --fps are for a video or GIF; a PNG takes --at");
    if (!video && (r->scale || r->mute))
        return refuse(result, "--scale and --mute are for a video (.mp4 or .webm)");
    // Two passes per frame gives 25 frames a second, the default; "50" sets one.
    plan->step = 2;
    if (r->fps && strcmp(r->fps, "25") != 0 && strcmp(r->fps, "50") != 0)
        return refuse(result, "--fps must be 25 or 50, not %s", r->fps);
    if (r->fps && strcmp(r->fps, "50") == 0)
        plan->step = 1;
    // A video is drawn at twice the game's size unless --scale says otherwise; a GIF or PNG always
    // uses 1.
    plan->scale = video ? 2 : 1;
    if (r->scale) {
        if (strlen(r->scale) != 1 || r->scale[0] < '1' || r->scale[0] > '4')
            return refuse(result, "--scale must be 1, 2, 3 or 4, not %s", r->scale);
        plan->scale = r->scale[0] - '0';
    }
    plan->eye_candy = -1;
    // The index found is the eye candy level itself: lots 0, some 1, none 2. It is only applied
    // after the game folder loads.
    for (int i = 0; r->eye_candy && i < 3; i++)
        if (strcmp(r->eye_candy, EYE_CANDY_NAMES[i]) == 0)
            plan->eye_candy = i;
    if (r->eye_candy && plan->eye_candy < 0)
        return refuse(result, "--eye-candy must be lots, some or none, not %s", r->eye_candy);
    plan->mute = r->mute != 0;
    plan->progress = r->progress != 0;
    return 0;
}

/* The passes to show: the options, else the highlight around the best
 * combo, else the first ten seconds; never beyond the game's end. */
static int plan_passes(const RENDER_REQUEST *r, const REPLAY_MOMENTS *m, RENDER_PLAN *plan,
                       RENDER_RESULT *result)
{
    // Only used to state in seconds when the game ends in the refusals below.
    double end_seconds = (double)m->end / PASSES_PER_SECOND;
    if (plan->format == OUT_PNG) {
        if (parse_seconds(r->at, m->end, &plan->at) != 0)
            return refuse(result, "--at must be seconds of game time or \"end\", not %s", r->at);
        if (plan->at > m->end)
            return refuse(result, "--at lies after the end of the game (the game ends at %.2f s)",
                          end_seconds);
        return 0;
    }
    if (m->best_combo > 0) {
        // For a combo over passes 1000 to 1300 this gives 850 to 1400, before clamping to the
        // game.
        plan->from = m->best_combo_start - HIGHLIGHT_BEFORE;
        plan->to = m->best_combo_end + HIGHLIGHT_AFTER;
    } else {
        plan->from = 0;
        plan->to = NO_COMBO_SPAN;
    }
    // "end" is refused for --from because a window starting at the end would hold no frames.
    if (r->from && (strcmp(r->from, "end") == 0 || parse_seconds(r->from, m->end, &plan->from) != 0))
        return refuse(result, "--from must be seconds of game time, not %s", r->from);
    if (r->to && parse_seconds(r->to, m->end, &plan->to) != 0)
        return refuse(result, "--to must be seconds of game time or \"end\", not %s", r->to);
    // Clamping follows parsing, so the default window and typed times are both kept inside 0 and
    // the game's end.
    plan->from = plan->from < 0 ? 0 : plan->from;
    plan->to = plan->to > m->end ? m->end : plan->to;
    if (plan->from >= m->end)
        return refuse(result, "--from lies at or after the end of the game (the game ends at %.2f s)",
                      end_seconds);
    if (plan->from >= plan->to)
        return refuse(result, "--to must come after --from");
    return 0;
}

/* The game folder beside the program holds the data and the characters.
 * Installed as a system game, the data is read from where it was
 * installed, and the player's settings and own characters from the
 * player's folder when there is one (a render never makes it). */
static int load_game_folder(const RENDER_REQUEST *r, const RENDER_PLAN *plan, RENDER_RESULT *result)
{
    char folder[1024], player[1024];
    // readlink does not add a terminator; on failure the string is left empty.
    ssize_t length = readlink("/proc/self/exe", folder, sizeof folder - 1);
    folder[length > 0 ? length : 0] = 0;
    // Keeps only the folder part of the program's path.
    replace_filename(folder, folder, "", sizeof folder);
    find_game_folders(folder, shipped_dir, sizeof shipped_dir, player, sizeof player);
    // The player's folder is tried first, then the installed data folder; this changes the working
    // directory, which render_replay restores.
    int entered = chdir(player) == 0 || (shipped_dir[0] && chdir(shipped_dir) == 0);
    const char *failed = entered ? open_game_folder(r->character) : "cannot enter";
    if (failed)
        return refuse(result, "%s %s%s%s", failed, folder, r->character ? ": " : "",
                      r->character ? r->character : "");
    if (plan->eye_candy >= 0)
        config.eye_candy = plan->eye_candy;
    return 0;
}

/* The unfinished output, under a name of its own beside the output, so
 * that two renders to the same file never write into one another. */
static char partial_file[1100];
// Counts names across calls, so a second render in the same process never reuses a name.
static unsigned partial_count;

// Only reads the stored name and calls unlink, which is why a signal handler may call it.
void remove_unfinished_render(void)
{
    if (partial_file[0])
        unlink(partial_file);
}

static void forget_unfinished_render(void)
{
    remove_unfinished_render();
    // Clearing the name stops a later call from unlinking a file another render may now own.
    partial_file[0] = 0;
}

/* Makes the unfinished output now, so that a folder or file that cannot
 * be written is said before any rendering. */
static int make_partial_file(const char *out, RENDER_RESULT *result)
{
    // An existing output that cannot be written is reported before any partial file is made.
    if (access(out, F_OK) == 0 && access(out, W_OK) != 0) {
        snprintf(result->error, sizeof result->error, "cannot write %s: %s", out, strerror(errno));
        return RENDER_NOT_WRITTEN;
    }
    for (int tries = 0; tries < 100; tries++) {
        // The name joins the output with the process id and the counter, for example
        // "clip.gif.4120-0.part", which keeps concurrent renders apart.
        if (snprintf(partial_file, sizeof partial_file, "%s.%d-%u.part", out, (int)getpid(),
                     partial_count++) >= (int)sizeof partial_file) {
            partial_file[0] = 0;
            return refuse(result, "--out names too long a path");
        }
        // O_EXCL makes creation fail when the name exists; that case tries the next counter value,
        // up to 100 times, and any other error gives up.
        int fd = open(partial_file, O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd >= 0) {
            close(fd);
            return 0;
        }
        if (errno != EEXIST)
            break;
    }
    snprintf(result->error, sizeof result->error, "cannot write %s: %s", out, strerror(errno));
    partial_file[0] = 0;
    return RENDER_NOT_WRITTEN;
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
    // Redraws at most ten times a second, but the last frame is always drawn so the bar ends full.
    static double last_shown;
    double now = now_seconds();
    if (done < total && now - last_shown < 0.1)
        return;
    last_shown = now;
    const int width = 30;
    // With 50 of 200 frames done this gives 7 of 30 marks and 25%.
    int filled = (int)(width * done / total);
    // Time left is extrapolated from the average time per frame so far.
    double left = done > 0 ? (now - started) * (total - done) / done : 0;
    fprintf(stderr, "\r[%.*s%*s] %3d%%  frame %ld/%ld  %3.0f s left ", filled,
            "##############################", width - filled, "", (int)(100 * done / total), done,
            total, left);
    if (done == total)
        fputc('\n', stderr);
}

static long frame_count(const RENDER_PLAN *plan)
{
    // Rounded up: passes 0 to 5 in steps of 2 give 3 frames, at passes 0, 2 and 4.
    return (plan->to - plan->from + plan->step - 1) / plan->step;
}

static int write_animation(const RENDER_PLAN *plan, WATCHED_GAME *w)
{
    GIF_FILE gif;
    // The delay is in hundredths of a second: 2 per pass, so 4 at the default step, which is 25
    // frames a second.
    if (open_gif(&gif, partial_file, 640, 480, 100 / PASSES_PER_SECOND * plan->step) != 0)
        return -1;
    long frames = frame_count(plan);
    double started = now_seconds();
    int ok = 1;
    for (long k = 0; ok && k < frames; k++) {
        // Runs the game forward to each frame's pass; passes before --from are played but not
        // kept.
        while (w->pass < plan->from + k * plan->step)
            watch_pass(w);
        ok = add_gif_frame(&gif, w->shown, w->palette) == 0;
        if (plan->progress)
            show_progress(k + 1, frames, started);
    }
    return close_gif(&gif) == 0 && ok ? 0 : -1;
}

static int write_still(const RENDER_PLAN *plan, WATCHED_GAME *w)
{
    while (w->pass < plan->at)
        watch_pass(w);
    return write_png(partial_file, w->shown, 640, 480, w->palette);
}

/* Pictures from --from on and the sound of every pass from the start,
 * so that what still sounds at --from (the music above all) is heard. */
static int write_video(const RENDER_REQUEST *r, const RENDER_PLAN *plan, WATCHED_GAME *w,
                       RENDER_RESULT *result)
{
    VIDEO_SHAPE shape = {plan->format == OUT_WEBM ? VIDEO_WEBM : VIDEO_MP4, 640, 480, plan->scale,
                         PASSES_PER_SECOND / plan->step, !plan->mute};
    VIDEO_FILE video;
    int ok = open_video(&video, partial_file, &shape) == 0;
    GAME_SOUNDTRACK heard = GAME_SOUNDTRACK();
    if (ok && !plan->mute)
        start_game_soundtrack(&heard);
    long frames = frame_count(plan), done = 0;
    double started = now_seconds();
    int16_t sound[2 * SOUND_PER_PASS];
    // Every pass from the game's start is played, but pictures and sound are only kept from --from
    // on.
    while (ok && w->pass < plan->to) {
        long pass = w->pass;
        // A picture is taken on every step-th pass counted from --from, the same passes
        // write_animation uses.
        if (pass >= plan->from && (pass - plan->from) % plan->step == 0) {
            ok = add_video_picture(&video, w->shown, w->palette) == 0;
            if (plan->progress)
                show_progress(++done, frames, started);
        }
        if (!plan->mute) {
            // This pass's sound is mixed before watch_pass starts the next pass's sounds, keeping
            // it in step with the picture already taken.
            mix_soundtrack(&heard.track, sound, SOUND_PER_PASS);
            if (pass >= plan->from)
                ok = ok && add_video_sound(&video, sound, SOUND_PER_PASS) == 0;
        }
        watch_pass(w);
        if (!plan->mute)
            game_soundtrack_pass_done(&heard);
    }
    // Called whether or not the track was started.
    stop_game_soundtrack();
    if (close_video(&video, ok) != 0 || !ok) {
        snprintf(result->error, sizeof result->error, "cannot write %s: %s", r->out, video.error);
        return -1;
    }
    return 0;
}

/* Writes the planned output of the game being watched under its
 * temporary name, then puts it in place. */
static int write_output(const RENDER_REQUEST *r, const RENDER_PLAN *plan, WATCHED_GAME *w,
                        RENDER_RESULT *result)
{
    int written;
    if (plan->format == OUT_PNG)
        written = write_still(plan, w) == 0;
    else if (plan->format == OUT_GIF)
        written = write_animation(plan, w) == 0;
    else
        written = write_video(r, plan, w, result) == 0;
    // A failure that did not set its own message reports errno instead.
    if (!written && !result->error[0])
        snprintf(result->error, sizeof result->error, "cannot write %s: %s", r->out, strerror(errno));
    // Cleared so that a failed replacement that sets no errno is not blamed on an older error.
    errno = 0;
    int replaced = written && replace_file(partial_file, r->out, 1);
    if (written && !replaced)
        snprintf(result->error, sizeof result->error, "cannot write %s: %s", r->out,
                 errno ? strerror(errno) : "it cannot be replaced");
    // Whatever happened, the partial name is unlinked and forgotten.
    forget_unfinished_render();
    if (!replaced)
        return RENDER_NOT_WRITTEN;
    result->still = plan->format == OUT_PNG;
    result->from = plan->from;
    result->to = plan->to;
    result->at = plan->at;
    result->frames = result->still ? 1 : frame_count(plan);
    return RENDER_DONE;
}

/* A changed or cut replay plays another game than its header says. */
static void compare_figures(const REPLAY *r, const REPLAY_MOMENTS *m, RENDER_RESULT *result)
{
    // Only a warning: the render goes on with the game the replay actually plays.
    if (r->score != m->score || r->floor != m->floor || r->combo != m->combo)
        snprintf(result->warning, sizeof result->warning,
                 "the replay says score %d, floor %d, combo %d, but plays a game of score %d, "
                 "floor %d, combo %d: it is damaged or was changed",
                 r->score, r->floor, r->combo, m->score, m->floor, m->combo);
}

/* The replay is read twice: one copy is looked through for its moments,
 * the other is played. */
static int render_replay(const RENDER_REQUEST *r, RENDER_PLAN *plan, REPLAY *looked_at,
                         REPLAY *watched, RENDER_RESULT *result)
{
    // Graphics are only installed when no driver is running, so repeated calls in one process
    // reuse them.
    if (!system_driver && install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return refuse(result, "cannot start the graphics library");
    set_color_depth(8);
    // The working directory is kept open so it can be restored after load_game_folder changes it.
    int here = open(".", O_RDONLY | O_DIRECTORY);
    if (here < 0)
        return refuse(result, "cannot read the current folder");
    REPLAY_MOMENTS moments;
    find_replay_moments(looked_at, r->tick_limit, &moments);
    compare_figures(looked_at, &moments, result);
    WATCHED_GAME w = WATCHED_GAME();
    int refused = plan_passes(r, &moments, plan, result);
    if (!refused)
        refused = make_partial_file(r->out, result);
    if (!refused)
        refused = load_game_folder(r, plan, result);
    if (!refused && start_watching(watched, &w) != 0)
        refused = refuse(result, "out of memory");
    // Tried even after a refusal, so the caller's working directory always comes back.
    if (fchdir(here) != 0 && !refused)
        refused = refuse(result, "cannot go back to the current folder");
    close(here);
    // Writing runs only after returning to the caller's folder, where the relative partial name
    // was made.
    int status = refused ? refused : write_output(r, plan, &w, result);
    stop_watching(&w);
    close_game_folder();
    // Removes the partial file if anything was refused before writing.
    forget_unfinished_render();
    return status;
}

int render_replay_file(const RENDER_REQUEST *r, RENDER_RESULT *result)
{
    *result = RENDER_RESULT();
    RENDER_PLAN plan;
    int refused = check_options(r, &plan, result);
    if (refused)
        return refused;
    const char *why;
    REPLAY *looked_at = load_replay_why(r->replay, &why);
    // The second copy is only loaded when the first succeeded; when it fails, why has no reason
    // and the message says it could not be read twice.
    REPLAY *watched = looked_at ? load_replay(r->replay) : NULL;
    int status;
    keep_out_of_log(1);
    if (watched)
        status = render_replay(r, &plan, looked_at, watched, result);
    else
        status = refuse(result, "%s %s", r->replay, why ? why : "cannot be read twice");
    keep_out_of_log(0);
    free_replay(looked_at);
    free_replay(watched);
    return status;
}
