/*
 * Keeps the hall's entries and boards in the store through SQL. The entries table holds one row
 * per replay id, bests holds each player's best entry per board and period, and board_sizes counts
 * the players per board and period. add_entry and remove_entry keep these three tables in step
 * inside one transaction; the replay file is written before the transaction and removed after it.
 * Ranks and pages read bests in value-descending, then seq-ascending order. The highlight column
 * holds a render's state: 0 is taken as waiting, and any value above 2 is a claim time that goes
 * stale after HIGHLIGHT_CLAIM_SECONDS.
 */
#include <stdio.h>
#include <stdlib.h>
#include "hall/entries.h"
#include "hall/highlights.h"

typedef std::vector<std::string> PARAMS;

// entry_from_row reads these columns by position, so a column added or moved here must be matched
// there.
#define ENTRY_COLUMNS                                                                          \
    "e.seq, e.id, e.name, e.replay_date, e.score, e.floor, e.combo, e.ticks, e.size, "        \
    "e.received, e.highlight"

/* The column each board ranks by; never made from request text. */
static const char *const BOARD_VALUE_SQL[BOARD_COUNT] = {"score", "floor", "combo"};

std::string replay_file_name(const std::string &id)
{
    return id + ".fwz";
}

std::string highlight_file_name(const std::string &id)
{
    return id + "." + HIGHLIGHT_EXTENSION;
}

// The store returns every value as text. atoi and atoll turn malformed text into 0 rather than
// failing.
static ENTRY entry_from_row(const STORE_ROW &row)
{
    ENTRY e;
    e.seq = atoll(row[0].c_str());
    e.id = row[1];
    e.name = row[2];
    e.replay_date = row[3];
    e.score = atoi(row[4].c_str());
    e.floor = atoi(row[5].c_str());
    e.combo = atoi(row[6].c_str());
    e.ticks = atoll(row[7].c_str());
    e.size = atoll(row[8].c_str());
    e.received = atoll(row[9].c_str());
    e.highlight = atoll(row[10].c_str());
    return e;
}

// board must be below BOARD_COUNT. The order score, floor, combo matches BOARD_VALUE_SQL.
static int board_value(const ENTRY *e, int board)
{
    const int values[BOARD_COUNT] = {e->score, e->floor, e->combo};
    return values[board];
}

/* Runs `sql` on a connection of its own and reads ENTRY rows. */
static int query_entries(STORE *store, const char *sql, const PARAMS &params,
                         std::vector<ENTRY> *entries)
{
    // The connection goes back before the rows are converted. entries is appended to, never
    // cleared.
    STORE_CONNECTION *c = store_acquire(store);
    std::vector<STORE_ROW> rows;
    int status = store_query(c, sql, params, &rows);
    store_release(store, c);
    for (const auto &row : rows)
        entries->push_back(entry_from_row(row));
    return status;
}

static int query_count(STORE_CONNECTION *c, const char *sql, const PARAMS &params,
                       long long *count)
{
    std::vector<STORE_ROW> rows;
    // A count query must yield exactly one row, and its first column is read.
    if (store_query(c, sql, params, &rows) != 0 || rows.size() != 1)
        return -1;
    *count = atoll(rows[0][0].c_str());
    return 0;
}

/* Puts an entry on the boards of every period it counts in where it
 * beats its player's best there (or equals it from earlier).  A player
 * new to a board is counted on it: the insert that finds the player
 * there already does nothing (in PostgreSQL it waits for the one that
 * put the player there to commit), so every player counts once. */
