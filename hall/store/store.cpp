/* The pool of connections and the dispatch to a backend. */
#include <condition_variable>
#include <mutex>
#include "hall/store/backend.h"

// A connection as callers see it: the backend's functions and that backend's handle, which every
// store_ call passes back to them.
struct STORE_CONNECTION {
    const STORE_BACKEND *backend;
    void *handle;
};

// The pool: `connections` owns every handle and `idle` points at those not lent out; `lock` guards
// `idle`, and `returned` wakes a waiter when one comes back.
struct STORE {
    const STORE_BACKEND *backend;
    std::vector<STORE_CONNECTION> connections;
    std::vector<STORE_CONNECTION *> idle;
    std::mutex lock;
    std::condition_variable returned;
};

// Runs the backend's schema list on the first connection in one transaction; any failure rolls it
// back, so a half-made schema is never committed.
static int make_schema(STORE *store, std::string *error)
{
    STORE_CONNECTION *c = &store->connections[0];
    if (store_begin(c) != 0)
        return -1;
    for (const char *const *statement = store->backend->schema; *statement; statement++) {
        if (store_query(c, *statement, std::vector<std::string>(), NULL, error) != 0) {
            store_rollback(c);
            return -1;
        }
    }
    return store_commit(c);
}

STORE *open_store(const std::string &database, const std::string &data_dir, std::string *error)
{
    STORE *store = new STORE();
    // An empty `database` picks SQLite, which is given `data_dir`; otherwise PostgreSQL is given
    // the database address.
    store->backend = database.empty() ? &SQLITE_BACKEND : &POSTGRESQL_BACKEND;
    const std::string &address = database.empty() ? data_dir : database;
    // Room for the whole pool up front, so the vector never moves while it is filled.
    store->connections.reserve((size_t)store->backend->pool_size);
    for (int i = 0; i < store->backend->pool_size; i++) {
        void *handle = store->backend->connect(address, error);
        // close_store disconnects only the connections already pushed, so a failure on the third
        // closes the first two.
        if (!handle) {
            close_store(store);
            return NULL;
        }
        store->connections.push_back(STORE_CONNECTION{store->backend, handle});
        /* The first connection makes the schema before the others look. */
        if (i == 0 && make_schema(store, error) != 0) {
            close_store(store);
            return NULL;
        }
    }
    // idle is filled only once the vector is complete, so its pointers into it stay valid.
    for (auto &c : store->connections)
        store->idle.push_back(&c);
    return store;
}

void close_store(STORE *store)
{
    if (!store)
        return;
    for (auto &c : store->connections)
        store->backend->disconnect(c.handle);
    delete store;
}

const char *store_kind(const STORE *store)
{
    return store->backend->kind;
}

// Blocks until a connection is idle; the one returned last is lent first.
STORE_CONNECTION *store_acquire(STORE *store)
{
    std::unique_lock<std::mutex> hold(store->lock);
    store->returned.wait(hold, [store] { return !store->idle.empty(); });
    STORE_CONNECTION *c = store->idle.back();
    store->idle.pop_back();
    return c;
}

void store_release(STORE *store, STORE_CONNECTION *c)
{
    {
        std::lock_guard<std::mutex> hold(store->lock);
        store->idle.push_back(c);
    }
    // Notified after the lock is dropped, so the woken waiter can take it at once; one returned
    // connection wakes one waiter.
    store->returned.notify_one();
}

int store_query(STORE_CONNECTION *c, const char *sql, const std::vector<std::string> &params,
                std::vector<STORE_ROW> *rows, std::string *error)
{
    // Backends always get somewhere to write a message, even when the caller passes no `error`.
    std::string ignored;
    return c->backend->query(c->handle, sql, params, rows, error ? error : &ignored);
}

int store_begin(STORE_CONNECTION *c)
{
    return store_query(c, c->backend->begin_statement, std::vector<std::string>(), NULL);
}

int store_commit(STORE_CONNECTION *c)
{
    return store_query(c, "COMMIT", std::vector<std::string>(), NULL);
}

void store_rollback(STORE_CONNECTION *c)
{
    store_query(c, "ROLLBACK", std::vector<std::string>(), NULL);
}

int store_put_file(STORE_CONNECTION *c, const std::string &name, const std::string &bytes)
{
    return c->backend->put_file(c->handle, name, bytes);
}

int store_has_file(STORE_CONNECTION *c, const std::string &name)
{
    return c->backend->has_file(c->handle, name);
}

int store_get_file(STORE_CONNECTION *c, const std::string &name, std::string *bytes)
{
    return c->backend->get_file(c->handle, name, bytes);
}

int store_remove_file(STORE_CONNECTION *c, const std::string &name)
{
    return c->backend->remove_file(c->handle, name);
}
