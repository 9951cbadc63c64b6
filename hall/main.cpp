/* frostwell-hall: a hall of fame where players' climbs are verified by
 * playing them back with the game's own logic, ranked on the game's
 * three tables and watched. */
#include <dirent.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <thread>
#include "hall/command_line.h"
#include "hall/entries.h"
#include "hall/highlights.h"
#include "hall/routes.h"
#include "hall/upload.h"
#include "replay/headless_game.h"

// The folder of the running executable, read from /proc/self/exe, or "." when that link cannot be
// read.
static std::string program_dir(void)
{
    char path[PATH_MAX];
    // readlink writes no terminating NUL, so one byte is kept free for it.
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return ".";
    path[n] = '\0';
    char *slash = strrchr(path, '/');
    if (slash)
        *slash = '\0';
    return path;
}

// The folder named by the options, otherwise a default derived from the program's own folder.
static std::string hall_data_dir(const HALL_OPTIONS *o)
{
    return o->data_dir.empty() ? default_data_dir(program_dir()) : o->data_dir;
}

// NULL when the store cannot be opened, after printing why.
static STORE *open_hall_store(const HALL_OPTIONS *o)
{
    std::string error;
    STORE *store = open_store(o->database, hall_data_dir(o), &error);
    if (!store)
        fprintf(stderr, "frostwell-hall: cannot open the store: %s\n", error.c_str());
    return store;
}

// No render workers until serve starts them.
static void set_up_hall(HALL *hall, STORE *store, int uploads_per_minute)
{
    hall->store = store;
    hall->tick_limit = DEFAULT_TICK_LIMIT;
    hall->uploads.per_minute = uploads_per_minute;
    hall->uploads.minute = 0;
    hall->renderers = NULL;
}

/* SIGTERM and SIGINT are taken by a thread of their own, which stops
 * the server: requests in flight finish, then listen returns. */
static int serve(const HALL_OPTIONS *o)
{
    sigset_t stopping;
    sigemptyset(&stopping);
    sigaddset(&stopping, SIGTERM);
    sigaddset(&stopping, SIGINT);
    // Blocked before any thread starts, so every later thread inherits the mask and the two
    // signals reach only the watcher's sigwait.
    pthread_sigmask(SIG_BLOCK, &stopping, NULL);
    // A write to a closed connection then fails with an error instead of ending the process.
    signal(SIGPIPE, SIG_IGN);

    STORE *store = open_hall_store(o);
    if (!store)
        return 1;
    HALL hall;
    set_up_hall(&hall, store, o->uploads_per_minute);
    /* Only one hall process serves a data folder: a claim left in it is
     * of a render killed with its process. */
    if (o->database.empty())
        release_all_highlight_claims(store);
    RENDER_WORKERS renderers;
    // A failure returns before any worker thread is made, so no stop_render_workers is needed on
    // this path.
    if (start_render_workers(&renderers, &hall, o->render_workers, hall_data_dir(o)) != 0) {
        fprintf(stderr, "frostwell-hall: no folder for the renders' files\n");
        close_store(store);
        return 1;
    }
    // Set only once the workers run, so the server never sees half-started workers.
    hall.renderers = &renderers;
    httplib::Server server;
    set_up_hall_server(&server, &hall, stderr);
    int port = o->listen_port;
    // Port 0 lets the system choose a free port, which bound then holds; otherwise bound is the
    // port, or -1 when binding fails.
    int bound = port == 0 ? server.bind_to_any_port(o->listen_host)
                          : (server.bind_to_port(o->listen_host, port) ? port : -1);
    if (bound <= 0) {
        fprintf(stderr, "frostwell-hall: cannot listen on %s:%d\n", o->listen_host.c_str(), port);
        stop_render_workers(&renderers);
        close_store(store);
        return 1;
    }
    std::atomic<bool> signalled(false);
    std::thread watcher([&server, &signalled, stopping] {
        int signal_number;
        sigwait(&stopping, &signal_number);
        signalled = true;
        server.stop();
    });
    fprintf(stderr, "frostwell-hall: serving http://%s:%d/ from %s\n", o->listen_host.c_str(),
            bound, store_kind(store));
    fflush(stderr);
    server.listen_after_bind();
    /* Stopped otherwise than by a signal, the watcher still waits for one. */
    if (!signalled)
        pthread_kill(watcher.native_handle(), SIGTERM);
    watcher.join();
    // Workers stop before the store closes, since they read and write it.
    stop_render_workers(&renderers);
    close_store(store);
    fprintf(stderr, "frostwell-hall: stopped\n");
    return 0;
}