static int place_on_boards(STORE_CONNECTION *c, const ENTRY *e)
{
    for (int board = 0; board < BOARD_COUNT; board++) {
        for (int period = 0; period < PERIOD_COUNT; period++) {
            PARAMS params = {std::to_string(board), period_key(period, (time_t)e->received),
                             e->name, std::to_string(board_value(e, board)),
                             std::to_string(e->seq)};
            std::vector<STORE_ROW> inserted;
            // The insert returns a row only when the player had no best yet on this board and
            // period.
            if (store_query(c,
                            "INSERT INTO bests (board, period, name, value, seq)"
                            " VALUES ($1, $2, $3, $4, $5)"
                            " ON CONFLICT (board, period, name) DO NOTHING RETURNING seq",
                            params, &inserted) != 0)
                return -1;
            // If the player is already on the board, the best is replaced only by a higher value,
            // or by an equal value with an earlier seq. For example, value 40 with seq 7 replaces
            // 40 with seq 9 but not 40 with seq 5. If the player is new, the board's player count
            // rises by one, and the size row is created at 1.
            int status = inserted.empty()
                ? store_query(c,
                              "UPDATE bests SET value = CAST($4 AS INTEGER),"
                              " seq = CAST($5 AS BIGINT)"
                              " WHERE board = CAST($1 AS INTEGER) AND period = $2 AND name = $3"
                              " AND (value < CAST($4 AS INTEGER)"
                              " OR (value = CAST($4 AS INTEGER) AND seq > CAST($5 AS BIGINT)))",
                              params, NULL)
                : store_query(c,
                              "INSERT INTO board_sizes (board, period, players)"
                              " VALUES (CAST($1 AS INTEGER), $2, 1) ON CONFLICT (board, period)"
                              " DO UPDATE SET players = board_sizes.players + 1",
                              {params[0], params[1]}, NULL);
            if (status != 0)
                return -1;
        }
    }
    return 0;
}

int add_entry(STORE *store, ENTRY *e, const std::string &bytes, int *created)
{
    *created = 0;
    STORE_CONNECTION *c = store_acquire(store);
    /* The file goes first: an entry never names a file that is not
     * there.  The same id is the same bytes, so writing it again is
     * harmless. */
    int status = store_put_file(c, replay_file_name(e->id), bytes);
    if (status == 0)
        status = store_begin(c);
    std::vector<STORE_ROW> rows;
    if (status == 0) {
        status = store_query(
            c,
            "INSERT INTO entries (id, name, replay_date, score, floor, combo, ticks, size,"
            " received) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9)"
            " ON CONFLICT (id) DO NOTHING RETURNING seq",
            {e->id, e->name, e->replay_date, std::to_string(e->score), std::to_string(e->floor),
             std::to_string(e->combo), std::to_string(e->ticks), std::to_string(e->size),
             std::to_string(e->received)},
            &rows);
        *created = status == 0 && rows.size() == 1;
        if (*created) {
            e->seq = atoll(rows[0][0].c_str());
            // A new entry waits for its highlight and is ranked inside the same transaction, so a
            // failure in ranking rolls the entry back too.
            e->highlight = HIGHLIGHT_WAITING;
            status = place_on_boards(c, e);
        }
        if (status == 0)
            status = store_commit(c);
        else
            store_rollback(c);
    }
    store_release(store, c);
    // For a duplicate, e is refilled from the stored entry, so the caller sees its seq and
    // highlight. A find that reports no such entry also counts as a failure here.
    if (status == 0 && !*created)
        status = find_entry(store, e->id, e) == 0 ? 0 : -1;
    return status;
}

// Returns 0 with e filled, 1 when no entry has the id, and -1 on a store failure.
int find_entry(STORE *store, const std::string &id, ENTRY *e)
{
    std::vector<ENTRY> found;
    if (query_entries(store, "SELECT " ENTRY_COLUMNS " FROM entries e WHERE e.id = $1", {id},
                      &found) != 0)
        return -1;
    if (found.empty())
        return 1;
    *e = found[0];
    return 0;
}

