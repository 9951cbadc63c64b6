#!/usr/bin/env bash
# Records COUNT bot games (layout seeds 5001..., every other with ReJump)
# into OUT/1.fwz ... OUT/COUNT.fwz; with --wait PASSES every bot stands
# still that long first, which makes games that long and more.
# Usage: bench/make_replays.sh BUILD_DIR OUT COUNT [--wait PASSES]
set -euo pipefail
build=$1 out=$2 count=$3
shift 3
mkdir -p "$out"
for i in $(seq 1 "$count"); do
    rejump=""
    [ $((i % 2)) -eq 1 ] && rejump=--rejump
    "$build/tools/climbing-bot" --seed $((5000 + i)) --bot "$i" $rejump "$@" "$out/input.bin" >/dev/null
    "$build/game/frostwell-replay" record --seed $((5000 + i)) $rejump --input "$out/input.bin" \
        --out "$out/$i.fwz" >/dev/null
done
rm -f "$out/input.bin"
