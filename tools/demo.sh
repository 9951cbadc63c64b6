#!/usr/bin/env bash
# Plays the demo replay on a virtual display, saves screenshots of it as
# PNG files and leaves the game through its menu.  For machines without a
# display; ./play.sh runs it there.  Usage: tools/demo.sh GAME_DIR
GAME_DIR=$(cd "${1:?usage: demo.sh GAME_DIR}" && pwd) || exit 1
export GAME_DIR BUILD_DIR=${BUILD_DIR:-$(dirname "$GAME_DIR")}
source "$(dirname "$0")/../tests/e2e/lib.sh"

shots="$GAME_DIR/demo-screenshots"
mkdir -p "$shots" || fw_fail "cannot make $shots"
rm -f "$shots"/demo*.png

# The game window alone, not the whole virtual screen.
shoot() {
    local window
    window=$(fw_window 5) || return 1
    xwd -silent -id "$window" | /usr/bin/convert xwd:- "$shots/$1.png"
}

FW_GAME="$GAME_DIR"
FW_LOG="$GAME_DIR/log.txt"
echo "Playing the demo replay (about 90 seconds) on a virtual display..."
fw_start "$GAME_DIR/replays/demo.fwz"
fw_wait_log " preparing to show replay" 30 || fw_fail "the demo did not start"
fw_focus || fw_point_at_game || fw_fail "no game window"
# The climb lasts 87 s; a picture every 15 s, the last one after the fall.
for n in 1 2 3 4 5 6; do
    sleep 15
    shoot "demo$n" || fw_fail "no screenshot"
done
sleep 3
fw_log_has "MAIN MENU LOOP" || fw_keys Escape
fw_wait_log "MAIN MENU LOOP" 20 || fw_fail "no main menu after the demo"
shoot demo7
fw_exit_by_menu && fw_wait_exit 10 || fw_fail "the game did not leave by its menu"
echo "Screenshots of the demo: $shots/demo1.png ... demo7.png"
exit 0
