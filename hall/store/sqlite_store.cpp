/* The SQLite backend: hall.sqlite and a files folder in the data folder.
 * Write-ahead logging lets readers go on while one upload writes. */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <map>
#include <sqlite3.h>
#include "frostwell.h"
#include "hall/store/backend.h"
#include "shell/whole_file.h"

// One connection: the SQLite handle, the folder this store keeps files in, and its compiled
// statements keyed by SQL text, finalised on disconnect.
typedef struct SQLITE_CONNECTION {
    sqlite3 *db;
    std::string files_dir;
    std::map<std::string, sqlite3_stmt *> prepared;
} SQLITE_CONNECTION;

// These are the PostgreSQL store's tables without files, which live in the folder. No advisory
// lock is needed: make_schema's BEGIN IMMEDIATE takes the database's write lock, and other
// processes wait for it through the busy timeout.
static const char *const SCHEMA[] = {
    "CREATE TABLE IF NOT EXISTS entries ("
    " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
    " id TEXT NOT NULL UNIQUE, name TEXT NOT NULL, replay_date TEXT NOT NULL,"
    " score INTEGER NOT NULL, floor INTEGER NOT NULL, combo INTEGER NOT NULL,"
    " ticks INTEGER NOT NULL, size INTEGER NOT NULL, received INTEGER NOT NULL,"
    " highlight INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS bests ("
    " board INTEGER NOT NULL, period TEXT NOT NULL, name TEXT NOT NULL,"
    " value INTEGER NOT NULL, seq INTEGER NOT NULL, PRIMARY KEY (board, period, name))",
    "CREATE INDEX IF NOT EXISTS bests_order ON bests (board, period, value DESC, seq)",
    /* Players on each board, kept with bests: counting a board's index
     * took longer than the page.  Filled once when a store made before
     * it is opened. */
    "CREATE TABLE IF NOT EXISTS board_sizes ("
    " board INTEGER NOT NULL, period TEXT NOT NULL, players INTEGER NOT NULL,"
    " PRIMARY KEY (board, period))",
    "INSERT INTO board_sizes (board, period, players) SELECT board, period, COUNT(*) FROM bests"
    " WHERE NOT EXISTS (SELECT 1 FROM board_sizes) GROUP BY board, period",
    "CREATE INDEX IF NOT EXISTS entries_highlight ON entries (highlight, seq)",
    NULL};

// Every cached statement is finalised first, because sqlite3_close refuses a handle with
// statements still open; after a failed open the map is empty and the handle may be NULL, which
// sqlite3_close accepts.
static void disconnect(void *connection)
{
    SQLITE_CONNECTION *c = (SQLITE_CONNECTION *)connection;
    for (auto &p : c->prepared)
        sqlite3_finalize(p.second);
    sqlite3_close(c->db);
    delete c;
}

static int run_plain(sqlite3 *db, const char *sql)
{
    return sqlite3_exec(db, sql, NULL, NULL, NULL) == SQLITE_OK ? 0 : -1;
}

// Files go under data_dir/files and the database in data_dir/hall.sqlite, created if missing; the
// folder is made first, so a store that cannot keep files is never opened.
static void *connect(const std::string &data_dir, std::string *error)
{
    SQLITE_CONNECTION *c = new SQLITE_CONNECTION();
    c->files_dir = data_dir + "/files";
    if (!make_folders(c->files_dir.c_str())) {
        *error = c->files_dir + ": cannot be made";
        delete c;
        return NULL;
    }
    std::string path = data_dir + "/hall.sqlite";
    // NOMUTEX leaves the handle without SQLite's own lock, while the pool lends each connection to
    // one holder at a time. A failed open may still give back a handle, which carries the message
    // and must be closed.
    if (sqlite3_open_v2(path.c_str(), &c->db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        NULL) != SQLITE_OK) {
        *error = path + ": " + (c->db ? sqlite3_errmsg(c->db) : "cannot be opened");
        disconnect(c);
        return NULL;
    }
    // A connection that meets another's lock retries for up to 10000 ms, ten seconds, before
    // failing as busy.
    sqlite3_busy_timeout(c->db, 10000);
    /* In WAL mode with NORMAL synchronisation a process killed mid-write
     * loses nothing committed, and a power cut at worst the last commits,
     * never the database; the one flush an upload waits for is its
     * replay file's, written and renamed into place before its row. */
    if (run_plain(c->db, "PRAGMA journal_mode=WAL") != 0 ||
        run_plain(c->db, "PRAGMA synchronous=NORMAL") != 0) {
        *error = path + ": " + sqlite3_errmsg(c->db);
        disconnect(c);
        return NULL;
    }
    return c;
}

// Compiles `sql` once per connection and returns the cached statement afterwards; a statement that
// fails to compile is not cached.
static sqlite3_stmt *prepared(SQLITE_CONNECTION *c, const char *sql, std::string *error)
{
    auto found = c->prepared.find(sql);
    if (found != c->prepared.end())
        return found->second;
    sqlite3_stmt *statement = NULL;
    if (sqlite3_prepare_v2(c->db, sql, -1, &statement, NULL) != SQLITE_OK) {
        *error = sqlite3_errmsg(c->db);
        return NULL;
    }
    c->prepared[sql] = statement;
    return statement;
}

