#!/usr/bin/env bash
# Figures of the real game in a real window under Xvfb: the time from
# start to the first menu frame, the share of one core it takes idling in
# the main menu and while playing, and its peak memory.
# Usage: bench/game_figures.sh GAME_DIR
# (reuses the end-to-end harness to start and steer the game).
GAME_DIR=$(cd "${1:?usage: game_figures.sh GAME_DIR}" && pwd) || exit 1
export GAME_DIR BUILD_DIR=${BUILD_DIR:-$(dirname "$GAME_DIR")}
source "$(dirname "$0")/../tests/e2e/lib.sh"
source "$(dirname "$0")/cpu_share.sh"

now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

# The game writes this line just before it draws and shows the first
# menu frame; polled every 5 ms.
wait_for_menu_ms() {
    local start=$1
    while ! fw_log_has "MAIN MENU LOOP"; do
        [ $(($(now_ms) - start)) -gt 30000 ] && return 1
        sleep 0.005
    done
    echo $(($(now_ms) - start))
}

fw_prepare
start=$(now_ms)
fw_start
ms=$(wait_for_menu_ms "$start") || fw_fail "no main menu"
echo "game: start to the first menu frame: $ms ms (target < 1000 ms)"
fw_focus || fw_point_at_game || fw_fail "no window to focus"
sleep 2
echo "game: CPU use idling in the main menu: $(cpu_share "$FW_PID" 10)% of one core (target < 10%)"
fw_keys Return
fw_wait_log " play started" 20 || fw_fail "the game did not start"
sleep 1
echo "game: CPU use while playing: $(cpu_share "$FW_PID" 10)% of one core (target < 15%)"
echo "game: peak memory $(awk '/^VmHWM/ {print $2}' "/proc/$FW_PID/status") KiB (target < 65536 KiB)"
fw_hold Escape
fw_wait_log "  game paused" 5 && fw_hold Escape
exit 0
