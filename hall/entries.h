/* Entries and boards in the store: every statement the hall runs. */
#ifndef HALL_ENTRIES_H
#define HALL_ENTRIES_H

#include <vector>
#include "hall/hall.h"

/* The file names of an entry in the store, made from its validated id. */
std::string replay_file_name(const std::string &id);
std::string highlight_file_name(const std::string &id);

/* Stores the file and the entry with its places on the boards, all or
 * nothing.  `*created` 0 when an entry of the same id was there, which
 * then fills `e`.  0, or -1 when the store failed. */
int add_entry(STORE *store, ENTRY *e, const std::string &bytes, int *created);

/* 0 found, 1 none, -1 the store failed. */
int find_entry(STORE *store, const std::string &id, ENTRY *e);

/* Its place on each all-time board, counting the best of every other
 * player: where it stands, or would stand if it were its player's best. */
int entry_ranks(STORE *store, const ENTRY *e, long long ranks[BOARD_COUNT]);

/* Page `page` (from 1) of a board at `now`: the lines and, unless
 * `players` is NULL, the number of players on it. */
int board_page(STORE *store, int board, int period, long long page, time_t now,
               std::vector<ENTRY> *lines, long long *players);

int newest_entries(STORE *store, int count, std::vector<ENTRY> *entries);

/* Takes an entry down with its files: 0, 1 none, -1 the store failed. */
int remove_entry(STORE *store, const std::string &id);

/* Highlights: the oldest entries waiting for one at `now` (claims of
 * renders that died count as waiting), a worker's claim on one (0, or 1
 * when another took it first), letting go of it, its end state. */
int entries_waiting_for_highlight(STORE *store, int count, time_t now,
                                  std::vector<ENTRY> *entries);
int claim_highlight(STORE *store, const std::string &id, time_t now);
int release_highlight_claim(STORE *store, const std::string &id, long long claim);
int set_highlight_state(STORE *store, const std::string &id, int state);
/* A made highlight whose file is gone waits to be made again. */
int highlight_lost(STORE *store, const std::string &id);
/* Every claim let go: for a store no other hall process uses. */
int release_all_highlight_claims(STORE *store);

#endif
