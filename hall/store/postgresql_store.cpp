/* The PostgreSQL backend: entries and files in one database, so hall
 * processes on several machines share them. */
#include <stdio.h>
#include <map>
#include <libpq-fe.h>
#include "hall/store/backend.h"

// One connection to the server: the libpq session and the statements prepared on it, which
// PostgreSQL keeps per session.
typedef struct POSTGRESQL_CONNECTION {
    PGconn *db;
    std::map<std::string, std::string> prepared; /* SQL text -> statement name */
} POSTGRESQL_CONNECTION;

// make_schema runs these in order, in one transaction on the pool's first connection, up to the
// NULL that ends the list. The advisory lock from the first statement is released when that
// transaction ends. The board_sizes backfill inserts only while board_sizes is empty, so reopening
// a store counts nothing twice.
static const char *const SCHEMA[] = {
    /* Halls started at once on an empty database would each create the
     * tables, and all but one fail on PostgreSQL's catalogue; the lock
     * (the number spells "FWHALL") holds the others until the first has
     * committed. */
    "SELECT pg_advisory_xact_lock(77340688337996)",
    "CREATE TABLE IF NOT EXISTS entries ("
    " seq BIGSERIAL PRIMARY KEY,"
    " id TEXT NOT NULL UNIQUE, name TEXT NOT NULL, replay_date TEXT NOT NULL,"
    " score INTEGER NOT NULL, floor INTEGER NOT NULL, combo INTEGER NOT NULL,"
    " ticks BIGINT NOT NULL, size BIGINT NOT NULL, received BIGINT NOT NULL,"
    " highlight BIGINT NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS bests ("
    " board INTEGER NOT NULL, period TEXT NOT NULL, name TEXT NOT NULL,"
    " value INTEGER NOT NULL, seq BIGINT NOT NULL, PRIMARY KEY (board, period, name))",
    "CREATE INDEX IF NOT EXISTS bests_order ON bests (board, period, value DESC, seq)",
    /* Players on each board, kept with bests: counting a board's index
     * took longer than the page.  Filled once when a store made before
     * it is opened. */
    "CREATE TABLE IF NOT EXISTS board_sizes ("
    " board INTEGER NOT NULL, period TEXT NOT NULL, players BIGINT NOT NULL,"
    " PRIMARY KEY (board, period))",
    "INSERT INTO board_sizes (board, period, players) SELECT board, period, COUNT(*) FROM bests"
    " WHERE NOT EXISTS (SELECT 1 FROM board_sizes) GROUP BY board, period",
    "CREATE INDEX IF NOT EXISTS entries_highlight ON entries (highlight, seq)",
    "CREATE TABLE IF NOT EXISTS files (name TEXT PRIMARY KEY, bytes BYTEA NOT NULL)",
    NULL};

// Closes the session and frees the struct; connect also uses it after a failed connection, since
// PQconnectdb's result must be finished even then.
static void disconnect(void *connection)
{
    POSTGRESQL_CONNECTION *c = (POSTGRESQL_CONNECTION *)connection;
    PQfinish(c->db);
    delete c;
}

// `address` goes to libpq as its connection string; on failure libpq's message is copied into
// `*error` before the session is freed, and NULL is returned.
static void *connect(const std::string &address, std::string *error)
{
    POSTGRESQL_CONNECTION *c = new POSTGRESQL_CONNECTION();
    c->db = PQconnectdb(address.c_str());
    if (PQstatus(c->db) != CONNECTION_OK) {
        *error = PQerrorMessage(c->db);
        disconnect(c);
        return NULL;
    }
    // Keeps notices, such as those from IF NOT EXISTS on tables that exist, out of the output; the
    // result is cleared unread, so a failure here does not stop the connection.
    PQclear(PQexec(c->db, "SET client_min_messages TO warning"));
    return c;
}

// Prepares `sql` once per connection and returns its name on later calls, looked up by the SQL
// text; a failed prepare stores nothing, so the next call tries again.
static const char *statement_name(POSTGRESQL_CONNECTION *c, const char *sql, int count,
                                  const Oid *types, std::string *error)
{
    auto found = c->prepared.find(sql);
    if (found != c->prepared.end())
        return found->second.c_str();
    char name[32];
    // Names come from the count prepared so far: the first is s0, the next s1, so no two on a
    // connection clash.
    snprintf(name, sizeof name, "s%zu", c->prepared.size());
    PGresult *result = PQprepare(c->db, name, sql, count, types);
    int ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    if (!ok)
        *error = PQresultErrorMessage(result);
    PQclear(result);
    if (!ok)
        return NULL;
    // The pointer returned is into the map's stored string, which stays in place while the
    // connection lives.
    return (c->prepared[sql] = name).c_str();
}