int entry_ranks(STORE *store, const ENTRY *e, long long ranks[BOARD_COUNT])
{
    STORE_CONNECTION *c = store_acquire(store);
    int status = 0;
    // Stops at the first board whose count fails, leaving the ranks of later boards unset.
    for (int board = 0; board < BOARD_COUNT && status == 0; board++) {
        long long ahead = 0;
        /* Everyone ahead, less the player's own best when that is ahead:
         * the first two counts read only the range of the board's index
         * ahead of the entry (the better values, then the earlier equal
         * ones), the third is one row. */
        status = query_count(c,
                             "SELECT (SELECT COUNT(*) FROM bests WHERE board = CAST($1 AS INTEGER)"
                             " AND period = 'all' AND value > CAST($3 AS INTEGER))"
                             " + (SELECT COUNT(*) FROM bests WHERE board = CAST($1 AS INTEGER)"
                             " AND period = 'all' AND value = CAST($3 AS INTEGER)"
                             " AND seq < CAST($4 AS BIGINT))"
                             " - (SELECT COUNT(*) FROM bests WHERE board = CAST($1 AS INTEGER)"
                             " AND period = 'all' AND name = $2 AND (value > CAST($3 AS INTEGER)"
                             " OR (value = CAST($3 AS INTEGER) AND seq < CAST($4 AS BIGINT))))",
                             {std::to_string(board), e->name,
                              std::to_string(board_value(e, board)), std::to_string(e->seq)},
                             &ahead);
        // Example: the all-time board has two bests above 50 and one equal 50 with an earlier seq,
        // and one of those is the player's own. That gives 2 + 1 - 1 = 2 ahead, so the rank is 3.
        ranks[board] = ahead + 1;
    }
    store_release(store, c);
    return status;
}

int board_page(STORE *store, int board, int period, long long page, time_t now,
               std::vector<ENTRY> *lines, long long *players)
{
    std::string key = period_key(period, now);
    PARAMS which = {std::to_string(board), key};
    // The player count is summed from board_sizes and is 0 when the board has no size row yet.
    if (players) {
        STORE_CONNECTION *c = store_acquire(store);
        int status = query_count(c,
                                 "SELECT COALESCE(SUM(players), 0) FROM board_sizes"
                                 " WHERE board = CAST($1 AS INTEGER) AND period = $2",
                                 which, players);
        store_release(store, c);
        if (status != 0)
            return -1;
    }
    /* The lines skipped to reach a deep page are skipped in the board's
     * index; only the page's own are joined with their entries. */
    return query_entries(store,
                         "SELECT " ENTRY_COLUMNS " FROM (SELECT seq, value FROM bests"
                         " WHERE board = CAST($1 AS INTEGER) AND period = $2"
                         " ORDER BY value DESC, seq ASC"
                         " LIMIT CAST($3 AS BIGINT) OFFSET CAST($4 AS BIGINT)) b"
                         " JOIN entries e ON e.seq = b.seq ORDER BY b.value DESC, b.seq ASC",
                         {which[0], which[1], std::to_string(BOARD_PAGE_SIZE),
                          std::to_string((page - 1) * BOARD_PAGE_SIZE)},
                         lines);
}

int newest_entries(STORE *store, int count, std::vector<ENTRY> *entries)
{
    // Newest first by seq, at most count entries.
    return query_entries(store,
                         "SELECT " ENTRY_COLUMNS " FROM entries e ORDER BY e.seq DESC"
                         " LIMIT CAST($1 AS BIGINT)",
                         {std::to_string(count)}, entries);
}

/* The player's places are made again from the entries left. */
static int remove_in_transaction(STORE_CONNECTION *c, const ENTRY *gone)
{
    std::vector<STORE_ROW> places, rows;
    // Every best of the player is deleted, not only the ones naming this entry, and each board the
    // player left loses one from its count. place_on_boards then puts the player back from the
    // remaining entries in seq order, each under its own received period. A player with no entries
    // left stays off every board.
    if (store_query(c, "DELETE FROM entries WHERE id = $1", {gone->id}, NULL) != 0 ||
        store_query(c, "DELETE FROM bests WHERE name = $1 RETURNING board, period", {gone->name},
                    &places) != 0)
        return -1;
    for (const auto &place : places) {
        if (store_query(c,
                        "UPDATE board_sizes SET players = players - 1"
                        " WHERE board = CAST($1 AS INTEGER) AND period = $2",
                        place, NULL) != 0)
            return -1;
    }
    if (store_query(c, "SELECT " ENTRY_COLUMNS " FROM entries e WHERE e.name = $1 ORDER BY e.seq",
                    {gone->name}, &rows) != 0)
        return -1;
    for (const auto &row : rows) {
        ENTRY left = entry_from_row(row);
        if (place_on_boards(c, &left) != 0)
            return -1;
    }
    return 0;
}

