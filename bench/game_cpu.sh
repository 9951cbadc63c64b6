#!/usr/bin/env bash
# CPU use of a running game under Xvfb: the share of one core the game
# process takes during ten seconds of play.  Usage: bench/game_cpu.sh GAME_DIR
# (reuses the end-to-end harness to start and steer the real game).
GAME_DIR=$(cd "${1:?usage: game_cpu.sh GAME_DIR}" && pwd) || exit 1
export GAME_DIR BUILD_DIR=${BUILD_DIR:-$(dirname "$GAME_DIR")}
source "$(dirname "$0")/../tests/e2e/lib.sh"

cpu_ticks() {
    awk '{print $14 + $15}' "/proc/$FW_PID/stat"
}

fw_prepare
fw_start
fw_wait_log "MAIN MENU LOOP" 30 || fw_fail "no main menu"
fw_focus || fw_point_at_game || fw_fail "no window to focus"
sleep 1.5
fw_keys Return
fw_wait_log " play started" 20 || fw_fail "the game did not start"
sleep 1
before=$(cpu_ticks)
sleep 10
after=$(cpu_ticks)
hz=$(getconf CLK_TCK)
awk -v t=$((after - before)) -v hz="$hz" \
    'BEGIN {printf "game CPU use while playing: %.1f%% of one core (target < 15%%)\n", 100 * t / hz / 10}'
fw_hold Escape
fw_wait_log "  game paused" 5 && fw_hold Escape
exit 0
