/* Where the hall keeps its entries and files: one interface, two
 * backends.  SQLite (a database and a files folder in one data folder)
 * for a single machine; PostgreSQL when several hall processes share
 * one store.  Statements are SQL text with numbered parameters ($1,
 * $2 ...), always prepared, the parameters always bound as text; rows
 * come back as text. */
#ifndef HALL_STORE_H
#define HALL_STORE_H

#include <string>
#include <vector>

typedef std::vector<std::string> STORE_ROW;
typedef struct STORE STORE;
typedef struct STORE_CONNECTION STORE_CONNECTION;

/* `database` empty: SQLite in `data_dir` (made if missing); else a
 * postgresql:// address.  Creates the schema if missing.  NULL with
 * `*error` set on failure. */
STORE *open_store(const std::string &database, const std::string &data_dir, std::string *error);
void close_store(STORE *store);
const char *store_kind(const STORE *store);

/* A connection of the store's pool for one thread's run of statements;
 * waits while all are taken. */
STORE_CONNECTION *store_acquire(STORE *store);
void store_release(STORE *store, STORE_CONNECTION *c);

/* 0, or -1 with the database's message in `*error` (when given).
 * `rows` may be NULL. */
int store_query(STORE_CONNECTION *c, const char *sql, const std::vector<std::string> &params,
                std::vector<STORE_ROW> *rows, std::string *error = NULL);
/* A transaction that takes the write lock at once. */
int store_begin(STORE_CONNECTION *c);
int store_commit(STORE_CONNECTION *c);
void store_rollback(STORE_CONNECTION *c);

/* Files by name (a name the hall made, never request text): the
 * replays as uploaded and their highlights.  A put replaces the file
 * whole or leaves the old one. */
int store_put_file(STORE_CONNECTION *c, const std::string &name, const std::string &bytes);
/* 0 found, 1 missing, -1 error. */
int store_has_file(STORE_CONNECTION *c, const std::string &name);
int store_get_file(STORE_CONNECTION *c, const std::string &name, std::string *bytes);
int store_remove_file(STORE_CONNECTION *c, const std::string &name);

#endif