// Parameters are bound by name, $1 to the first string and so on, all as text; a string whose $N
// the statement doesn't use is skipped, since its index comes back 0.
static int query(void *connection, const char *sql, const std::vector<std::string> &params,
                 std::vector<STORE_ROW> *rows, std::string *error)
{
    SQLITE_CONNECTION *c = (SQLITE_CONNECTION *)connection;
    sqlite3_stmt *s = prepared(c, sql, error);
    if (!s)
        return -1;
    // An earlier failure may have left the cached statement mid-run, so it is reset and unbound
    // before new values go in.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    for (size_t i = 0; i < params.size(); i++) {
        std::string name = "$" + std::to_string(i + 1);
        int index = sqlite3_bind_parameter_index(s, name.c_str());
        // SQLITE_STATIC binds without copying; `params` outlives every step, and the bindings are
        // cleared before return.
        if (index > 0)
            sqlite3_bind_text(s, index, params[i].data(), (int)params[i].size(), SQLITE_STATIC);
    }
    int status;
    while ((status = sqlite3_step(s)) == SQLITE_ROW) {
        // With `rows` NULL the statement is still stepped to the end, so its writes and errors
        // happen all the same.
        if (!rows)
            continue;
        STORE_ROW row;
        for (int i = 0; i < sqlite3_column_count(s); i++) {
            // A SQL NULL column has no text and becomes an empty string.
            const unsigned char *text = sqlite3_column_text(s, i);
            row.push_back(text ? std::string((const char *)text, (size_t)sqlite3_column_bytes(s, i))
                               : std::string());
        }
        rows->push_back(row);
    }
    // Any end other than DONE, such as busy after the timeout or a constraint failure, gives -1
    // with the handle's message.
    if (status != SQLITE_DONE)
        *error = sqlite3_errmsg(c->db);
    // Resetting again ends the statement, so it holds no read transaction open while it waits in
    // the cache.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return status == SQLITE_DONE ? 0 : -1;
}

// Files lie flat in files_dir under the names given.
static std::string file_path(SQLITE_CONNECTION *c, const std::string &name)
{
    return c->files_dir + "/" + name;
}

// Loops until every byte is written, since write may take fewer than asked.
static int write_all(int fd, const std::string &bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        // Interrupted by a signal before writing anything: try again.
        if (n < 0 && errno == EINTR)
            continue;
        // A return of 0 also counts as failure, so the loop cannot spin without progress.
        if (n <= 0)
            return -1;
        done += (size_t)n;
    }
    return 0;
}

/* Written under a name of its own, flushed and renamed over the old: a
 * crash leaves either file whole, at worst a stray temporary. */
static int put_file(void *connection, const std::string &name, const std::string &bytes)
{
    // Shared by every connection and thread in the process; with the process id it gives each
    // temporary its own name, such as name.1234.0.tmp and then name.1234.1.tmp.
    static std::atomic<unsigned long> counter(0);
    SQLITE_CONNECTION *c = (SQLITE_CONNECTION *)connection;
    char suffix[64];
    snprintf(suffix, sizeof suffix, ".%ld.%lu.tmp", (long)getpid(), counter++);
    std::string temporary = file_path(c, name) + suffix;
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return -1;
    // 1 only if every byte went out and fsync flushed them to disk before the rename.
    int written = write_all(fd, bytes) == 0 && fsync(fd) == 0;
    // close runs whatever happened before, and its failure counts too.
    written = close(fd) == 0 && written;
    // rename replaces any old file in one step; on any failure the temporary is removed and the
    // old file is left as it was.
    if (!written || rename(temporary.c_str(), file_path(c, name).c_str()) != 0) {
        unlink(temporary.c_str());
        return -1;
    }
    return 0;
}

static int has_file(void *connection, const std::string &name)
{
    struct stat st;
    if (stat(file_path((SQLITE_CONNECTION *)connection, name).c_str(), &st) == 0)
        return 0;
    // 0 when stat finds the file, 1 only for ENOENT, -1 for any other failure such as denied
    // permission.
    return errno == ENOENT ? 1 : -1;
}

static int get_file(void *connection, const std::string &name, std::string *bytes)
{
    SQLITE_CONNECTION *c = (SQLITE_CONNECTION *)connection;
    if (read_whole_file(file_path(c, name).c_str(), bytes) == 0)
        return 0;
    // Missing gives 1 and other failures -1, judged by errno as read_whole_file leaves it.
    return errno == ENOENT ? 1 : -1;
}

static int remove_file(void *connection, const std::string &name)
{
    SQLITE_CONNECTION *c = (SQLITE_CONNECTION *)connection;
    // A file already gone counts as removed.
    return unlink(file_path(c, name).c_str()) == 0 || errno == ENOENT ? 0 : -1;
}

// Read by open_store: 4 connections and BEGIN IMMEDIATE, which takes the write lock as the
// transaction starts, so it never has to upgrade from a read lock midway.
const STORE_BACKEND SQLITE_BACKEND = {
    "sqlite", 4, SCHEMA, connect, disconnect, query, "BEGIN IMMEDIATE", put_file, has_file,
    get_file, remove_file,
};
