#!/usr/bin/env bash
# Figures of sharing climbs: the demo's whole game rendered to GIF (speed
# and peak memory), 100 recorded replays verified in one process with
# its start, and single replays verified, the star-heavy combo climb
# among them.  Usage: bench/share_figures.sh BUILD_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/measured.sh"
figure_folders "$@"

demo="$game/replays/demo.fwz"
"$game/frostwell-replay" render "$demo" --out "$work/highlight.gif" --quiet >/dev/null
read -r wall cpu peak < <(measured 1 "$work/rendered.txt" "$game/frostwell-replay" render "$demo" \
    --out "$work/whole.gif" --from 0 --to end --quiet) || { echo "render: failed"; exit 1; }
seconds=$(sed -n 's/.* to \([0-9.]*\) s,.*/\1/p' "$work/rendered.txt")
awk -v s="$seconds" -v w="$wall" -v c="$cpu" -v m="$peak" \
    -v whole="$(stat -c %s "$work/whole.gif")" -v high="$(stat -c %s "$work/highlight.gif")" 'BEGIN {
    printf "render: the demo'"'"'s whole game (%.1f s of play) to GIF at 25 fps: %.1f s, %.1fx real time " \
           "(%.1fx by CPU time; target 5x, goal 10x), peak memory %.1f MB (target < 64 MB)\n",
           s, w, s / w, s / c, m / 1024
    printf "render: GIF sizes: the whole game %.1f MB, the highlight (best combo) %.1f MB\n",
           whole / 1048576, high / 1048576 }'

# 100 replays recorded from bot games, then verified in one process.
bash "$here/make_replays.sh" "$build" "$work/replays" 100
read -r wall cpu peak < <(measured 10 "$work/verified.txt" "$game/frostwell-replay" verify \
    "$work"/replays/*.fwz)
awk -v w="$wall" '/verified/ { n++; split($NF, t, "="); ticks += t[2] } END {
    played = ticks / 50
    printf "verify: %d recorded replays (%.0f s of play) in one process, its start included, " \
           "fastest of 10: %.1f ms, %.0fx real time (target 60,000x)\n", n, played, w * 1000, played / w }' \
    "$work/verified.txt"

"$build/bench/frostwell-verify-bench" "$here/replays/combo-heavy.fwz" "$demo"
