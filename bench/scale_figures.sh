#!/usr/bin/env bash
# CPU use of the game on a 1920x1080 virtual screen at 1x and 2x, in a
# window and full screen, idling in the main menu and while playing, each
# next to a bare library loop that opens the same mode, waits on the same
# 20 ms timer and shows a 640x480 picture at the same scale.
# Usage: bench/scale_figures.sh GAME_DIR   (BUILD_DIR for the bare loop)
GAME_DIR=$(cd "${1:?usage: scale_figures.sh GAME_DIR}" && pwd) || exit 1
export GAME_DIR BUILD_DIR=${BUILD_DIR:-$(dirname "$GAME_DIR")}
export FW_SCREEN=1920x1080x24
source "$(dirname "$0")/../tests/e2e/lib.sh"
source "$(dirname "$0")/cpu_share.sh"
SECS=${SCALE_BENCH_SECS:-8}

bare_share() {
    local pid share
    "$BUILD_DIR/bench/frostwell-bare-loop" "$@" >/dev/null 2>&1 &
    pid=$!
    sleep 2
    share=$(cpu_share "$pid" "$SECS")
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    echo "$share"
}

ratio() {
    awk -v g="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", g / b; else print "-" }'
}

fw_prepare
for mode in "window 1x|--windowed --scale 1|--windowed 1" "window 2x|--windowed --scale 2|--windowed 2" \
    "full screen 2x|--fullscreen|--fullscreen"; do
    IFS='|' read -r name game_args bare_args <<<"$mode"
    # shellcheck disable=SC2086
    bare=$(bare_share $bare_args)
    rm -f "$FW_LOG"
    # shellcheck disable=SC2086
    fw_start_at_menu $game_args
    sleep 2
    menu=$(cpu_share "$FW_PID" "$SECS")
    fw_keys Return
    fw_wait_log " play started" 20 || fw_fail "the game did not start ($name)"
    sleep 1
    play=$(cpu_share "$FW_PID" "$SECS")
    fw_stop_game
    echo "scale: $name: menu $menu%, playing $play%, bare loop $bare% of one core" \
        "(menu $(ratio "$menu" "$bare")x, playing $(ratio "$play" "$bare")x the bare loop; target <= 1.5x)"
done
exit 0