/* Runs a prepared statement; `binary` marks parameters sent as bytes. */
static PGresult *run(POSTGRESQL_CONNECTION *c, const char *sql,
                     const std::vector<std::string> &params, const std::vector<int> &binary,
                     int binary_result, std::string *error)
{
    // No parameter types are given, so the server infers each from its use in the statement.
    const char *name = statement_name(c, sql, 0, NULL, error);
    if (!name)
        return NULL;
    // Lengths are filled for every parameter but libpq reads them only for binary ones. An empty
    // `binary` is passed as NULL, making all parameters text. A `binary_result` of 1 asks for
    // every result column in binary form.
    std::vector<const char *> values;
    std::vector<int> lengths;
    for (const auto &p : params) {
        values.push_back(p.data());
        lengths.push_back((int)p.size());
    }
    /* Text parameters must be terminated: std::string's data() is. */
    PGresult *result = PQexecPrepared(c->db, name, (int)params.size(), values.data(),
                                      lengths.data(), binary.empty() ? NULL : binary.data(),
                                      binary_result);
    ExecStatusType status = PQresultStatus(result);
    // Statements without rows end in COMMAND_OK and those with rows in TUPLES_OK; anything else
    // frees the result and returns NULL with the message set.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        *error = PQresultErrorMessage(result);
        PQclear(result);
        return NULL;
    }
    return result;
}

// Runs `sql` with all parameters and results as text, copies every row into `rows` when it is
// given, and returns 0 or -1.
static int query(void *connection, const char *sql, const std::vector<std::string> &params,
                 std::vector<STORE_ROW> *rows, std::string *error)
{
    PGresult *result = run((POSTGRESQL_CONNECTION *)connection, sql, params, std::vector<int>(), 0,
                           error);
    if (!result)
        return -1;
    for (int r = 0; rows && r < PQntuples(result); r++) {
        STORE_ROW row;
        // Copied with the reported length, so a value holding zero bytes stays whole; a SQL NULL
        // comes back from libpq as an empty string.
        for (int f = 0; f < PQnfields(result); f++)
            row.push_back(std::string(PQgetvalue(result, r, f), (size_t)PQgetlength(result, r, f)));
        rows->push_back(row);
    }
    PQclear(result);
    return 0;
}

// Insert or replace by name. The bytes go as a binary parameter, so any byte value reaches the
// BYTEA column unchanged. The message is dropped and only 0 or -1 returned.
static int put_file(void *connection, const std::string &name, const std::string &bytes)
{
    std::string error;
    PGresult *result = run((POSTGRESQL_CONNECTION *)connection,
                           "INSERT INTO files (name, bytes) VALUES ($1, $2)"
                           " ON CONFLICT (name) DO UPDATE SET bytes = excluded.bytes",
                           {name, bytes}, {0, 1}, 0, &error);
    // PQclear accepts the NULL that a failed run returns; afterwards the pointer is only compared.
    PQclear(result);
    return result ? 0 : -1;
}

static int has_file(void *connection, const std::string &name)
{
    std::string error;
    std::vector<STORE_ROW> rows;
    if (query(connection, "SELECT 1 FROM files WHERE name = $1", {name}, &rows, &error) != 0)
        return -1;
    // No row means missing (1), a row means found (0), a failed query -1.
    return rows.empty() ? 1 : 0;
}

static int get_file(void *connection, const std::string &name, std::string *bytes)
{
    std::string error;
    // The result is asked for in binary, so the BYTEA arrives as raw bytes rather than in
    // PostgreSQL's escaped text form.
    PGresult *result = run((POSTGRESQL_CONNECTION *)connection,
                           "SELECT bytes FROM files WHERE name = $1", {name}, {0}, 1, &error);
    if (!result)
        return -1;
    // name is the primary key, so there is at most one row; none gives 1 and leaves `*bytes`
    // untouched.
    int found = PQntuples(result) == 1;
    if (found)
        bytes->assign(PQgetvalue(result, 0, 0), (size_t)PQgetlength(result, 0, 0));
    PQclear(result);
    return found ? 0 : 1;
}

static int remove_file(void *connection, const std::string &name)
{
    std::string error;
    // A DELETE that matches nothing still succeeds, so removing a missing file returns 0.
    return query(connection, "DELETE FROM files WHERE name = $1", {name}, NULL, &error);
}

// Read by open_store: a pool of 4 connections, this schema, and plain BEGIN for store_begin.
const STORE_BACKEND POSTGRESQL_BACKEND = {
    "postgresql", 4, SCHEMA, connect, disconnect, query, "BEGIN", put_file, has_file, get_file,
    remove_file,
};
