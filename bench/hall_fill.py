#!/usr/bin/env python3
"""Fills a hall's store with synthetic entries for the board benchmarks:
ENTRIES entries of PLAYERS players, all received this week (so the
week's and month's boards are as full as the all-time ones), with the
bests table the hall keeps beside them.  The hall must have made its
tables first (one start on the empty store).  No replay files: the
board pages and the API never read them.
Usage: hall_fill.py ENTRIES PLAYERS sqlite DATA_DIR
       hall_fill.py ENTRIES PLAYERS postgresql URL"""
import csv
import os
import random
import subprocess
import sys
import tempfile
import time

BOARDS = ("score", "floor", "combo")


def period_keys(when):
    """The keys an upload received at `when` counts in, as the hall names
    them: all time, its month, its week (the Monday's day number)."""
    t = time.gmtime(when)
    day = when // 86400
    monday = day - (day + 3) % 7
    return ("all", "m%04d-%02d" % (t.tm_year, t.tm_mon), "w%d" % monday)


def make_rows(entries, players, now):
    generator = random.Random(20)
    rows, bests = [], {}
    for seq in range(1, entries + 1):
        name = "climber %05d" % generator.randrange(players)
        floor = generator.randrange(1, 400)
        combo = generator.randrange(0, 80)
        score = floor * 10 + combo * combo
        received = now - generator.randrange(0, 60)
        rows.append((seq, "%064x" % (seq * 0x9E3779B97F4A7C15 % 2**256), name,
                     "16 Dec 2026", score, floor, combo, 3000 + floor * 30, 1000, received, 1))
        for board, value in enumerate((score, floor, combo)):
            for period in period_keys(received):
                key = (board, period, name)
                # Ties go to the earlier upload: a later one only wins when better.
                if key not in bests or value > bests[key][0]:
                    bests[key] = (value, seq)
    best_rows = [(b, p, n, v, s) for (b, p, n), (v, s) in bests.items()]
    return rows, best_rows


ENTRY_COLUMNS = "seq, id, name, replay_date, score, floor, combo, ticks, size, received, highlight"
BEST_COLUMNS = "board, period, name, value, seq"


def fill_sqlite(data_dir, rows, bests):
    import sqlite3
    db = sqlite3.connect(os.path.join(data_dir, "hall.sqlite"))
    with db:
        db.executemany("INSERT INTO entries (%s) VALUES (?,?,?,?,?,?,?,?,?,?,?)" % ENTRY_COLUMNS, rows)
        db.executemany("INSERT INTO bests (%s) VALUES (?,?,?,?,?)" % BEST_COLUMNS, bests)
    db.execute("ANALYZE")
    db.close()


def fill_postgresql(url, rows, bests):
    with tempfile.TemporaryDirectory() as work:
        for table, columns, data in (("entries", ENTRY_COLUMNS, rows), ("bests", BEST_COLUMNS, bests)):
            path = os.path.join(work, table + ".csv")
            with open(path, "w", newline="") as f:
                csv.writer(f).writerows(data)
            subprocess.run(["psql", "-q", "-v", "ON_ERROR_STOP=1", url, "-c",
                            "\\copy %s (%s) FROM '%s' CSV" % (table, columns, path)], check=True)
    # A table loaded at once has no visibility map yet: vacuumed, it is
    # as a running hall's table is after autovacuum.
    subprocess.run(["psql", "-q", "-v", "ON_ERROR_STOP=1", url,
                    "-c", "SELECT setval(pg_get_serial_sequence('entries', 'seq'), %d)" % len(rows),
                    "-c", "VACUUM ANALYZE"], check=True, stdout=subprocess.DEVNULL)


def main():
    if len(sys.argv) != 5 or sys.argv[3] not in ("sqlite", "postgresql"):
        sys.exit(__doc__)
    rows, bests = make_rows(int(sys.argv[1]), int(sys.argv[2]), int(time.time()))
    (fill_sqlite if sys.argv[3] == "sqlite" else fill_postgresql)(sys.argv[4], rows, bests)
    print(rows[len(rows) // 2][1])  # an entry's id, for the entry routes


main()
