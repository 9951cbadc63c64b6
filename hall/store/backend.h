/* What each store backend provides; store.cpp dispatches to it and
 * keeps the pool of connections. */
#ifndef HALL_STORE_BACKEND_H
#define HALL_STORE_BACKEND_H

#include "hall/store/store.h"

typedef struct STORE_BACKEND {
    const char *kind;
    int pool_size;
    /* The statements that make the schema, run in one transaction;
     * the list ends with NULL. */
    const char *const *schema;
    void *(*connect)(const std::string &address, std::string *error);
    void (*disconnect)(void *connection);
    int (*query)(void *connection, const char *sql, const std::vector<std::string> &params,
                 std::vector<STORE_ROW> *rows, std::string *error);
    const char *begin_statement;
    int (*put_file)(void *connection, const std::string &name, const std::string &bytes);
    int (*has_file)(void *connection, const std::string &name);
    int (*get_file)(void *connection, const std::string &name, std::string *bytes);
    int (*remove_file)(void *connection, const std::string &name);
} STORE_BACKEND;

extern const STORE_BACKEND SQLITE_BACKEND;
extern const STORE_BACKEND POSTGRESQL_BACKEND;

#endif
