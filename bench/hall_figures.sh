#!/usr/bin/env bash
# Figures of the hall of fame, side by side: verified uploads a second
# from concurrent clients against `frostwell-replay verify` on the same
# 100 replays in one process; the upload time of ten-minute games; and
# with 100,000 entries stored, the time of board pages, API calls and the
# front page, on SQLite and on a throwaway PostgreSQL.  Every hall it
# starts listens on 127.0.0.1, renders nothing (--render-workers 0: the
# figures are of the requests) and is stopped on every way out.
# Usage: bench/hall_figures.sh BUILD_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/measured.sh"
source "$here/../tests/e2e/support/stop_politely.sh"
figure_folders "$@"
hall="$game/frostwell-hall"
load="$build/bench/frostwell-hall-load"
HALL_PID=""
stop_hall() {
    [ -n "$HALL_PID" ] || return 0
    stop_politely "$HALL_PID"
    HALL_PID=""
}
trap 'stop_hall; rm -rf "$work"' EXIT

# Starts a hall on a free loopback port (PORT) and waits until it answers.
# Usage: start_hall DATA_DIR [SERVE OPTIONS...]
start_hall() {
    local data=$1
    shift
    PORT=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    "$hall" serve --listen "127.0.0.1:$PORT" --data "$data" --render-workers 0 \
        --uploads-per-minute 0 "$@" 2>>"$work/hall.log" &
    HALL_PID=$!
    for _ in $(seq 1 300); do
        curl -sf -o /dev/null --max-time 2 "http://127.0.0.1:$PORT/api/boards/score" && return 0
        kill -0 "$HALL_PID" 2>/dev/null || break
        sleep 0.1
    done
    echo "hall: did not start: $(tail -3 "$work/hall.log")"
    return 1
}

# The field NAME of a frostwell-hall-load line.
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p"; }

bash "$here/make_replays.sh" "$build" "$work/replays" 100
bash "$here/make_replays.sh" "$build" "$work/ten-minutes" 100 --wait 30000

# Verify in one process, fastest of 5, against uploads by 4 clients to a
# fresh hall, best of 5 halls.
read -r wall _ < <(measured 5 "$work/verified.txt" "$build/game/frostwell-replay" verify \
    "$work"/replays/*.fwz) || { echo "hall: verify failed"; exit 1; }
best=0
for round in 1 2 3 4 5; do
    start_hall "$work/uploads-$round" || exit 1
    line=$(timeout 120 "$load" upload "$PORT" 4 "$work"/replays/*.fwz) || { echo "hall: uploads failed: $line"; exit 1; }
    stop_hall
    rate=$(field per_second <<<"$line")
    [ "$rate" -gt "$best" ] && best=$rate
done
awk -v up="$best" -v w="$wall" 'BEGIN {
    v = 100 / w
    printf "hall: the 100 replays uploaded by 4 clients on loopback: %d verified a second (best of 5 fresh halls); " \
           "frostwell-replay verify on them in one process: %.0f a second; the hall does %.2f of it (target at least 0.5)\n",
           up, v, up / v }'

shortest=$("$build/game/frostwell-replay" verify "$work"/ten-minutes/*.fwz | sed -n 's/.* ticks=//p' | sort -n | head -n 1)
start_hall "$work/ten-minute-uploads" || exit 1
line=$(timeout 300 "$load" upload "$PORT" 1 "$work"/ten-minutes/*.fwz) || { echo "hall: uploads failed: $line"; exit 1; }
stop_hall
echo "hall: uploads of 100 games of ten minutes or more ($shortest passes or more), one at a time:" \
     "p50 $(field p50_ms <<<"$line") ms, p99 $(field p99_ms <<<"$line") ms (target under 50 ms)"

# Boards with 100,000 entries of 25,000 players.  The hall makes its
# tables on a first start, hall_fill.py fills them, then the pages and
# API calls are timed one at a time.
# Usage: board_figures KIND DATA_DIR STORE [SERVE OPTIONS...]
# (STORE: the data folder for sqlite, the address for postgresql)
board_figures() {
    local kind=$1 data=$2 store=$3
    shift 3
    start_hall "$data" "$@" || return 1
    stop_hall
    local id
    id=$(python3 "$here/hall_fill.py" 100000 25000 "$kind" "$store") || { echo "hall: filling $kind failed"; return 1; }
    start_hall "$data" "$@" || return 1
    local boards=() api=()
    for board in score floor combo; do
        for period in all month week; do
            for page in 1 40 500; do
                boards+=("/boards/$board?period=$period&page=$page")
                api+=("/api/boards/$board?period=$period&page=$page")
            done
        done
    done
    api+=("/api/replays/$id")
    local pages api_calls front
    pages=$(timeout 120 "$load" get "$PORT" 1 540 "${boards[@]}") &&
        api_calls=$(timeout 120 "$load" get "$PORT" 1 560 "${api[@]}") &&
        front=$(timeout 120 "$load" get "$PORT" 1 300 /) || { echo "hall: $kind requests failed"; stop_hall; return 1; }
    stop_hall
    echo "hall: $kind, 100,000 entries of 25,000 players: board pages p99 $(field p99_ms <<<"$pages") ms," \
         "API calls p99 $(field p99_ms <<<"$api_calls") ms (target under 20 ms)," \
         "front page p99 $(field p99_ms <<<"$front") ms (target under 30 ms)"
}
board_figures sqlite "$work/boards-sqlite" "$work/boards-sqlite"
# The throwaway PostgreSQL of the hall's tests, stopped however this ends.
export -f board_figures start_hall stop_hall stop_politely field
export here hall load work
timeout 600 bash "$here/../tests/hall/with_postgresql.sh" bash -c 'HALL_PID=""; trap stop_hall EXIT
    board_figures postgresql "$work/boards-pg" "$HALL_TEST_DATABASE" --database "$HALL_TEST_DATABASE"'