int remove_entry(STORE *store, const std::string &id)
{
    ENTRY e;
    int found = find_entry(store, id, &e);
    // An unknown id returns 1 and a failed lookup -1, before any transaction begins.
    if (found != 0)
        return found;
    STORE_CONNECTION *c = store_acquire(store);
    int status = store_begin(c);
    if (status == 0) {
        status = remove_in_transaction(c, &e);
        if (status == 0)
            status = store_commit(c);
        else
            store_rollback(c);
    }
    /* Files after the commit: a crash in between leaves only files no
     * entry names. */
    if (status == 0 && (store_remove_file(c, replay_file_name(id)) != 0 ||
                        store_remove_file(c, highlight_file_name(id)) != 0))
        status = -1;
    store_release(store, c);
    return status;
}

/* Claims older than this are of renders that died. */
static std::string stale_claims(time_t now)
{
    // A claim is its time in seconds. A claim older than now minus HIGHLIGHT_CLAIM_SECONDS counts
    // as free again.
    return std::to_string((long long)now - HIGHLIGHT_CLAIM_SECONDS);
}

int entries_waiting_for_highlight(STORE *store, int count, time_t now,
                                  std::vector<ENTRY> *entries)
{
    // States 1 and 2 are left out. Waiting entries and stale claims come oldest seq first.
    return query_entries(store,
                         "SELECT " ENTRY_COLUMNS " FROM entries e WHERE e.highlight = 0"
                         " OR (e.highlight > 2 AND e.highlight < CAST($2 AS BIGINT))"
                         " ORDER BY e.seq LIMIT CAST($1 AS BIGINT)",
                         {std::to_string(count), stale_claims(now)}, entries);
}

static int update_highlight(STORE *store, const char *sql, const PARAMS &params, int *changed)
{
    STORE_CONNECTION *c = store_acquire(store);
    std::vector<STORE_ROW> rows;
    int status = store_query(c, sql, params, &rows);
    store_release(store, c);
    // changed reports whether the update's RETURNING gave any row. Callers whose SQL returns
    // nothing pass NULL.
    if (changed)
        *changed = !rows.empty();
    return status;
}

int claim_highlight(STORE *store, const std::string &id, time_t now)
{
    int claimed = 0;
    // The update matches only a free row, so when two renderers claim at once, one gets 0 and the
    // other 1. A store failure gives -1. The claim's value is now, and that value must be handed
    // to release_highlight_claim.
    if (update_highlight(store,
                         "UPDATE entries SET highlight = CAST($2 AS BIGINT) WHERE id = $1 AND"
                         " (highlight = 0 OR (highlight > 2 AND highlight < CAST($3 AS BIGINT)))"
                         " RETURNING id",
                         {id, std::to_string((long long)now), stale_claims(now)}, &claimed) != 0)
        return -1;
    return claimed ? 0 : 1;
}

int release_highlight_claim(STORE *store, const std::string &id, long long claim)
{
    // Only the claim with this exact time is undone, so a render whose stale claim was taken over
    // does not free the newer claim.
    return update_highlight(store,
                            "UPDATE entries SET highlight = 0"
                            " WHERE id = $1 AND highlight = CAST($2 AS BIGINT)",
                            {id, std::to_string(claim)}, NULL);
}

int set_highlight_state(STORE *store, const std::string &id, int state)
{
    return update_highlight(store,
                            "UPDATE entries SET highlight = CAST($2 AS BIGINT) WHERE id = $1",
                            {id, std::to_string(state)}, NULL);
}

int highlight_lost(STORE *store, const std::string &id)
{
    // Only state 1 goes back to waiting, and any other state is kept.
    return update_highlight(store, "UPDATE entries SET highlight = 0 WHERE id = $1 AND highlight = 1",
                            {id}, NULL);
}

int release_all_highlight_claims(STORE *store)
{
    // Every claim, stale or not, goes back to waiting.
    return update_highlight(store, "UPDATE entries SET highlight = 0 WHERE highlight > 2", {},
                            NULL);
}