static void show_progress(size_t done, size_t total)
{
    const int width = 30;
    // A zero total shows a full bar; done 15 of 60 fills 15 * 30 / 60 = 7 of the 30 places.
    int filled = total ? (int)(done * width / total) : width;
    // The carriage return redraws the bar on the same line; the newline comes only at the end.
    fprintf(stderr, "\r[%.*s%*s] %zu/%zu", filled, "##############################",
            width - filled, "", done, total);
    if (done == total)
        fputc('\n', stderr);
    fflush(stderr);
}

/* Every .fwz in `dir`, verified and stored one by one in name order.
 * Exit codes as verify's: 0 all taken (or already there), 1 a refusal,
 * 2 a file or the store failed. */
static int import(const HALL_OPTIONS *o)
{
    if (o->arguments.size() != 1)
        return hall_usage();
    const std::string &dir = o->arguments[0];
    DIR *d = opendir(dir.c_str());
    if (!d) {
        fprintf(stderr, "frostwell-hall: cannot read %s\n", dir.c_str());
        return 2;
    }
    std::vector<std::string> names;
    while (struct dirent *entry = readdir(d)) {
        std::string name = entry->d_name;
        // Longer than 4 characters, so a file named just ".fwz" is skipped.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".fwz") == 0)
            names.push_back(name);
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    STORE *store = open_hall_store(o);
    if (!store)
        return 2;
    HALL hall;
    set_up_hall(&hall, store, 0);
    // The progress bar is drawn only when stderr is a terminal.
    int terminal = isatty(STDERR_FILENO);
    int code = 0, added = 0, known = 0, refused = 0;
    for (size_t i = 0; i < names.size(); i++) {
        std::string path = dir + "/" + names[i];
        std::string bytes;
        FILE *f = fopen(path.c_str(), "rb");
        char buffer[65536];
        size_t n;
        // Reading stops once more than largest_replay bytes are held, so an oversized file is
        // never read whole.
        while (f && (n = fread(buffer, 1, sizeof buffer, f)) > 0 &&
               bytes.size() <= (size_t)largest_replay(hall.tick_limit))
            bytes.append(buffer, n);
        HALL_REPLY reply;
        // Status 0 stays when the file could not be opened or read, and is counted as a failure
        // with code 2.
        reply.status = 0;
        if (f && !ferror(f))
            hall_handle_upload(&hall, bytes.data(), bytes.size(), "import", time(NULL), &reply);
        if (f)
            fclose(f);
        // 201 is a new entry, 200 one already in the store.
        if (reply.status == 201 || reply.status == 200) {
            added += reply.status == 201;
            known += reply.status == 200;
        } else {
            refused++;
            int failed = reply.status == 0 || reply.status >= 500;
            // A failure's 2 outranks a refusal's 1, and no later file lowers the code.
            code = std::max(code, failed ? 2 : 1);
            // Ends the progress bar's line so the message starts on a line of its own.
            if (terminal)
                fputc('\n', stderr);
            fprintf(stderr, "%s: %s\n", path.c_str(),
                    failed ? "cannot be read or stored" : reply.refusal.c_str());
        }
        if (terminal)
            show_progress(i + 1, names.size());
    }
    printf("imported %d, already there %d, refused %d\n", added, known, refused);
    close_store(store);
    return code;
}

static int is_entry_id(const std::string &text)
{
    // Exactly 64 lowercase hex characters, the form of an entry id; anything else is refused
    // before the store is opened.
    return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

static int remove_command(const HALL_OPTIONS *o)
{
    if (o->arguments.size() != 1 || !is_entry_id(o->arguments[0]))
        return hall_usage();
    STORE *store = open_hall_store(o);
    if (!store)
        return 2;
    int status = remove_entry(store, o->arguments[0]);
    close_store(store);
    if (status != 0)
        fprintf(stderr, "frostwell-hall: %s\n",
                status > 0 ? "no such entry" : "the store failed");
    // 0 removed, 1 no such entry, 2 the store failed.
    return status == 0 ? 0 : status > 0 ? 1 : 2;
}

int main(int argc, char **argv)
{
    // Help is given only when it is the sole argument.
    if (argc == 2 && (strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "help") == 0))
        return hall_help();
    HALL_OPTIONS o;
    if (parse_hall_options(argc, argv, &o) != 0)
        return hall_usage();
    // serve takes no arguments; with any it falls through to the usage text.
    if (o.command == "serve" && o.arguments.empty())
        return serve(&o);
    if (o.command == "import")
        return import(&o);
    if (o.command == "remove")
        return remove_command(&o);
    // The command run_render starts in a child process through /proc/self/exe for each highlight.
    if (o.command == "highlight" && o.arguments.size() == 2)
        return highlight_command(o.arguments[0].c_str(), o.arguments[1].c_str());
    return hall_usage();
}
