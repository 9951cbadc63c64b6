/* The hall over HTTP: its routes, limits, timeouts and request log. */
#ifndef HALL_ROUTES_H
#define HALL_ROUTES_H

#include <httplib.h>
#include "hall/hall.h"

/* Sets `server` up to serve `hall`; `log` receives one line a request
 * (NULL: none). */
void set_up_hall_server(httplib::Server *server, HALL *hall, FILE *log);

#endif
